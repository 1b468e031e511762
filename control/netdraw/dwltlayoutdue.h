#pragma once

#include "netdraw/dwltlayout.h"
#include "varo_chart_export.h"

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
 * show a relation added or removed: that takes a new layout. A layout whose
 * relations are not known (read with its plan) is taken as made from the
 * plan's relations now.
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
