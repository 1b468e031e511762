#pragma once

#include "varo_chart_export.h"

namespace varo {

/*!
 * Whether the print preview draws the page title inside the page frame:
 * one value for the whole process, whichever chart a preview shows; false
 * until the page set-up sets it.
 */
VARO_CHART_EXPORT bool BorderModel();
VARO_CHART_EXPORT void SetBorderModel(bool inside);

} // namespace varo
