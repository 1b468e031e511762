#pragma once

#include "varo_chart_export.h"

#include <QSize>

namespace varo {

/*!
 * The size of a single-code node box in pixels at zoom 1 (SwltBoxW,
 * SwltBoxH): 3 cm by 1.5 cm (1701 by 850.5 twips) on the current screen,
 * 113 by 57 at 15 twips per pixel.
 */
VARO_CHART_EXPORT QSize SwltBoxSize();

} // namespace varo
