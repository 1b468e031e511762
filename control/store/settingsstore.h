#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class ControlState;

VARO_CHART_EXPORT double ReadSettingValue(ControlState &state, const QString &key, double def);
VARO_CHART_EXPORT QString ReadSettingText(ControlState &state, const QString &key, const QString &def);
VARO_CHART_EXPORT void WriteSettingValue(ControlState &state, const QString &key, double value);
VARO_CHART_EXPORT void WriteSettingText(ControlState &state, const QString &key, const QString &value);
VARO_CHART_EXPORT void LoadSettings(ControlState &state, bool bnStyleOnly);
VARO_CHART_EXPORT void SaveSettings(ControlState &state, bool bnStyleOnly);

} // namespace varo
