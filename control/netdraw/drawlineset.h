#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varo {

class MoxMeta;
struct CSLine;

/*!
 * Draws the vertical lines of \a vertical from top to bottom through
 * \a meta, hopping with a half circle of radius \a hopRadius (to the right)
 * over every horizontal line of \a horizontal it crosses and going around
 * every node box (kind 9) it would cut; \a nodeRadius is the node circles'
 * radius in pixels. The horizontal set is not drawn. Both sets are put in
 * order in memory (stably, by 32-bit positions), so a drawing never touches
 * the database.
 * Verticals are taken from left to right, so a horizontal line that ends
 * left of one is never tested again.
 *
 * With \a clip, only what can reach it is drawn: verticals are cut to the
 * clip's height (with room for a hop or detour at its edges), lines wholly
 * beside it are passed over, and verticals that come out the same are
 * drawn once. What shows inside the clip is the same.
 */
VARO_CHART_EXPORT void DrawLineSet(MoxMeta &meta, const std::vector<CSLine> &horizontal,
                                   const std::vector<CSLine> &vertical, int32_t nodeRadius, int32_t hopRadius,
                                   std::optional<RECT> clip = std::nullopt);

} // namespace varo
