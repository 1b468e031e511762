/*
 * Fits a plan's span in days into a 16-bit scroll bar by letting one unit stand for more days.
 */
#include "ui/scrollrange.h"

#include "base/vbnumbers.h"

#include <cmath>

namespace varo {

std::optional<ScrollRange> ChartScrollRange(double endDay, double dayAtWidth, double dayAtHalfWidth)
{
    if (endDay < dayAtWidth)
        return std::nullopt;
    constexpr double Units = 32767;
    const double span = std::max(vb::Round(endDay - dayAtHalfWidth), 0.0);
    if (span <= Units)
        return ScrollRange{int16_t(span), 1};
    // A span of 40,000 days gives factor 2 and a maximum of 20,000.
    const auto factor = int32_t(std::ceil(span / Units));
    return ScrollRange{vb::CInt(span / factor), factor};
}

} // namespace varo
