#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class CDWLT;
class CTasks;

/*!
 * The network window's records of its geometry around edits, kept in the
 * view's undo list (CDWLT::dResumes). Entries are "id,row;" texts: works by
 * drawY, dummy works by Y, nodes by Ny. Nothing reads them back yet; the
 * snapshots start a new list, so a list holds at most one snapshot, first.
 */

//! Kind 1: every work of \a displayed, dummy work and node with its row, in a new list.
VARO_CHART_EXPORT void ResumeAutoChange(CDWLT &view, const CTasks &displayed);

//! Kind 3, after a work was added: \a newId then the rows as kind 1, the selected
//! nodes before "|" in the node entries; in a new list.
VARO_CHART_EXPORT void AddTaskChange(CDWLT &view, const CTasks &displayed, const QString &newId);

//! Kind 2, appended before a duration drag is applied: "id,duration" of the
//! work of \a plan keyed by the view's CatchName. Nothing when there is none.
VARO_CHART_EXPORT void AddDurationChange(CDWLT &view, const CTasks &plan);

} // namespace varo
