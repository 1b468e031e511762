#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The scroll ranges of the network window. The horizontal bar scrolls by a
 * whole number of days per step, so that its values fit the 16-bit range
 * the bar holds; the vertical bar counts rows at every zoom.
 */
class VARO_CHART_EXPORT DwltScrollRanges
{
public:
    //! Largest value a scroll bar holds.
    static constexpr int32_t MaxValue = 32767;

    struct Horizontal
    {
        //! Days per scroll step.
        int32_t step = 1;
        int32_t max = 0;
        bool operator==(const Horizontal &) const = default;
    };

    //! Step and maximum for scrolling over \a spanDays days.
    static Horizontal horizontalFor(int32_t spanDays);
    //! Rows a canvas \a heightPx pixels high shows at \a zoom, rows \a rowHeight twips high.
    static float visibleRows(int heightPx, float twipsPerPixelY, int32_t rowHeight, float zoom);
    //! The vertical maximum for \a maxRows rows and ten spare, or none when they all fit.
    static std::optional<int32_t> verticalMax(float visibleRows, int32_t maxRows);
    //! The view's OffsetY (pixels at zoom 1) with the top \a rows rows scrolled away.
    static int32_t offsetYForRows(int32_t rows, int32_t rowHeight, float twipsPerPixelY);
};

} // namespace varo
