#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The day widths (pixels per day at scale 1) the network window's zoom
 * steps through: a factor of 1.2 a step, from 0.2 up to 2,000, so that the
 * view's pixel offsets stay well inside their 32-bit range.
 */
class VARO_CHART_EXPORT DwltZoom
{
public:
    static constexpr float Floor = 0.2f;
    static constexpr float Ceiling = 2000.0f;
    static constexpr float Factor = 1.2f;

    //! The next wider day width, or none at the ceiling.
    static std::optional<float> zoomedIn(float unitX);
    //! The next narrower day width, or none at the floor.
    static std::optional<float> zoomedOut(float unitX);
    /*!
     * The day width that spreads the plan over \a printableWidth pixels: its
     * \a plannedDays (at least 25) and the \a marginDays the view shows
     * before the plan start.
     */
    static float fitted(float printableWidth, int32_t plannedDays, int32_t marginDays);
};

} // namespace varo
