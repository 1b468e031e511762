#include "device/blockcopy.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstring>

namespace varo::gfx {

namespace {

// The span of a block of \a length at \a at in the destination and \a from
// in the source that lies inside both, as an offset into the block and an
// end; in 64 bits, so no position overflows.
std::pair<qint64, qint64> commonSpan(qint64 at, qint64 length, qint64 destLength, qint64 from, qint64 sourceLength)
{
    const qint64 begin = std::max({qint64(0), -at, -from});
    const qint64 end = std::min({length, destLength - at, sourceLength - from});
    return {begin, end};
}

// The part of the block inside both pictures, as an offset into the block and its size.
QRect commonPart(QSize destSize, QPoint at, QSize size, QSize sourceSize, QPoint from)
{
    const auto [left, right] = commonSpan(at.x(), size.width(), destSize.width(), from.x(), sourceSize.width());
    const auto [top, bottom] = commonSpan(at.y(), size.height(), destSize.height(), from.y(), sourceSize.height());
    if (right <= left || bottom <= top)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void combine(uchar *to, const uchar *from, qsizetype bytes, BlockRop rop)
{
    if (rop == SRCCOPY) {
        std::memmove(to, from, size_t(bytes));
        return;
    }
    for (qsizetype i = 0; i < bytes; ++i)
        to[i] &= from[i];
}

} // namespace

void BitBlt(QImage &dest, QPoint at, QSize size, const QImage &source, QPoint from, BlockRop rop)
{
    if (dest.isNull() || source.isNull() || dest.depth() < 8)
        return;
    const QRect part = commonPart(dest.size(), at, size, source.size(), from);
    if (part.isEmpty())
        return;
    const QRect fromRect = part.translated(from);
    // The block is taken apart first where it could change under the copy:
    // the same pixels, or another pixel format.
    const bool samePixels = source.constBits() == dest.constBits();
    const QImage taken = samePixels || source.format() != dest.format()
                             ? source.copy(fromRect).convertToFormat(dest.format())
                             : QImage();
    const QImage &read = taken.isNull() ? source : taken;
    const QPoint readAt = taken.isNull() ? fromRect.topLeft() : QPoint(0, 0);
    const int bytesPerPixel = dest.depth() / 8;
    const qsizetype rowBytes = qsizetype(part.width()) * bytesPerPixel;
    const QPoint toAt = part.topLeft() + at;
    for (int row = 0; row < part.height(); ++row) {
        const uchar *in = read.constScanLine(readAt.y() + row) + qsizetype(readAt.x()) * bytesPerPixel;
        uchar *out = dest.scanLine(toAt.y() + row) + qsizetype(toAt.x()) * bytesPerPixel;
        combine(out, in, rowBytes, rop);
    }
}

} // namespace varo::gfx
