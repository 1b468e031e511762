#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

//! The bar chart's horizontal scroll bar: its maximum and the days one unit stands for.
struct ScrollRange
{
    int16_t max = 0;
    int32_t factor = 1;

    bool operator==(const ScrollRange &) const = default;
};

/*!
 * The scroll range for a plan ending at \a endDay when the canvas shows
 * \a dayAtWidth at its right edge and \a dayAtHalfWidth at its middle (day
 * serials). A scroll bar holds at most 32,767 units, so a longer span is
 * scrolled several days a unit. Nothing when the whole plan fits the canvas:
 * the scroll bar then stays as it is.
 */
VARO_CHART_EXPORT std::optional<ScrollRange> ChartScrollRange(double endDay, double dayAtWidth, double dayAtHalfWidth);

} // namespace varo
