/*
 * Turns a scanner's tokens into a pull stream of elements and text, from a string or a file. Call
 * next() first; the accessors then describe the event it returned, and baseName() and text()
 * decode to UTF-16 only when asked, once per event. A refused file gives a stream with no scanner,
 * whose next() reports Failed.
 */
#include "xml/xmlelementstream.h"

#include "xml/xmllocalfile.h"
#include "xml/xmlscanner.h"

namespace varo {

namespace {

//! \a to becomes \a text, keeping its memory from one text to the next; ASCII, most of a document, is widened here.
void assignUtf8(QString &to, std::string_view text)
{
    // The byte count is enough room, since UTF-8 never decodes to more UTF-16 units than it has
    // bytes; the surplus is cut off at the end.
    to.resize(qsizetype(text.size()));
    QChar *const out = to.data();
    size_t ascii = 0;
    for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii)
        out[ascii] = QLatin1Char(text[ascii]);
    if (ascii == text.size())
        return;
    // The flag keeps a U+FEFF at the front of the rest as a character; by default the decoder
    // drops it as a byte order mark.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                               | QStringConverter::Flag::ConvertInitialBom);
    const std::string_view rest = text.substr(ascii);
    QChar *const end = decoder.appendToBuffer(out + ascii, QByteArrayView(rest.data(), qsizetype(rest.size())));
    to.truncate(end - to.constData());
}

} // namespace

// The scanner reads from m_documentText, so that member must be declared ahead of m_scanner.
XmlElementStream::XmlElementStream(const QString &text)
    : m_documentText(text), m_scanner(std::make_unique<XmlScanner>(XmlUtf8Input(m_documentText)))
{
}

std::unique_ptr<XmlElementStream> XmlElementStream::ofFile(const QString &path)
{
    std::unique_ptr<XmlElementStream> stream(new XmlElementStream);
    stream->m_file = std::make_unique<QFile>();
    if (const QString refused = openLocalXmlFile(path, *stream->m_file); !refused.isEmpty())
        stream->m_error = {refused, 0, 0};
    else
        stream->m_scanner = std::make_unique<XmlScanner>(XmlUtf8Input(*stream->m_file));
    return stream;
}

XmlElementStream::~XmlElementStream() = default;

XmlElementStream::Event XmlElementStream::next()
{
    if (m_error.failed())
        return Failed;
    // Without these resets, baseName() and text() would return the previous event's strings.
    m_baseNameMade = false;
    m_textMade = false;
    switch (m_scanner->next()) {
    case XmlScanner::StartElement:
        return StartElement;
    case XmlScanner::Text:
        return Text;
    case XmlScanner::EndElement:
        return EndElement;
    case XmlScanner::End:
        return End;
    case XmlScanner::Failed:
        break;
    }
    m_error = {m_scanner->reason(), m_scanner->failedLine(), m_scanner->failedColumn()};
    return Failed;
}

int64_t XmlElementStream::line() const
{
    return m_scanner ? m_scanner->line() : 0;
}

std::string_view XmlElementStream::baseNameUtf8() const
{
    const std::string_view name = m_scanner->name();
    // Without a colon, find gives npos and npos + 1 wraps to 0, keeping the whole name; p:Task
    // gives Task.
    return name.substr(name.find(':') + 1);
}

std::string_view XmlElementStream::textUtf8() const
{
    return m_scanner->text();
}

QStringView XmlElementStream::baseName() const
{
    if (!m_baseNameMade) {
        assignUtf8(m_baseName, baseNameUtf8());
        m_baseNameMade = true;
    }
    return m_baseName;
}

QStringView XmlElementStream::text() const
{
    if (!m_textMade) {
        assignUtf8(m_text, textUtf8());
        m_textMade = true;
    }
    return m_text;
}

std::optional<QString> XmlElementStream::attribute(const QString &name) const
{
    const QByteArray wanted = name.toUtf8();
    // Names are compared with their prefix, unlike baseName(); an absent attribute gives nullopt,
    // an empty one an empty string.
    for (const XmlScanner::Attribute &attribute : m_scanner->attributes())
        if (attribute.name == std::string_view(wanted.constData(), size_t(wanted.size())))
            return QString::fromUtf8(attribute.value.data(), qsizetype(attribute.value.size()));
    return std::nullopt;
}

} // namespace varo
