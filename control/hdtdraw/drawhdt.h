#pragma once

#include "model/ctask.h"
#include "model/rect.h"
#include "varo_chart_export.h"

#include <optional>

namespace varo {

class CHDT;
class DrawObject;
class MoxMeta;
struct HdtScene;
namespace gfx {
struct Brush;
}

/*!
 * Draws the bar chart of the displayed works through \a meta, for every
 * device alike: table columns on paper, print-region marks, row lines,
 * bars with progress, free float and constraint marks, relation lines,
 * names, the front line, notes and pictures, in this order of layers.
 *
 * \a target is the picture the drawing happens on (its font is set), or
 * null for a metafile recording, when the layer's ShadowPic lends the font.
 * \a clip bounds the drawing; \a leftX is where it starts (0 on the window,
 * the page's left edge on paper, where the table begins).
 *
 * The drawing changes no work and no setting: the check date and the row
 * line interval are clamped for this drawing only. Given \a namesRight, it
 * raises it to the right end of every work name it writes, measured on the
 * surface it writes on: a name after a bar may run past the clip.
 */
VARO_CHART_EXPORT void DrawHdt(const HdtScene &scene, CHDT &view, DrawObject *target, MoxMeta &meta,
                               const RECT &clip, float leftX, int32_t *namesRight = nullptr);

//! Selects the bar brush of \a work: the critical colour and style for a work without float.
VARO_CHART_EXPORT std::optional<gfx::Brush> SelectBarBrush(const HdtScene &scene, const CTask &work, MoxMeta &meta);

} // namespace varo
