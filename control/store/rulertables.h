#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class PlanDocument;
class CRulerSet;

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
//! Replaces the rows of \a setNumber in one transaction; a failure raises and leaves the rows as they were.
//! The label row's Length is set to ShowDays (-1 or 0) in \a rulers as well.
VARO_CHART_EXPORT void SaveTimeRulers(PlanDocument &state, CRulerSet &rulers, int16_t setNumber);

} // namespace varo
