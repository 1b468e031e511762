#include "nodedraw/swltsurfacekeeper.h"

#include "device/moxmeta.h"
#include "device/surface.h"

namespace varo {

SwltSurfaceKeeper::SwltSurfaceKeeper(MoxMeta &meta, DrawObject &target, int width, int height, int margin)
    : m_meta(meta), m_surface(meta.mdc), m_shadowPic(meta.ShadowPic), m_minX(meta.MinX), m_minY(meta.MinY),
      m_maxX(meta.maxx), m_maxY(meta.maxy)
{
    if (m_surface) {
        m_pen = m_surface->pen();
        m_brush = m_surface->brush();
        m_textColor = m_surface->textColor();
        m_textAlign = m_surface->textAlign();
        m_bkMode = m_surface->bkMode();
        m_rop = m_surface->rop2();
    }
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
    if (!m_surface)
        return;
    m_surface->setPen(m_pen);
    m_surface->setBrush(m_brush);
    m_surface->setTextColor(m_textColor);
    m_surface->setTextAlign(m_textAlign);
    m_surface->setBkMode(m_bkMode);
    m_surface->setRop2(m_rop);
}

} // namespace varo
