/*
 * Turns the stored bytes of a Jet text into a QString, choosing the decoding by file version and,
 * for Jet 4, by the leading marker.
 */
#include "jet/jettext.h"

#include "base/codepage.h"

#include <QStringDecoder>

namespace varo::jettext {

namespace {

QString decodeCompressed(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    bool oneByte = true;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto low = uchar(bytes[i]);
        // The zero test comes first in both modes, so 41 00 2D 4E 00 42 gives "A", U+4E2D, "B".
        if (low == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            text += QChar(char16_t(low));
            ++i;
        } else if (i + 1 < bytes.size()) {
            text += QChar(char16_t(low | uchar(bytes[i + 1]) << 8));
            i += 2;
        } else {
            // A lone last byte in two-byte mode is dropped.
            break;
        }
    }
    return text;
}

} // namespace

QString decode(QByteArrayView bytes, JetVersion version)
{
    if (version == JetVersion::Jet3)
        return codepage::toUnicode(bytes);
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xff && uchar(bytes[1]) == 0xfe)
        return decodeCompressed(bytes.sliced(2));
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    return utf16(bytes);
}

} // namespace varo::jettext
