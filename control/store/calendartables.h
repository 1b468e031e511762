#pragma once

#include "varo_chart_export.h"

namespace varo {

class ControlState;
class Database;

VARO_CHART_EXPORT void LoadCalendar(ControlState &state, Database &db);
VARO_CHART_EXPORT void SaveCalendar(ControlState &state, Database *db = nullptr);

} // namespace varo
