#pragma once

#include "device/gfxtypes.h"
#include "varo_chart_export.h"

namespace varo {

class MoxMeta;
struct SwltScene;

/*!
 * The overview strip's picture: the target cleared to \a background, then
 * the whole network in outline (relation lines with their heads, bare
 * boxes) at the scene's own scale from its top-left corner. A scene
 * without a scale of its own (ownScale not above 0) leaves the strip
 * cleared. The page model is only read; errors go to the caller.
 */
VARO_CHART_EXPORT void DrawSwltOverview(MoxMeta &meta, const SwltScene &scene, gfx::Color background);

} // namespace varo
