/*
 * Converts canvas lengths to bar steps and bar steps to view offsets, both in units of Step.
 */
#include "nodewindow/swltscrollranges.h"

#include "base/vbnumbers.h"
#include "views/zoom.h"

namespace varo {

std::optional<int32_t> SwltScrollRanges::maximum(int32_t extent, int32_t shown)
{
    if (shown >= extent)
        return std::nullopt;
    const double steps = (double(extent) - shown) / Step;
    // The cap is applied before CInt sees the number. An extent of 1200 with 800 shown gives 400 /
    // 50 = 8.
    return steps > Cap ? Cap : vb::CInt(steps);
}

int32_t SwltScrollRanges::offsetFor(int32_t value, float zoom)
{
    return vb::CLng(double(value) * Step / usableZoom(zoom));
}

} // namespace varo
