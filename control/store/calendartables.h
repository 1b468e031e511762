#pragma once

#include "varo_chart_export.h"

namespace varo {

class PlanDocument;
class Database;

/*!
 * The plan's working calendar in "周休日历" (the two-week rest pattern, one
 * row per day 0 to 13, 休息 -1 or 0) and "休息日历" (the exception dates, as
 * day serials, in list order).
 *
 * LoadCalendar always replaces the control's calendar with the one of \a db,
 * so no rest day of an earlier plan survives. What it cannot read counts as
 * nothing stored: a missing day row or a Null is a worked day, a date that is
 * no date is no exception. It never raises.
 */
VARO_CHART_EXPORT void LoadCalendar(PlanDocument &state, Database &db);
/*!
 * Writes the control's calendar into \a db, or into the live database when
 * none is given, in one transaction: a failure raises and leaves both tables
 * as they were. A day missing from the pattern table gets its row.
 */
VARO_CHART_EXPORT void SaveCalendar(PlanDocument &state, Database *db = nullptr);

} // namespace varo
