/*
 * Maps zoom-1 plan positions to target pixels by taking off the offsets, multiplying by the scale
 * and rounding. A scene gives the scale and offsets once, at construction, and the queries only
 * read them. A caller can filter works with reachable on unscaled positions, then compute corner
 * and test that with outside.
 */
#include "nodedraw/swltgeometry.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/ctask.h"
#include "nodedraw/drawswlt.h"

#include <algorithm>
#include <cmath>

namespace varo {

SwltGeometry::SwltGeometry(const SwltScene &scene)
    : SwltGeometry(scene.ownScale > 0 ? SwltGeometry(scene.ownScale, 0, 0, scene.box)
                                      : SwltGeometry(scene.page.PFDSX(), scene.page.OffsetX(), scene.page.OffsetY(),
                                                     scene.box))
{
}

// The box size is rounded once, apart from the corners, so every box has the same pixel size: 113
// by 57 at scale 2 gives 226 by 114.
SwltGeometry::SwltGeometry(float scale, int32_t offsetX, int32_t offsetY, QSize boxAtZoom1)
    : m_scale(scale), m_offsetX(offsetX), m_offsetY(offsetY),
      m_w(vb::CLng(double(m_scale) * boxAtZoom1.width())), m_h(vb::CLng(double(m_scale) * boxAtZoom1.height())),
      m_box(boxAtZoom1)
{
}

QPoint SwltGeometry::corner(const CTask &work) const
{
    return corner(QPoint(work.Cx2, work.Cy2));
}

QPoint SwltGeometry::corner(QPoint at) const
{
    return QPoint(vb::CLng(double(m_scale) * (double(at.x()) - m_offsetX)),
                  vb::CLng(double(m_scale) * (double(at.y()) - m_offsetY)));
}

QPointF SwltGeometry::wideCorner(QPoint at) const
{
    return QPointF(vb::Round(double(m_scale) * (double(at.x()) - m_offsetX)),
                   vb::Round(double(m_scale) * (double(at.y()) - m_offsetY)));
}

QRect SwltGeometry::reachable(QSize area, int reach) const
{
    // A pixel more each way than rounding can move a box, and a box more to the left and top.
    const double margin = reach + 2.0;
    const auto unzoomed = [this](double pixels) { return std::floor(pixels / m_scale); };
    const auto bound = [](double v) { return int(std::clamp(v, -2.0e9, 2.0e9)); };
    // Negating the floor of a negated value rounds the far edges up, so both sides err outwards.
    // With scale 0.5, reach 0, offset 0, a 113-pixel box and an area 800 wide, x runs from -4 -
    // 113 - 1 = -118 to 1604 + 1 = 1605.
    return QRect(QPoint(bound(m_offsetX + unzoomed(-margin) - m_box.width() - 1),
                        bound(m_offsetY + unzoomed(-margin) - m_box.height() - 1)),
                 QPoint(bound(m_offsetX - unzoomed(-(area.width() + margin)) + 1),
                        bound(m_offsetY - unzoomed(-(area.height() + margin)) + 1)));
}

bool SwltGeometry::outside(QPoint corner, QSize area) const
{
    return corner.x() + m_w < 0 || corner.y() + m_h < 0 || corner.x() > area.width() || corner.y() > area.height();
}

} // namespace varo
