#pragma once

#include "p3/p3project.h"
#include "varo_chart_export.h"

#include <QStringView>

namespace varo {

class XerFile;

/*!
 * The project of short name \a shortName (compared without regard to case)
 * and, unless \a projectId is empty, of that proj_id (one file may hold
 * two projects of one short name), from \a file's tables PROJECT, TASK and TASKPRED, as a P3 session opens
 * it. Durations and lags, which the file gives in hours, are turned into
 * working days with the hours per day of the project's calendar (CALENDAR,
 * 8 when the file does not give them). Relations to activities of another
 * project are left out, as P3 leaves them out; a relation row of the
 * project that names an activity the file lacks is left out and listed in
 * P3Project::unlinked.
 *
 * Raises invalid argument (5), its description the reason, when the project
 * is not in the file, PROJECT or TASK is missing, a table lacks a field the
 * project needs, an activity id is given twice, or a number does not read.
 */
VARO_CHART_EXPORT P3Project ReadXerProject(const XerFile &file, QStringView shortName, QStringView projectId = {});

} // namespace varo
