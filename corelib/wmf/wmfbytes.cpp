/*
 * Writes and reads the little-endian integers, bitmaps and regions that metafile records are made
 * of. The writers append, so the order of their calls is the layout. Reader moves forward and
 * yields 0 past the end, which lets the parsers take a whole header first and judge it afterwards.
 * patternDib and patternColor, dib24 and readDib, and rectRegion and regionBounds share their
 * layouts, so a change to one of a pair affects the other.
 */
#include "wmf/wmfbytes.h"

#include <algorithm>

namespace varo::wmf::bytes {

void putU16(QByteArray &out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void putS16(QByteArray &out, int value)
{
    // Values outside the 16-bit range stop at its ends instead of wrapping: 40000 is written as
    // 32767.
    putU16(out, uint16_t(int16_t(std::clamp(value, -32768, 32767))));
}

void putU32(QByteArray &out, uint32_t value)
{
    putU16(out, uint16_t(value & 0xFFFF));
    putU16(out, uint16_t(value >> 16));
}

uint8_t Reader::u8()
{
    if (!has(1))
        return 0;
    return uint8_t(m_data[m_pos++]);
}

uint16_t Reader::u16()
{
    // Read in a statement of its own, because the operands of | may be evaluated in either order
    // and the low byte comes first.
    const uint16_t lo = u8();
    return uint16_t(lo | (u8() << 8));
}

uint32_t Reader::u32()
{
    const uint32_t lo = u16();
    // Widened before the shift, so that a high word from 0x8000 up does not shift into the sign of
    // an int.
    return lo | (uint32_t(u16()) << 16);
}

QByteArray Reader::take(qsizetype n)
{
    // A negative count takes nothing and one that is too large takes what is left; the position
    // must not be past the end for this range to be valid.
    const qsizetype count = std::clamp<qsizetype>(n, 0, m_size - m_pos);
    QByteArray out(m_data + m_pos, count);
    m_pos += count;
    return out;
}

namespace {

constexpr int32_t MaxSide = 8192;

// Appends the 40 bytes of a bitmap info header, one plane and uncompressed. A positive height
// announces rows stored from the bottom up.
void putInfoHeader(QByteArray &out, int width, int height, int bits, int colours, uint32_t imageSize)
{
    putU32(out, 40);
    putU32(out, uint32_t(width));
    putU32(out, uint32_t(height));
    putU16(out, 1);
    putU16(out, uint16_t(bits));
    putU32(out, 0);
    putU32(out, imageSize);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, uint32_t(colours));
    putU32(out, 0);
}

// The colour holds red in its low byte, while the table wants blue first: 0x0000FF, pure red,
// becomes the bytes 00 00 FF 00.
void putRgbQuad(QByteArray &out, uint32_t c)
{
    out.append(char((c >> 16) & 0xFF));
    out.append(char((c >> 8) & 0xFF));
    out.append(char(c & 0xFF));
    out.append('\0');
}

} // namespace

QByteArray patternDib(uint32_t color)
{
    QByteArray out;
    // Eight rows of one bit per pixel, each padded to 4 bytes, make the 32 bytes of image data.
    putInfoHeader(out, 8, 8, 1, 2, 32);
    putRgbQuad(out, 0xFFFFFF);
    putRgbQuad(out, color);
    for (int row = 0; row < 8; ++row) {
        // Alternating bits, shifted by one on every other row, give a checkerboard of white (index
        // 0) and color (index 1).
        out.append(char(row % 2 ? 0x55 : 0xAA));
        out.append(3, '\0');
    }
    return out;
}

uint32_t patternColor(const QByteArray &dib)
{
    Reader r(dib.constData(), dib.size());
    const uint32_t headerSize = r.u32();
    // The 4 bytes of the size are already read, and the entry of index 0 takes 4 more.
    r.skip(qsizetype(headerSize) - 4 + 4); // the colour of index 1
    if (!r.has(4))
        return 0;
    const uint8_t blue = r.u8(), green = r.u8(), red = r.u8();
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
}

QByteArray dib24(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray out;
    putInfoHeader(out, rgb.width(), rgb.height(), 24, 0, uint32_t(stride * rgb.height()));
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB888 keeps red first and the bitmap blue first, so the outer two bytes change
            // places.
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        out.append(row);
    }
    return out;
}

std::optional<QImage> readDib(const QByteArray &dib)
{
    Reader r(dib.constData(), dib.size());
    const uint32_t headerSize = r.u32();
    const int32_t width = int32_t(r.u32());
    // The sign tells the row order: positive from the bottom up, negative from the top down.
    const int32_t rawHeight = int32_t(r.u32());
    r.u16();
    const int bits = r.u16();
    const uint32_t compression = r.u32();
    r.skip(12);
    uint32_t colours = r.u32();
    // Data too short for its header has read as zeros and fails here too. The side limit bounds
    // the memory the image can take.
    if (headerSize < 40 || compression != 0 || width <= 0 || rawHeight == 0 || width > MaxSide
        || std::abs(rawHeight) > MaxSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    const int height = std::abs(rawHeight);
    // A count of 0 stands for the full table, 16 colours at 4 bits.
    if (bits <= 8 && colours == 0)
        colours = 1u << bits;
    if (colours > 256)
        return std::nullopt;
    // 36 bytes are read by now; this passes the last field of the 40 and whatever a longer header
    // adds.
    r.skip(qsizetype(headerSize) - 40 + 4);
    QList<QRgb> palette;
    for (uint32_t i = 0; bits <= 8 && i < colours; ++i) {
        const uint8_t b = r.u8(), g = r.u8(), red = r.u8();
        r.u8();
        palette.append(qRgb(red, g, b));
    }
    // Rounds the bits up to whole 32-bit units: 10 pixels at 1 bit take 4 bytes, 5 pixels at 24
    // bits take 16.
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    // Checked for all rows at once, so each take below gives a full line and the pixel reads stay
    // within it.
    if (!r.has(stride * height))
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        const QByteArray line = r.take(stride);
        const int y = rawHeight > 0 ? height - 1 - row : row;
        const auto *p = reinterpret_cast<const uchar *>(line.constData());
        for (int x = 0; x < width; ++x) {
            QRgb c;
            if (bits >= 24) {
                const uchar *px = p + x * (bits / 8);
                c = qRgb(px[2], px[1], px[0]);
            } else {
                const int bit = x * bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 1 has bit 4 and
                // shift 8 - 4 - 4 = 0, the low half of byte 0.
                const int index = (p[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                c = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            }
            image.setPixel(x, y, c);
        }
    }
    return image;
}

namespace {

constexpr uint16_t RegionObjectType = 6;
// The region's head: chain, type, count, size, scan count, widest scan, bounds.
constexpr qsizetype RegionHeadBytes = 22;

} // namespace

QByteArray rectRegion(int left, int top, int right, int bottom)
{
    QByteArray scan;
    putU16(scan, 2); // one span: its left and right
    putS16(scan, top);
    putS16(scan, bottom);
    putS16(scan, left);
    putS16(scan, right);
    putU16(scan, 2);
    QByteArray out;
    putU16(out, 0);
    putU16(out, RegionObjectType);
    putU32(out, 0);
    // The scan is six words, so the size is 22 + 12 = 34.
    putU16(out, uint16_t(RegionHeadBytes + scan.size()));
    putU16(out, 1);
    putU16(out, 2);
    putS16(out, left);
    putS16(out, top);
    putS16(out, right);
    putS16(out, bottom);
    out.append(scan);
    return out;
}

std::optional<QRect> regionBounds(const QByteArray &region)
{
    Reader r(region.constData(), region.size());
    if (!r.has(RegionHeadBytes))
        return std::nullopt;
    // Passes chain, type, count and size.
    r.skip(10);
    const uint16_t scans = r.u16();
    r.skip(2);
    const int left = r.s16(), top = r.s16(), right = r.s16(), bottom = r.s16();
    // A region without scans is empty but valid, unlike data too short for the head.
    if (scans == 0)
        return QRect();
    // QRect counts its second corner as inside, the region does not: 0 to 10 has to give a width
    // of 10.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace varo::wmf::bytes
