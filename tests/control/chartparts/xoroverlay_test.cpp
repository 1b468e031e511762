/*
 * Paints marks onto a white picture by exclusive-or, where painting the same mark again restores
 * what was there, and checks that the overlay hands out just the marks not yet painted.
 */
#include "chartparts/xoroverlay.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(XorOverlayTest, OnlyWhatChangedIsPaintedAndPaintingTwiceRestoresThePicture)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage blank = picture;
    XorOverlay overlay;
    const XorMark box{XorMark::Outline, {5, 5, 20, 15}, 0xFFFFFF, 2, 2};
    const XorMark grip{XorMark::Filled, {25, 5, 31, 11}, 0xFFFFFF, 0, 1};
    overlay.draw(box);
    overlay.draw(grip);
    PaintXorMarks(picture, overlay.takeUnpainted());
    // White combined with white gives black.
    EXPECT_EQ(picture.pixelColor(28, 8), QColor(Qt::black));
    EXPECT_NE(picture, blank);
    EXPECT_TRUE(overlay.takeUnpainted().empty());
    // Drawing the same mark a second time is how it is erased; the box, already painted, must not
    // come along.
    overlay.draw(grip);
    const std::vector<XorMark> erase = overlay.takeUnpainted();
    ASSERT_EQ(erase.size(), 1u);
    PaintXorMarks(picture, erase);
    EXPECT_EQ(picture.pixelColor(28, 8), QColor(Qt::white));
    overlay.draw(box);
    PaintXorMarks(picture, overlay.takeUnpainted());
    EXPECT_EQ(picture, blank);
}

} // namespace
} // namespace varo
