#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CLline;
class MoxMeta;

/*!
 * Draws the vertical lines of \a vertical from top to bottom through
 * \a meta, hopping with a half circle of radius \a hopRadius (to the right)
 * over every horizontal line of \a horizontal it crosses and going around
 * every node box (kind 9) it would cut; \a nodeRadius is the node circles'
 * radius in pixels. The horizontal set is not drawn. Both sets are put in
 * order in memory (stably), so a drawing never touches the database.
 * Verticals are taken from left to right, so a horizontal line that ends
 * left of one is never tested again.
 */
VARO_CHART_EXPORT void DrawLineSet(MoxMeta &meta, const CLline &horizontal, const CLline &vertical,
                                   int32_t nodeRadius, int32_t hopRadius);

} // namespace varo
