#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class PlanDocument;
class ProjectImportProgress;

/*!
 * Replaces the plan of \a state by the Microsoft Project file (MSPDI XML)
 * at \a path: its name and start, a calendar made from the project
 * calendar and a work per task with its outline, duration, constraint,
 * progress, priority and relations (ImportProjectTask), the ContractID
 * numbered when \a ShowXH. Everything is read and made aside first; only
 * then is the plan calculated, saved into the works table and taken over,
 * as a plan file read is. \a progress hears each phase.
 *
 * Answers what the user must be told of a file read otherwise than it
 * stands (a calendar it names but lacks), one line each; empty when none.
 *
 * Raises invalid argument (5), its description the reason, for a file
 * that cannot be read or holds what no plan can take, and passes on a
 * works table that cannot be written: either leaves the plan as it was.
 */
VARO_CHART_EXPORT QString ImportProjectFile(PlanDocument &state, const QString &path, bool ShowXH,
                                         ProjectImportProgress &progress);

//! True once any control of the process imported a Microsoft Project file; never reset.
VARO_CHART_EXPORT bool ProjectFileImported();

} // namespace varo
