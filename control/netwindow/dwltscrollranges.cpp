#include "dwltscrollranges.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>

namespace varo {

DwltScrollRanges::Horizontal DwltScrollRanges::horizontalFor(int32_t spanDays)
{
    if (spanDays <= 0)
        return {1, 0};
    if (spanDays <= MaxValue)
        return {1, spanDays};
    const double span = spanDays;
    auto step = int32_t(std::floor(span / MaxValue + 0.99));
    if (span / step > MaxValue)
        ++step;
    return {step, vb::CLng(span / step)};
}

float DwltScrollRanges::visibleRows(int heightPx, float twipsPerPixelY, int32_t rowHeight, float zoom)
{
    if (rowHeight <= 0 || zoom <= 0)
        return 0;
    return float(heightPx) * twipsPerPixelY / (float(rowHeight) * zoom);
}

std::optional<int32_t> DwltScrollRanges::verticalMax(float visibleRows, int32_t maxRows)
{
    const float needed = float(maxRows) + 10;
    if (visibleRows >= needed)
        return std::nullopt;
    return std::min(MaxValue, vb::CLng(double(needed) - double(visibleRows)));
}

int32_t DwltScrollRanges::offsetYForRows(int32_t rows, int32_t rowHeight, float twipsPerPixelY)
{
    return vb::CLng(double(rows) * rowHeight / twipsPerPixelY);
}

} // namespace varo
