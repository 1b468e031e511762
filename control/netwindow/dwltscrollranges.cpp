/*
 * Computes the scroll bars' figures from canvas size, row height and zoom, with no state of its
 * own; the result of visibleRows is what verticalMax expects.
 */
#include "dwltscrollranges.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>

namespace varo {

float DwltScrollRanges::visibleRows(int heightPx, float twipsPerPixelY, int32_t rowHeight, float zoom)
{
    if (rowHeight <= 0 || zoom <= 0)
        return 0;
    return float(heightPx) * twipsPerPixelY / (float(rowHeight) * zoom);
}

std::optional<int32_t> DwltScrollRanges::verticalMax(float visibleRows, int32_t maxRows)
{
    const float needed = float(maxRows) + 10;
    // With 50 rows, 60 are needed: 20 visible rows give a maximum of 40, and 60 or more give none.
    if (visibleRows >= needed)
        return std::nullopt;
    return std::min(MaxValue, vb::CLng(double(needed) - double(visibleRows)));
}

int32_t DwltScrollRanges::offsetYForRows(int32_t rows, int32_t rowHeight, float twipsPerPixelY)
{
    return vb::CLng(double(rows) * rowHeight / twipsPerPixelY);
}

int32_t DwltScrollRanges::page(double shown, int32_t perStep)
{
    // Written as a negation so that a NaN also ends in one step; otherwise 25 shown at 7 per step
    // gives 3.
    if (perStep <= 0 || !(shown >= perStep))
        return 1;
    return int32_t(std::min(double(MaxValue), std::floor(shown / perStep)));
}

} // namespace varo
