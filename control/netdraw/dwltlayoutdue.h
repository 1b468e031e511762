#pragma once

#include "netdraw/dwltlayout.h"
#include "varo_chart_export.h"

#include <functional>

namespace varo {

class CDWLT;

//! What the double-code network's layout needs before it is drawn.
enum class DwltLayoutDue {
    Nothing,
    //! The works' times changed since the nodes were placed (CProject::DwltChange).
    Placement,
    //! There is no layout, one was asked for, or the plan's relations are no longer those it was made from.
    Regeneration,
};

/*!
 * What \a network's layout needs before the window, the preview, the printed
 * pages or the metafile draw it. Placed nodes follow new times but cannot
 * show a relation added or removed, nor a summary's children changed: that
 * takes a new layout (CDWLT::LaidOutRelations, read again whenever the
 * nodes are due for placing, as the outline may have changed then).
 */
VARO_CHART_EXPORT DwltLayoutDue DueDwltLayout(const DwltNetwork &network);

/*!
 * Brings \a network's layout up to date as DueDwltLayout says: lays it out
 * afresh through \a engine, or places its nodes at the works' times again,
 * and lays it out afresh when the placed nodes cannot carry the new times
 * (DwltWorksOnTheirNodes); answers why a new layout failed. What the window draws from, and what
 * the preview, the printed pages and the metafile draw from too, also when
 * the window was not opened since the plan changed.
 */
VARO_CHART_EXPORT DwltLayoutFailure BringDwltLayoutUpToDate(const DwltNetwork &network,
                                                            const DwltLayoutEngine &engine = ArroplotEngine());

/*!
 * The same decision, with \a regenerate laying the network out afresh and
 * \a place placing its nodes again: the network window's own routines.
 */
VARO_CHART_EXPORT DwltLayoutFailure BringDwltLayoutUpToDate(const DwltNetwork &network,
                                                            const std::function<DwltLayoutFailure()> &regenerate,
                                                            const std::function<void()> &place);

/*!
 * As BringDwltLayoutUpToDate, telling the planner when the new layout
 * failed ("网络图自动布图失败！"): whether the network may be drawn. An
 * output that would draw old nodes (works off their times, new works
 * without nodes) draws nothing then.
 */
VARO_CHART_EXPORT bool DwltLayoutReadyToDraw(const DwltNetwork &network,
                                             const DwltLayoutEngine &engine = ArroplotEngine());

//! Tells the planner that the network could not be laid out, in the system's words.
VARO_CHART_EXPORT void TellDwltLayoutFailed();

/*!
 * Whether every work \a view draws runs from a start node at its start to
 * an end node at or after its finish. Placed nodes can fail it: works that
 * share a node no longer start on one day (a successor already under way
 * before its predecessor's new finish).
 */
VARO_CHART_EXPORT bool DwltWorksOnTheirNodes(const CDWLT &view);

/*!
 * The nodes placed again at the works' times (UpdateDwltLayout), and the
 * page model's plan dates taken anew, as the plan's end may have moved.
 */
VARO_CHART_EXPORT void PlaceDwltNodesAgain(const DwltNetwork &network);

} // namespace varo
