#include "xml/xmlutf8input.h"

#include <QByteArray>
#include <QIODevice>

namespace varo {

namespace {

//! The value of the "encoding" the XML declaration at the start of \a head names; empty when it names none.
QByteArray declaredEncoding(const QByteArray &head)
{
    if (!head.startsWith("<?xml"))
        return {};
    const qsizetype close = head.indexOf("?>");
    const QByteArray declaration = head.left(close < 0 ? head.size() : close);
    const qsizetype name = declaration.indexOf("encoding");
    if (name < 0)
        return {};
    qsizetype quote = name + 8;
    while (quote < declaration.size() && declaration[quote] != '"' && declaration[quote] != '\'')
        ++quote;
    if (quote >= declaration.size())
        return {};
    const qsizetype end = declaration.indexOf(declaration[quote], quote + 1);
    return end < 0 ? QByteArray() : declaration.mid(quote + 1, end - quote - 1);
}

} // namespace

XmlUtf8Input::XmlUtf8Input(QStringView text) : m_text(text), m_started(true)
{
    // A text decoded from a file may keep the file's byte-order mark.
    if (m_text.startsWith(QChar(0xFEFF)))
        m_text = m_text.sliced(1);
}

XmlUtf8Input::XmlUtf8Input(QIODevice &device) : m_device(&device) {}

qsizetype XmlUtf8Input::fail(const QString &reason)
{
    m_error = reason;
    return -1;
}

bool XmlUtf8Input::chooseEncoding()
{
    const QByteArray head = m_device->peek(1024);
    if (head.startsWith("\xEF\xBB\xBF")) {
        m_device->skip(3);
        return true;
    }
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(head, u'<');
    if (!encoding) {
        const QByteArray name = declaredEncoding(head);
        if (name.isEmpty())
            return true;
        encoding = QStringConverter::encodingForName(name.constData());
        if (!encoding)
            return false;
    }
    if (*encoding != QStringConverter::Utf8)
        m_decoder.emplace(*encoding);
    return true;
}

qsizetype XmlUtf8Input::recode(char *to, qsizetype most)
{
    // Every encoding Qt reads gives at most one UTF-16 unit a byte, and a unit at most three bytes of UTF-8.
    const QByteArray raw = m_device->read(most / 4);
    if (raw.isEmpty())
        return m_device->atEnd() ? 0 : fail(m_device->errorString());
    const QString text = (*m_decoder)(raw);
    if (m_decoder->hasError())
        return fail(QStringLiteral("文字的编码有误"));
    return m_encoder.appendToBuffer(to, text) - to;
}

qsizetype XmlUtf8Input::read(char *to, qsizetype most)
{
    if (!m_device) {
        const QStringView piece = m_text.left((most - 4) / 3);
        m_text = m_text.sliced(piece.size());
        const qsizetype written = m_encoder.appendToBuffer(to, piece) - to;
        return m_encoder.hasError() ? fail(QStringLiteral("文字含有不成对的代理码元")) : written;
    }
    if (!m_started) {
        m_started = true;
        if (!chooseEncoding())
            return fail(QStringLiteral("不认识文档的编码"));
    }
    if (m_decoder)
        return recode(to, most);
    const qsizetype read = m_device->read(to, most);
    return read < 0 ? fail(m_device->errorString()) : read;
}

} // namespace varo
