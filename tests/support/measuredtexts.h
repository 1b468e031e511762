#pragma once

#include "device/paintersurface.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

namespace varo {

//! The picture a MeasuredTexts draws on, made before the surface that opens it.
struct SmallPicture
{
    QImage picture{8, 8, QImage::Format_RGB32};
};

/*!
 * A picture surface that keeps the box of each text as its selected font
 * measures it (placed by the text alignment; texts hang from their top), the
 * box and pen width of each ellipse and the box of each image. It draws on a
 * small picture of its own: what falls outside is lost, the boxes are not.
 */
class MeasuredTexts : private SmallPicture, public gfx::PainterSurface
{
public:
    MeasuredTexts() : PainterSurface(&picture) {}

    void textOut(int x, int y, const QString &text) override
    {
        const QSize extent = textExtent(text);
        const int align = textAlign() & gfx::TA_CENTER;
        int left = x;
        if (align == gfx::TA_CENTER)
            left = x - extent.width() / 2;
        else if (align == gfx::TA_RIGHT)
            left = x - extent.width();
        EXPECT_EQ(textAlign() & gfx::TA_BASELINE, gfx::TA_TOP) << text.toStdString();
        texts.append({text, QRect(QPoint(left, y), extent)});
    }

    void ellipse(int left, int top, int right, int bottom) override
    {
        ellipses.append({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), pen().width});
    }

    void drawImage(const QRect &target, const QImage &image) override
    {
        images.append(target);
        PainterSurface::drawImage(target, image);
    }

    QList<std::pair<QString, QRect>> texts;
    QList<std::pair<QRect, int>> ellipses; //!< box and pen width
    QList<QRect> images;
};

} // namespace varo
