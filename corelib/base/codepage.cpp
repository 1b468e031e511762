#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace varo {

namespace codepage {

namespace {

// Qt resolves the name through ICU, whose CP936 table is the Windows one.
constexpr const char *Name = "CP936";

} // namespace

QByteArray fromUnicode(QStringView text)
{
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QString toUnicode(QByteArrayView bytes)
{
    QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString leftBytes(QStringView text, qsizetype maxBytes)
{
    // No UTF-16 unit takes more than two code-page bytes: a text that short fits whole.
    if (text.size() * 2 <= maxBytes)
        return text.toString();
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is one character, one or two code-page bytes ("?").
        const qsizetype width = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += QByteArray(encoder.encode(text.mid(end, width))).size();
        if (bytes > maxBytes)
            break;
        end += width;
    }
    return text.left(end).toString();
}

} // namespace codepage

} // namespace varo
