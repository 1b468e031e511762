/*
 * Draws a black drop shadow for each work of the selection that may show on the canvas, as two
 * filled bars along the right and bottom of its box. The canvas's own drawing properties are set
 * first. The surface then gets the same black pen and brush under a keeper, and the loop fills the
 * bars from the scene's geometry.
 */
#include "device/drawobject.h"
#include "device/surface.h"
#include "device/surfacekeeper.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltgeometry.h"

namespace varo {

namespace {

constexpr int shadowDepth = 4;

} // namespace

void DrawSwltShadows(DrawObject &canvas, const CTasks &selection, const SwltScene &scene)
{
    const SwltGeometry geometry(scene);
    canvas.DrawMode = gfx::R2_COPYPEN;
    canvas.FillStyle = 0;
    canvas.FillColor = gfx::colors::Black;
    canvas.DrawStyle = gfx::PS_SOLID;
    canvas.DrawWidth = 1;
    canvas.ForeColor = gfx::colors::Black;
    if (gfx::Surface *s = canvas.hdc()) {
        // What the shadows set on the surface holds only while they are drawn.
        const gfx::SurfaceKeeper keep(*s, {gfx::SurfacePart::Pen, gfx::SurfacePart::Brush, gfx::SurfacePart::Rop});
        s->setRop2(gfx::R2_COPYPEN);
        s->setPen(gfx::Pen{gfx::PS_SOLID, 1, gfx::colors::Black});
        s->setBrush(gfx::Brush{gfx::BS_SOLID, gfx::colors::Black, 0});
        const int32_t w = geometry.w(), h = geometry.h();
        // Works far off the canvas are passed over before their corners are rounded into 32 bits.
        const QRect reachable = geometry.reachable(scene.targetSize, shadowDepth + 1);
        for (const CTaskPtr &work : selection) {
            // This test runs on the unscaled Cx2 and Cy2, and the one below on the rounded corner.
            if (!reachable.contains(QPoint(work->Cx2, work->Cy2)))
                continue;
            const QPoint at = geometry.corner(*work);
            const int32_t x = at.x(), y = at.y();
            if (x + w < 0 || x > scene.targetSize.width() || y > scene.targetSize.height())
                continue;
            // With x 10, y 20, w 100 and h 40, the right bar goes from (111, 24) to (114, 64) and
            // the bottom bar from (14, 61) to (114, 64). Both start past the box's far edges, so
            // its inside is not painted over.
            s->rectangle(x + w + 1, y + shadowDepth, x + w + shadowDepth, y + h + shadowDepth);
            s->rectangle(x + shadowDepth, y + h + 1, x + w + shadowDepth, y + h + shadowDepth);
        }
    }
    canvas.DrawStyle = gfx::PS_SOLID;
    canvas.DrawWidth = 1;
    canvas.FillStyle = 1;
}

} // namespace varo
