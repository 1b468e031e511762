/*
 * Builds, verifies and saves the header that precedes a metafile. head lays out the fields,
 * checksum folds them and bytes joins both; read takes the fields in the same order, so a change
 * to one layout has to be made in the other.
 */
#include "wmf/placeableheader.h"

#include "wmf/wmfbytes.h"

#include "base/filereplacement.h"

namespace varo::wmf {

std::optional<PlaceableHeader> PlaceableHeader::forExtent(int xExt, int yExt, int inch)
{
    // Tested before the casts below, which would turn 40000 into -25536.
    const auto fits = [](int v) { return v >= -32768 && v <= 32767; };
    if (!fits(xExt) || !fits(yExt) || inch <= 0 || inch > 0xFFFF)
        return std::nullopt;
    PlaceableHeader h;
    h.right = int16_t(xExt);
    h.bottom = int16_t(yExt);
    h.inch = uint16_t(inch);
    return h;
}

uint16_t PlaceableHeader::checksum() const
{
    // Works on head, not on bytes, which itself calls this method.
    const QByteArray b = head();
    uint16_t sum = 0;
    // Pairs the bytes low one first, as putU16 wrote them; the cast to uint8_t keeps a byte above
    // 0x7F from being sign-extended.
    for (int i = 0; i < 20; i += 2)
        sum ^= uint16_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8));
    return sum;
}

QByteArray PlaceableHeader::head() const
{
    QByteArray out;
    bytes::putU32(out, Key);
    bytes::putU16(out, 0);
    bytes::putS16(out, left);
    bytes::putS16(out, top);
    bytes::putS16(out, right);
    bytes::putS16(out, bottom);
    bytes::putU16(out, inch);
    bytes::putU32(out, 0);
    return out;
}

QByteArray PlaceableHeader::bytes() const
{
    QByteArray out = head();
    bytes::putU16(out, checksum());
    return out;
}

std::optional<PlaceableHeader> PlaceableHeader::read(const QByteArray &bits)
{
    if (bits.size() < Size)
        return std::nullopt;
    bytes::Reader r(bits.constData(), Size);
    if (r.u32() != Key)
        return std::nullopt;
    r.u16();
    PlaceableHeader h;
    h.left = r.s16();
    h.top = r.s16();
    h.right = r.s16();
    h.bottom = r.s16();
    h.inch = r.u16();
    r.u32();
    // The sum is worked out anew from h, which counts the two fields passed over above as 0.
    if (r.u16() != h.checksum())
        return std::nullopt;
    return h;
}

bool PlaceableHeader::save(const QString &path, const QByteArray &metafile, QString *error) const
{
    FileReplacement file(path);
    if (file.open()) {
        // A write the file refused is told by the commit.
        file.device().write(bytes());
        file.device().write(metafile);
        if (file.commit())
            return true;
    }
    // Both a failed open and a failed commit end here.
    if (error)
        *error = file.failure();
    return false;
}

} // namespace varo::wmf
