#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class ControlState;
class CRulerSet;

VARO_CHART_EXPORT void LoadTimeRulers(ControlState &state, CRulerSet &set, int16_t setNumber);
VARO_CHART_EXPORT void SaveTimeRulers(ControlState &state, const CRulerSet &set, int16_t setNumber);

} // namespace varo
