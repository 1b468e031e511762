#include "nodedraw/swltsurfacekeeper.h"

#include "device/moxmeta.h"

namespace varo {

SwltSurfaceKeeper::SwltSurfaceKeeper(MoxMeta &meta, DrawObject &target, int width, int height, int margin)
    : m_meta(meta), m_surface(meta.mdc), m_shadowPic(meta.ShadowPic), m_minX(meta.MinX), m_minY(meta.MinY),
      m_maxX(meta.maxx), m_maxY(meta.maxy)
{
    if (m_surface)
        m_state.emplace(*m_surface, std::initializer_list<gfx::SurfacePart> {
                                        gfx::SurfacePart::Pen, gfx::SurfacePart::Brush, gfx::SurfacePart::TextColor,
                                        gfx::SurfacePart::TextAlign, gfx::SurfacePart::BkMode, gfx::SurfacePart::Rop});
    meta.ShadowPic = &target;
    meta.MinX = -margin;
    meta.MinY = -margin;
    meta.maxx = width + margin;
    meta.maxy = height + margin;
}

SwltSurfaceKeeper::~SwltSurfaceKeeper()
{
    m_meta.ShadowPic = m_shadowPic;
    m_meta.MinX = m_minX;
    m_meta.MinY = m_minY;
    m_meta.maxx = m_maxX;
    m_meta.maxy = m_maxY;
    // The arrow drawing makes its surface the layer's target; the caller's stays.
    m_meta.mdc = m_surface;
    // The surface's own state comes back as m_state goes.
}

} // namespace varo
