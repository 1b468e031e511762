#include "nodedraw/swltgeometry.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/ctask.h"

namespace varo {

namespace {

constexpr int16_t flowPiece = 99;

} // namespace

SwltGeometry::SwltGeometry(const PrintSet &page, QSize boxAtZoom1)
    : m_scale(page.PFDSX()), m_offsetX(page.OffsetX()), m_offsetY(page.OffsetY()),
      m_w(vb::CLng(double(m_scale) * boxAtZoom1.width())), m_h(vb::CLng(double(m_scale) * boxAtZoom1.height()))
{
}

QPoint SwltGeometry::corner(const CTask &work) const
{
    return QPoint(vb::CLng(double(m_scale) * (double(work.Cx2) - m_offsetX)),
                  vb::CLng(double(m_scale) * (double(work.Cy2) - m_offsetY)));
}

bool SwltGeometry::outside(QPoint corner, QSize area) const
{
    return corner.x() + m_w < 0 || corner.y() + m_h < 0 || corner.x() > area.width() || corner.y() > area.height();
}

bool SwltGeometry::drawable(const CTask &work)
{
    return work.drawNum != 0 && work.Flow != flowPiece;
}

} // namespace varo
