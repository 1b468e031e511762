#include "device/paintersurface.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace varo::gfx {

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QImage canvas(int w = 40, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

bool inked(const QImage &image, int x, int y)
{
    return image.pixel(x, y) != White;
}

} // namespace

// A one-pixel line-to paints its start and leaves out its end, in every direction.
TEST(PainterSurface, LineToLeavesOutTheEndPixel)
{
    struct Case
    {
        QPoint from, to, beforeEnd;
    };
    const Case cases[] = {
        {{5, 5}, {15, 5}, {14, 5}},
        {{15, 8}, {5, 8}, {6, 8}},
        {{5, 5}, {5, 15}, {5, 14}},
        {{5, 15}, {5, 5}, {5, 6}},
        {{5, 5}, {15, 15}, {14, 14}},
        {{15, 15}, {5, 5}, {6, 6}},
        {{15, 5}, {5, 15}, {6, 14}},
        {{25, 13}, {5, 5}, {6, 5}},
    };
    for (const Case &c : cases) {
        QImage image = canvas();
        {
            PainterSurface s(&image);
            s.moveTo(c.from.x(), c.from.y());
            s.lineTo(c.to.x(), c.to.y());
        }
        EXPECT_TRUE(inked(image, c.from.x(), c.from.y())) << c.from.x() << "," << c.from.y();
        EXPECT_TRUE(inked(image, c.beforeEnd.x(), c.beforeEnd.y())) << c.to.x() << "," << c.to.y();
        EXPECT_FALSE(inked(image, c.to.x(), c.to.y())) << c.to.x() << "," << c.to.y();
    }
}

// Rectangle (5, 5)-(15, 12): the outline runs on x 5 and 14, y 5 and 11; the brush fills inside.
TEST(PainterSurface, RectangleLeavesOutRightAndBottomEdges)
{
    QImage image = canvas();
    {
        PainterSurface s(&image);
        s.setBrush(Brush{BS_SOLID, 0x0000FF, 0});
        s.rectangle(5, 5, 15, 12);
    }
    EXPECT_EQ(image.pixel(5, 5), Black);
    EXPECT_EQ(image.pixel(14, 11), Black);
    EXPECT_EQ(image.pixel(15, 11), White);
    EXPECT_EQ(image.pixel(14, 12), White);
    EXPECT_EQ(image.pixel(8, 8), 0xFFFF0000u); // red from 0x0000FF
}

// Drawing the same XOR line twice gives back the picture, as selection marks need.
TEST(PainterSurface, XorPenErasesOnSecondDrawing)
{
    QImage image = canvas();
    PainterSurface s(&image);
    s.setRop2(R2_XORPEN);
    s.setPen(Pen{PS_SOLID, 1, 0xFFFFFF});
    s.moveTo(2, 20);
    s.lineTo(30, 20);
    EXPECT_EQ(image.pixel(10, 20), Black);
    s.moveTo(2, 20);
    s.lineTo(30, 20);
    EXPECT_EQ(image.pixel(10, 20), White);
}

// A one-pixel outline under a raster operation paints every pixel of its
// edges once, corners too, so a second drawing takes it away whole.
TEST(PainterSurface, XorOutlinePaintsEachEdgePixelOnce)
{
    struct Case
    {
        int rop;
        QRect edges; // the outline's pixels: right and bottom inside
        QRgb ink;
    };
    const Case cases[] = {
        {R2_XORPEN, QRect(QPoint(5, 6), QPoint(20, 15)), 0xFF00FFFF},
        {R2_XORPEN, QRect(QPoint(3, 3), QPoint(5, 30)), 0xFF00FFFF},
        {R2_XORPEN, QRect(QPoint(2, 9), QPoint(35, 11)), 0xFF00FFFF},
        {R2_NOTXORPEN, QRect(QPoint(7, 7), QPoint(12, 12)), 0xFFFF0000},
    };
    for (const Case &c : cases) {
        QImage image = canvas();
        PainterSurface s(&image);
        s.setRop2(c.rop);
        s.setPen(Pen{PS_SOLID, 1, 0x0000FF});
        s.setBrush(Brush{BS_NULL, 0, 0});
        s.rectangle(c.edges.left(), c.edges.top(), c.edges.right() + 1, c.edges.bottom() + 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = c.edges.contains(x, y) && !c.edges.adjusted(1, 1, -1, -1).contains(x, y);
                ASSERT_EQ(image.pixel(x, y), edge ? c.ink : White) << x << "," << y;
            }
        s.rectangle(c.edges.left(), c.edges.top(), c.edges.right() + 1, c.edges.bottom() + 1);
        EXPECT_EQ(image, canvas());
    }
}

// Dotted one-pixel pens go three on, three off; wide cosmetic pens draw solid.
TEST(PainterSurface, PenStylesAsGdiDrawsThem)
{
    QImage image = canvas();
    {
        PainterSurface s(&image);
        s.setPen(Pen{PS_DOT, 1, 0});
        s.moveTo(0, 5);
        s.lineTo(30, 5);
        s.setPen(Pen{PS_DOT, 3, 0});
        s.moveTo(0, 20);
        s.lineTo(30, 20);
    }
    EXPECT_TRUE(inked(image, 0, 5));
    EXPECT_TRUE(inked(image, 2, 5));
    EXPECT_FALSE(inked(image, 3, 5));
    EXPECT_FALSE(inked(image, 5, 5));
    EXPECT_TRUE(inked(image, 6, 5));
    for (int x = 2; x < 28; ++x)
        EXPECT_TRUE(inked(image, x, 20)) << x;
}

//! How many of the rows around \a y are inked at \a x.
int thickness(const QImage &image, int x, int y)
{
    int rows = 0;
    for (int r = y - 4; r <= y + 4; ++r)
        rows += inked(image, x, r) ? 1 : 0;
    return rows;
}

// On a page of twice the screen's pixels (a zoomed preview page, a printer
// page at its own scale) the one-pixel pen is two pixels thick and its dots
// twice as long; a wide pen is never thinner than it.
TEST(PainterSurface, PixelScaleSizesTheThinPenAndItsDashes)
{
    QImage image = canvas();
    {
        PainterSurface s(&image);
        s.setPixelScale(2);
        s.setPen(Pen{PS_DOT, 1, 0});
        s.moveTo(0, 8);
        s.lineTo(36, 8);
        s.setPixelScale(4);
        s.setPen(Pen{PS_SOLID, 2, 0});
        s.moveTo(4, 24);
        s.lineTo(36, 24);
    }
    EXPECT_EQ(thickness(image, 2, 8), 2);
    for (const int x : {1, 4, 13, 16})
        EXPECT_TRUE(inked(image, x, 7) || inked(image, x, 8)) << x;
    for (const int x : {7, 10, 19, 22})
        EXPECT_FALSE(inked(image, x, 7) || inked(image, x, 8)) << x;
    EXPECT_EQ(thickness(image, 20, 24), 4);
}

// A horizontal hatch paints every eighth row in the brush colour; an opaque
// background fills the gaps with the background colour.
TEST(PainterSurface, HatchBrushLeavesGapsTransparentOrOpaque)
{
    for (const int mode : {TRANSPARENT, OPAQUE}) {
        QImage image = canvas();
        {
            PainterSurface s(&image);
            s.setPen(Pen{PS_NULL, 0, 0});
            s.setBkMode(mode);
            s.setBkColor(0x00FF00);
            s.setBrush(Brush{BS_HATCHED, 0, HS_HORIZONTAL});
            s.rectangle(0, 0, 32, 32);
        }
        int inkedRows = 0;
        for (int y = 0; y < 24; ++y)
            inkedRows += image.pixel(10, y) == Black;
        EXPECT_EQ(inkedRows, 3) << mode;
        const QRgb gap = mode == OPAQUE ? 0xFF00FF00u : White;
        int gaps = 0;
        for (int y = 0; y < 24; ++y)
            gaps += image.pixel(10, y) == gap;
        EXPECT_EQ(gaps, 21) << mode;
    }
}

// Text alignment moves the text around its reference point.
TEST(PainterSurface, TextAlignmentPlacesTheReferencePoint)
{
    QImage image = canvas(200, 60);
    PainterSurface s(&image);
    s.setBkMode(TRANSPARENT);
    s.setFont(Font{QStringLiteral("DejaVu Sans"), -16});
    const QSize extent = s.textExtent(QStringLiteral("MMMM"));
    ASSERT_GT(extent.width(), 20);
    s.setTextAlign(TA_RIGHT | TA_TOP);
    s.textOut(150, 10, QStringLiteral("MMMM"));
    bool right = false, left = false;
    for (int y = 10; y < 10 + extent.height(); ++y) {
        right |= inked(image, 148, y);
        left |= inked(image, 152, y);
    }
    EXPECT_TRUE(right);
    EXPECT_FALSE(left);
}

// Widths and laid-out texts are kept from one surface to the next: each
// surface measures and draws in its own font, whatever came before it.
TEST(PainterSurface, TextsKeptBetweenSurfacesFollowTheFont)
{
    struct Case
    {
        const char *name;
        int height;
        int weight;
    };
    const Case cases[] = {
        {"small", -12, 400}, {"large", -24, 400}, {"bold", -24, 700}, {"small again", -12, 400}, {"large again", -24, 400},
    };
    const QString text = QStringLiteral("MMMM");
    QList<QSize> extents;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QImage image = canvas(200, 60);
        PainterSurface s(&image);
        Font font{QStringLiteral("DejaVu Sans"), k.height};
        font.weight = k.weight;
        s.setFont(font);
        const QSize extent = s.textExtent(text);
        extents << extent;
        // The ink ends where the text's width does, less the last letter's bearing.
        s.setBkMode(TRANSPARENT);
        s.textOut(10, 10, text);
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (inked(image, x, y))
                    right = std::max(right, x);
        EXPECT_LE(right, 10 + extent.width());
        EXPECT_GE(right, 10 + extent.width() - extent.width() / 8);
    }
    EXPECT_GT(extents[1].width(), extents[0].width());
    EXPECT_GT(extents[1].height(), extents[0].height());
    EXPECT_GT(extents[2].width(), extents[1].width());
    EXPECT_EQ(extents[3], extents[0]);
    EXPECT_EQ(extents[4], extents[1]);
}

// A selected clip replaces the clip in force, a pushed one too; none gives
// drawing the whole picture again; popClip brings back what its push found.
TEST(PainterSurface, SelectedClipReplacesTheClipInForce)
{
    QImage image = canvas();
    {
        PainterSurface s(&image);
        s.pushClip(QRect(0, 0, 30, 40));
        s.pushClip(QRect(0, 0, 10, 40));
        s.selectClip(QRect(20, 0, 10, 10));
        const QPoint whole[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        s.fillPolygon(whole, Brush{BS_SOLID, 0, 0});
        s.selectClip(std::nullopt);
        s.moveTo(0, 30);
        s.lineTo(40, 30);
        s.popClip();
        s.moveTo(0, 35);
        s.lineTo(40, 35);
    }
    EXPECT_TRUE(inked(image, 25, 5));
    EXPECT_FALSE(inked(image, 5, 5));
    EXPECT_FALSE(inked(image, 25, 15));
    EXPECT_TRUE(inked(image, 5, 30));
    EXPECT_TRUE(inked(image, 35, 30));
    EXPECT_TRUE(inked(image, 25, 35));
    EXPECT_FALSE(inked(image, 35, 35));
}

} // namespace varo::gfx
