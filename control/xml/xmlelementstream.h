#pragma once

#include "varo_chart_export.h"

#include "xml/xmlparseerror.h"

#include <QFile>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <cstdint>
#include <memory>
#include <optional>

namespace varo {

/*!
 * A document read element by element without holding it, for documents
 * too large to keep as a tree, under the rules of XmlDocument: a DOCTYPE
 * or an entity reference ends the read as a failure, comments and
 * processing instructions are passed over, and a file must be a local one.
 * Text comes as it stands, blanks included; a caller that wants an
 * element's text joins what comes between its start and end.
 */
class VARO_CHART_EXPORT XmlElementStream
{
public:
    enum Event { StartElement, Text, EndElement, End, Failed };

    //! Reads \a text.
    explicit XmlElementStream(const QString &text);
    //! Reads the local file at \a path (never a URL); one that cannot be read fails at the first next().
    static std::unique_ptr<XmlElementStream> ofFile(const QString &path);
    ~XmlElementStream();

    //! The next event; End after the document element, Failed (then always) when the text is refused.
    Event next();
    //! The element started or ended, its prefix dropped.
    QStringView baseName() const;
    //! The text read, until the next event.
    QStringView text() const { return m_reader.text(); }
    //! The line the event ends on, from 1.
    int64_t line() const { return m_reader.lineNumber(); }
    //! An attribute of the element just started; none when it has no such attribute.
    std::optional<QString> attribute(const QString &name) const;
    //! Why the read failed.
    const XmlParseError &error() const { return m_error; }

private:
    XmlElementStream() = default;
    Event fail(const QString &reason);

    std::unique_ptr<QFile> m_file;
    QXmlStreamReader m_reader;
    XmlParseError m_error;
};

} // namespace varo
