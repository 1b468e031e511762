#pragma once

#include "device/surfacekeeper.h"

#include <cstdint>
#include <optional>

namespace varo {

class DrawObject;
class MoxMeta;

namespace gfx {
class Surface;
}

/*!
 * Holds what a single-code drawing changes on the drawing layer's surface
 * only while it runs (pen, brush, text colour and alignment, background
 * mode, raster operation) and the layer's clamp box and text picture, and
 * gives them back however the drawing ends. The font is the target's and
 * stays as the drawing set it: the box drawing keeps the name the relation
 * drawing chose, and the target measures text with it. While it lives
 * the layer measures text on \a target and clamps rectangles \a margin
 * pixels outside \a width x \a height, so that no clamped frame edge shows.
 */
class SwltSurfaceKeeper
{
public:
    SwltSurfaceKeeper(MoxMeta &meta, DrawObject &target, int width, int height, int margin);
    ~SwltSurfaceKeeper();
    SwltSurfaceKeeper(const SwltSurfaceKeeper &) = delete;
    SwltSurfaceKeeper &operator=(const SwltSurfaceKeeper &) = delete;

private:
    MoxMeta &m_meta;
    gfx::Surface *m_surface;
    //! Destroyed after the body of the destructor: the layer is given back first, then the surface.
    std::optional<gfx::SurfaceKeeper> m_state;
    DrawObject *m_shadowPic;
    int32_t m_minX, m_minY, m_maxX, m_maxY;
};

} // namespace varo
