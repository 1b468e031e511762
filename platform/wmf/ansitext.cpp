/*
 * Converts between Qt text and 8-bit code page bytes, choosing one codec per character set for
 * both directions so that a round trip uses the same table.
 */
#include "platform/wmf/ansitext.h"

#include "device/gfxtypes.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace varo::wmf::ansitext {

namespace {

const char *codec(int charSet)
{
    return charSet == gfx::GB2312_CHARSET ? "GBK" : "windows-1252";
}

} // namespace

QByteArray encode(const QString &text, int charSet)
{
    QStringEncoder encoder(codec(charSet));
    // Qt may have no converter for that name; Latin-1 is the fallback here and in decode.
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes, int charSet)
{
    QStringDecoder decoder(codec(charSet));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace varo::wmf::ansitext
