#pragma once

#include "varo_chart_export.h"

namespace varo {

struct ViewSettings;

/*!
 * Gives the chart, print and display settings of the control's shared model
 * objects the values a new, empty plan starts with. Members it does not name
 * keep what they hold. A view model the page model lacks raises object not
 * set (91) at the first assignment that needs it; the later ones are not made.
 */
VARO_CHART_EXPORT void SetDefaultSettings(ViewSettings &view);

} // namespace varo
