#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class PlanDocument;
class CRulerSet;

//! One row of "时间标尺" that a load places.
struct TimeRulerRow
{
    int16_t ruler = 0;
    int16_t interval = 0;
    QString scales;
    int32_t length = 0;
    double startDate = 0;
    QString style;
    float unitX = 0;
};

/*!
 * A time axis in "时间标尺" of the live database: the rows of one set
 * number, written in the order -1 (the label row, whose Length carries
 * ShowDays as -1 or 0), 0 (the day scale), 1 to Count (the segments).
 *
 * LoadTimeRulers restores the rows of \a setNumber in the order written, each
 * ruler field by field, Count following the ruler numbers; a row it cannot
 * place (a ruler number outside -1 to 20, a missing or unfitting number) is
 * left out. It never raises, and always starts the day scale at the project
 * start. An empty unit or style is stored as Null and reads back empty.
 */
VARO_CHART_EXPORT void LoadTimeRulers(PlanDocument &state, CRulerSet &rulers, int16_t setNumber);
/*!
 * LoadTimeRulers in two steps, so a plan read aside reads its axis once and
 * the control's takes it over: the rows of \a setNumber it places, as
 * read (never raises), then those rows restored into \a rulers.
 */
VARO_CHART_EXPORT std::vector<TimeRulerRow> ReadTimeRulers(PlanDocument &state, int16_t setNumber);
VARO_CHART_EXPORT void RestoreTimeRulers(PlanDocument &state, CRulerSet &rulers, const std::vector<TimeRulerRow> &rows);
//! Replaces the rows of \a setNumber in one transaction; a failure raises and leaves the rows as they were.
//! The label row's Length is set to ShowDays (-1 or 0) in \a rulers as well.
VARO_CHART_EXPORT void SaveTimeRulers(PlanDocument &state, CRulerSet &rulers, int16_t setNumber);

} // namespace varo
