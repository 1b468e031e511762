#include "nodedraw/swltoverview.h"

#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "nodedraw/drawswlt.h"

#include <QPoint>
#include <array>

namespace varo {

void DrawSwltOverview(MoxMeta &meta, const SwltScene &scene, gfx::Color background)
{
    gfx::Surface *const s = scene.target.hdc();
    if (!s)
        return;
    // A pixel beyond each far edge: a polygon fills up to its right and bottom edges, not onto them.
    const int w = scene.targetSize.width() + 1, h = scene.targetSize.height() + 1;
    const std::array<QPoint, 4> whole {QPoint(0, 0), QPoint(w, 0), QPoint(w, h), QPoint(0, h)};
    s->setRop2(gfx::R2_COPYPEN);
    s->fillPolygon(whole, gfx::Brush {gfx::BS_SOLID, background, 0});
    if (scene.ownScale <= 0)
        return;
    meta.GetHDC(s);
    DrawSwltRelations(meta, scene, SwltOutline);
    DrawSwltNodes(meta, scene, SwltOutline);
}

} // namespace varo
