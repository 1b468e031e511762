/*
 * Maps a pointer number to a Qt cursor through one switch: 99 gets a picture painted here, the
 * other known numbers get Qt's own shapes, and an unknown number falls back to the arrow.
 */
#include "nodewindow/swltcursor.h"

#include <QPainter>
#include <QPixmap>

namespace varo {

namespace {

//! Two linked rings in black across a 32 x 32 picture, the hot spot at its centre.
QCursor chainLink()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.5));
        // The origin moves to the centre before the turn, so the rings, which together span -13 to
        // 13, tilt about the hot spot.
        painter.translate(16, 16);
        painter.rotate(-45);
        painter.drawRoundedRect(QRectF(-13, -5, 16, 10), 5, 5);
        painter.drawRoundedRect(QRectF(-3, -5, 16, 10), 5, 5);
    }
    return QCursor(picture, 16, 16);
}

} // namespace

QCursor SwltCursor(int16_t pointer)
{
    switch (pointer) {
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 99: {
        // Painted at the first call and reused afterwards; a QPixmap needs the GUI application to
        // exist by then.
        static const QCursor link = chainLink();
        return link;
    }
    default: return Qt::ArrowCursor;
    }
}

} // namespace varo
