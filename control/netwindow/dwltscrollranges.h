#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The vertical scroll range of the network window, in rows at every zoom,
 * and the page of both bars. The horizontal range is the bar chart's
 * (ChartScrollRange).
 */
class VARO_CHART_EXPORT DwltScrollRanges
{
public:
    //! Largest value a scroll bar holds.
    static constexpr int32_t MaxValue = 32767;

    //! Rows a canvas \a heightPx pixels high shows at \a zoom, rows \a rowHeight twips high.
    static float visibleRows(int heightPx, float twipsPerPixelY, int32_t rowHeight, float zoom);
    //! The vertical maximum for \a maxRows rows and ten spare, or none when they all fit.
    static std::optional<int32_t> verticalMax(float visibleRows, int32_t maxRows);
    //! The view's OffsetY (pixels at zoom 1) with the top \a rows rows scrolled away.
    static int32_t offsetYForRows(int32_t rows, int32_t rowHeight, float twipsPerPixelY);
    //! Steps of \a perStep rows or days in a page of \a shown (what the canvas shows), at least one.
    static int32_t page(double shown, int32_t perStep);
};

} // namespace varo
