#pragma once

#include "model/rect.h"
#include "views/pointapi.h"
#include "varo_core_export.h"

namespace varo {

class TimeScaledView;
struct CTxt;

//! Whether \a txt's leader line has an end of its own: both its x and its y are set (not 0).
VARO_CORE_EXPORT bool HasLeaderEnd(const CTxt &txt);

/*!
 * Where a text note's leader line ends while it has no end of its own: one
 * row (at zoom 1) straight below the bottom-right corner of the note's \a box
 * (window pixels), the corner the line then leaves from. The bar chart's
 * drawing and its hit tests both take it, so the line is drawn where a click
 * finds it.
 */
VARO_CORE_EXPORT POINTAPI DefaultLeaderEnd(const TimeScaledView &view, const RECT &box);

} // namespace varo
