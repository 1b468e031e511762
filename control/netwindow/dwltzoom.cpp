/*
 * Steps the day width by one factor and clamps it, so a step near a limit lands on the limit:
 * 1,900 becomes 2,000, not 2,280.
 */
#include "dwltzoom.h"

#include <algorithm>

namespace varo {

std::optional<float> DwltZoom::zoomedIn(float unitX)
{
    if (unitX >= Ceiling)
        return std::nullopt;
    return std::min(unitX * Factor, Ceiling);
}

std::optional<float> DwltZoom::zoomedOut(float unitX)
{
    if (unitX <= Floor)
        return std::nullopt;
    return std::max(unitX / Factor, Floor);
}

float DwltZoom::fitted(float printableWidth, int32_t plannedDays, int32_t marginDays)
{
    const int32_t days = std::max(plannedDays, 25) + std::max(marginDays, 0);
    return std::clamp(printableWidth / float(days), Floor, Ceiling);
}

} // namespace varo
