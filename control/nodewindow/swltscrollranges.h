#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The scroll bars of the single-code window: a step is 50 canvas pixels
 * and a bar holds at most 32760 steps.
 */
class VARO_CHART_EXPORT SwltScrollRanges
{
public:
    static constexpr int32_t Step = 50;
    static constexpr int32_t Cap = 32760;

    //! The maximum of a bar over a drawing \a extent canvas pixels long on a canvas \a shown long; none when it fits.
    static std::optional<int32_t> maximum(int32_t extent, int32_t shown);
    //! The view's offset, zoom-1 pixels, of a bar standing at \a value at \a zoom.
    static int32_t offsetFor(int32_t value, float zoom);
};

} // namespace varo
