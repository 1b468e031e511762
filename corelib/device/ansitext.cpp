#include "device/ansitext.h"

#include "base/codepage.h"
#include "device/gfxtypes.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace varo::wmf::ansitext {

namespace {

// Chinese text is the system code page's; every other set is written as Western text.
constexpr const char *westernCodec = "windows-1252";

} // namespace

QByteArray encode(const QString &text, int charSet)
{
    if (charSet == gfx::GB2312_CHARSET)
        return codepage::fromUnicode(text);
    QStringEncoder encoder(westernCodec);
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes, int charSet)
{
    if (charSet == gfx::GB2312_CHARSET)
        return codepage::toUnicode(bytes);
    QStringDecoder decoder(westernCodec);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace varo::wmf::ansitext
