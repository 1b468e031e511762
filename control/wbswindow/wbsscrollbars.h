#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The scroll bars of the WBS window: a bar shows once the zoomed diagram
 * and a 200-pixel margin no longer fit the picture; a step is 50 picture
 * pixels and a bar holds at most 32760 steps.
 */
class VARO_CHART_EXPORT WbsScrollBars
{
public:
    static constexpr int32_t Step = 50;
    static constexpr int32_t Cap = 32760;
    static constexpr int32_t Margin = 200;

    //! The maximum of a bar over a diagram \a zoomed pixels long (zoom times its length) on a picture \a shown long; none when it fits.
    static std::optional<int32_t> maximum(double zoomed, int32_t shown);
    //! The view's offset, zoom-1 pixels, of a bar standing at \a value at \a zoom.
    static int32_t offsetFor(int32_t value, float zoom);
};

} // namespace varo
