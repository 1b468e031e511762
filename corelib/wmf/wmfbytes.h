#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>

// Little-endian fields and device-independent bitmaps of the metafile format.
namespace varo::wmf::bytes {

void putU16(QByteArray &out, uint16_t value);
//! A signed 16-bit field; values beyond the 16-bit range are held at its limits.
void putS16(QByteArray &out, int value);
void putU32(QByteArray &out, uint32_t value);

//! Reads fields from a byte range without ever reading past its end.
class Reader
{
public:
    Reader(const char *data, qsizetype size)
        : m_data(data), m_size(size)
    {
    }
    bool has(qsizetype n) const { return n >= 0 && m_pos + n <= m_size; }
    uint16_t u16();
    int16_t s16() { return int16_t(u16()); }
    uint32_t u32();
    uint8_t u8();
    QByteArray take(qsizetype n);
    void skip(qsizetype n) { m_pos = std::min(m_size, m_pos + std::max<qsizetype>(n, 0)); }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

//! An 8 x 8 one-bit DIB of the built-in pattern, \a color (0x00BBGGRR) on white.
QByteArray patternDib(uint32_t color);
//! The colour (0x00BBGGRR) of the set bits of a pattern DIB; black when it cannot be read.
uint32_t patternColor(const QByteArray &dib);
//! \a image as a 24-bit bottom-up DIB.
QByteArray dib24(const QImage &image);
//! A DIB of 1, 4, 8, 24 or 32 bits as an image; none when it cannot be read
//! or is larger than 8192 x 8192.
std::optional<QImage> readDib(const QByteArray &dib);

//! A region of one rectangle as GDI lays regions out in a metafile: one scan
//! of one span; \a right and \a bottom lie outside it.
QByteArray rectRegion(int left, int top, int right, int bottom);
//! The box a region covers, as left, top and right, bottom outside it: its
//! bounding rectangle, or an empty box for a region without scans; none
//! when the bits are too short to hold a region.
std::optional<QRect> regionBounds(const QByteArray &region);

} // namespace varo::wmf::bytes
