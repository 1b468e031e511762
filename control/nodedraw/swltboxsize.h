#pragma once

#include "varo_chart_export.h"

#include <QSize>

namespace varo {

//! The single-code node box at zoom 1, in screen pixels: 3 cm by 1.5 cm
//! (1701 by 850.5 twips) at the screen's twips per pixel (SwltBoxW, SwltBoxH).
VARO_CHART_EXPORT QSize SwltBoxSize();

} // namespace varo
