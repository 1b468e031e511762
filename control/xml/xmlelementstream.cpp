#include "xml/xmlelementstream.h"

#include "xml/xmllocalfile.h"

namespace varo {

XmlElementStream::XmlElementStream(const QString &text) : m_reader(text)
{
    m_reader.setNamespaceProcessing(false);
}

std::unique_ptr<XmlElementStream> XmlElementStream::ofFile(const QString &path)
{
    std::unique_ptr<XmlElementStream> stream(new XmlElementStream);
    stream->m_reader.setNamespaceProcessing(false);
    stream->m_file = std::make_unique<QFile>();
    if (const QString refused = openLocalXmlFile(path, *stream->m_file); !refused.isEmpty())
        stream->m_error = {refused, 0, 0};
    else
        stream->m_reader.setDevice(stream->m_file.get());
    return stream;
}

XmlElementStream::~XmlElementStream() = default;

XmlElementStream::Event XmlElementStream::fail(const QString &reason)
{
    if (!m_error.failed())
        m_error = {reason, m_reader.lineNumber(), m_reader.columnNumber()};
    return Failed;
}

XmlElementStream::Event XmlElementStream::next()
{
    if (m_error.failed())
        return Failed;
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("不接受文档类型定义（DOCTYPE）"));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("不接受实体引用: ") + m_reader.name());
        case QXmlStreamReader::StartElement:
            return StartElement;
        case QXmlStreamReader::EndElement:
            return EndElement;
        case QXmlStreamReader::Characters:
            return Text;
        default: // comments, processing instructions, the declaration
            break;
        }
    }
    if (m_reader.hasError())
        return fail(m_reader.errorString());
    return End;
}

QStringView XmlElementStream::baseName() const
{
    const QStringView name = m_reader.qualifiedName();
    return name.mid(name.indexOf(u':') + 1);
}

std::optional<QString> XmlElementStream::attribute(const QString &name) const
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        if (attribute.qualifiedName() == name)
            return attribute.value().toString();
    return std::nullopt;
}

} // namespace varo
