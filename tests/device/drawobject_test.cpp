/*
 * Checks that a DrawObject's settings reach the surface below it. Pens, brushes and fonts are read
 * back from a RecordingSurface, while the XOR test paints real pixels through a PainterSurface,
 * because only there can a second drawing undo the first.
 */
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/recordingsurface.h"

#include <QImage>
#include <gtest/gtest.h>
#include <numbers>

namespace varo {

using namespace gfx;

TEST(DrawObject, LinesAndFiguresUseThePictureSettings)
{
    RecordingSurface rec;
    DrawObject pic(&rec);
    pic.ForeColor = 0xFF;
    pic.DrawStyle = gfx::PS_DOT;
    pic.DrawWidth = 1;
    pic.Line(1, 2, 3, 4);
    // A colour passed to Line takes the place of ForeColor for that line.
    pic.Line(1, 2, 3, 4, Color(0xFF00));
    const auto lines = rec.calls(QStringLiteral("line"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].pen, (Pen{gfx::PS_DOT, 1, 0xFF}));
    EXPECT_EQ(lines[1].pen.color, 0xFF00u);

    pic.FillStyle = 0;
    pic.FillColor = 0x123456;
    // Negative angles ask for the radii as well, which makes the figure a pie. Zero has no usable
    // negative, so -1e-9 stands for a start at 3 o'clock and still rounds to (120, 50). The angles
    // 0 and pi further down give a bare arc.
    pic.Circle(100, 50, 20, Color(0), -1e-9, -std::numbers::pi / 2);
    const auto pies = rec.calls(QStringLiteral("pie"));
    ASSERT_EQ(pies.size(), 1);
    EXPECT_EQ(pies[0].args, (QList<int>{80, 30, 121, 71, 120, 50, 100, 30}));
    EXPECT_EQ(pies[0].brush, (Brush{BS_SOLID, 0x123456, 0}));
    pic.FillStyle = 1;
    pic.Circle(100, 50, 20);
    EXPECT_EQ(rec.calls(QStringLiteral("ellipse")).front().brush.style, BS_NULL);
    pic.Circle(100, 50, 20, std::nullopt, 0.0, std::numbers::pi);
    EXPECT_EQ(rec.calls(QStringLiteral("arc")).size(), 1);
}

// Selection marks: drawn twice in XOR mode, the picture is as before.
TEST(DrawObject, XorMarksEraseThemselves)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    PainterSurface surface(&image);
    DrawObject pic(&surface);
    pic.DrawMode = R2_XORPEN;
    pic.ForeColor = 0xFFFFFF;
    pic.Line(5, 5, 30, 5);
    // White XOR white is black, and black XOR white is white again.
    EXPECT_EQ(image.pixel(10, 5), 0xFF000000u);
    pic.Line(5, 5, 30, 5);
    EXPECT_EQ(image.pixel(10, 5), 0xFFFFFFFFu);
}

TEST(DrawObject, FontChangesReachTheSurface)
{
    RecordingSurface rec;
    DrawObject pic(&rec);
    pic.setFont(FontSpec{QStringLiteral("黑体"), 9});
    // Heights are pixels at 96 per inch, negative for character height: 9 * 96 / 72 = 12, and 10.5
    // points give 14.
    EXPECT_EQ(rec.font().height, -12);
    pic.setFontSize(10.5);
    pic.setFontBold(true);
    EXPECT_EQ(rec.font().height, -14);
    EXPECT_EQ(rec.font().weight, 700);
    EXPECT_EQ(rec.font().faceName, QStringLiteral("黑体"));
    EXPECT_EQ(pic.TextWidth(QStringLiteral("abc")), 24);
}

} // namespace varo
