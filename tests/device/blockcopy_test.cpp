#include "device/blockcopy.h"

#include <QImage>
#include <climits>
#include <gtest/gtest.h>

namespace varo::gfx {

namespace {

QImage filled(QImage::Format format, QRgb (*colour)(int x, int y))
{
    QImage image(8, 6, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

QRgb destColour(int x, int y)
{
    return qRgb(x * 20, y * 20, 0xF0);
}

QRgb sourceColour(int x, int y)
{
    return qRgb(0xC0 + x, 0x0F + y, x % 2 ? 0xFF : 0x33);
}

// What one destination pixel becomes, worked out pixel by pixel.
QRgb expected(const QImage &dest, QPoint p, QPoint at, QSize size, const QImage &source, QPoint from, BlockRop rop)
{
    const QPoint inBlock = p - at;
    const QPoint read = from + inBlock;
    const bool copied = inBlock.x() >= 0 && inBlock.y() >= 0 && inBlock.x() < size.width() &&
                        inBlock.y() < size.height() && source.rect().contains(read);
    if (!copied)
        return dest.pixel(p);
    return rop == SRCCOPY ? source.pixel(read) : (source.pixel(read) & dest.pixel(p));
}

} // namespace

// Blocks inside, across every edge of either picture, and of no size, in both
// operations: exactly the pixels inside both pictures change.
TEST(BitBlt, CopiesThePartInsideBothPictures)
{
    struct Case
    {
        QPoint at;
        QSize size;
        QPoint from;
    };
    const Case cases[] = {
        {{2, 1}, {3, 2}, {4, 3}},    // inside
        {{-2, -1}, {5, 4}, {0, 0}},  // over the destination's top left
        {{5, 4}, {6, 6}, {1, 1}},    // over its bottom right
        {{1, 1}, {6, 6}, {4, 3}},    // over the source's bottom right
        {{2, 2}, {4, 4}, {-3, -1}},  // over its top left
        {{0, 0}, {8, 6}, {0, 0}},    // whole
        {{9, 0}, {4, 4}, {0, 0}},    // beside the destination
        {{0, 0}, {4, 4}, {0, 7}},    // below the source
        {{1, 1}, {0, 3}, {0, 0}},    // no width
        {{1, 1}, {-3, 3}, {0, 0}},   // negative width
        {{1, 1}, {3, -2}, {0, 0}},   // negative height
    };
    const QImage source = filled(QImage::Format_RGB32, sourceColour);
    for (const BlockRop rop : {SRCCOPY, SRCAND})
        for (const Case &c : cases) {
            const QImage before = filled(QImage::Format_RGB32, destColour);
            QImage dest = before;
            BitBlt(dest, c.at, c.size, source, c.from, rop);
            for (int y = 0; y < dest.height(); ++y)
                for (int x = 0; x < dest.width(); ++x)
                    ASSERT_EQ(dest.pixel(x, y), expected(before, {x, y}, c.at, c.size, source, c.from, rop))
                        << "rop " << rop << " at " << c.at.x() << "," << c.at.y() << " size " << c.size.width()
                        << "x" << c.size.height() << " pixel " << x << "," << y;
        }
    // Positions at the ends of the integer range overflow nothing.
    const QImage before = filled(QImage::Format_RGB32, destColour);
    QImage dest = before;
    BitBlt(dest, {INT_MIN, -5}, {INT_MAX, INT_MAX}, source, {INT_MAX, INT_MIN}, SRCCOPY);
    BitBlt(dest, {-5, INT_MIN}, {INT_MAX, INT_MAX}, source, {INT_MIN, INT_MAX}, SRCAND);
    EXPECT_EQ(dest, before);
}

// Source AND destination: white leaves the destination, black blackens it,
// a colour keeps the channels both have; from a picture of another format too.
TEST(BitBlt, SourceAndKeepsWhatWhiteCovers)
{
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, 0xFFFFFFFF);
    source.setPixel(1, 0, 0xFF000000);
    source.setPixel(2, 0, 0xFF00FFFF);
    QImage dest(3, 1, QImage::Format_RGB32);
    dest.fill(0xFFFF00FF);
    BitBlt(dest, {0, 0}, {3, 1}, source, {0, 0}, SRCAND);
    EXPECT_EQ(dest.pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(dest.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(dest.pixel(2, 0), 0xFF0000FFu);
}

// A block moved within one picture lands as it was before the move, in
// whichever direction the blocks overlap.
TEST(BitBlt, OverlappingBlocksOfOnePicture)
{
    for (const QPoint shift : {QPoint(1, 1), QPoint(-1, -1), QPoint(2, 0), QPoint(0, -2)}) {
        const QImage before = filled(QImage::Format_RGB32, destColour);
        QImage image = before;
        BitBlt(image, QPoint(2, 2) + shift, {4, 3}, image, {2, 2}, SRCCOPY);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(image.pixel(QPoint(2 + x, 2 + y) + shift), before.pixel(2 + x, 2 + y))
                    << shift.x() << "," << shift.y() << " pixel " << x << "," << y;
    }
}

} // namespace varo::gfx
