/*
 * Paints the milestone flag in code on first use and hands the same picture out on later calls.
 */
#include "netdraw/milestoneflag.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace varo {

namespace {

QImage paintFlag()
{
    QImage flag(32, 32, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so it is cleared before painting.
    flag.fill(Qt::transparent);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(6, 30, 12, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(QPolygon({QPoint(12, 3), QPoint(29, 7), QPoint(10, 14)}));
    return flag;
}

} // namespace

const QImage &MilestoneFlag()
{
    static const QImage flag = paintFlag();
    return flag;
}

} // namespace varo
