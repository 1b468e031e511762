/*
 * Checks where a note's picture lands and how large, by reading the image calls a RecordingSurface
 * collected from PicOut.
 */
#include "device/cpicdraw.h"
#include "device/drawobject.h"
#include "device/recordingsurface.h"
#include "views/cpic.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varo {

TEST(CPicDraw, PicOutDrawsThePictureAtItsScaledSize)
{
    struct Case
    {
        float fx;
        QList<int> target;
    };
    // The size is scaled and rounded before the position is added. At 0.25 the height 30 gives
    // 7.5, rounded to 8, and 7 + 8 = 15.
    const Case cases[] = {{1, {5, 7, 45, 37}}, {0.5f, {5, 7, 25, 22}}, {0.25f, {5, 7, 15, 15}}}; // 7.5 to 8
    CPic pic;
    pic.Pwidth = 40;
    pic.Pheight = 30;
    // The image is only 4 by 3, so the expected targets show that Pwidth and Pheight set the size,
    // not the image's own pixels.
    pic.pic = std::make_shared<const QImage>(4, 3, QImage::Format_RGB32);
    for (const Case &c : cases) {
        gfx::RecordingSurface rec;
        DrawObject myo(&rec);
        CPicDraw::PicOut(pic, myo, 5, 7, c.fx);
        const auto images = rec.calls(QStringLiteral("image"));
        ASSERT_EQ(images.size(), 1) << c.fx;
        EXPECT_EQ(images[0].args, c.target) << c.fx;
    }
}

TEST(CPicDraw, ANoteWithoutPictureDrawsNothing)
{
    gfx::RecordingSurface rec;
    DrawObject myo(&rec);
    CPic pic;
    pic.Pwidth = 40;
    pic.Pheight = 30;
    CPicDraw::PicOut(pic, myo, 0, 0, 1);
    EXPECT_TRUE(rec.calls().isEmpty());
}

} // namespace varo
