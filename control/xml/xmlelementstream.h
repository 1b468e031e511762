#pragma once

#include "varo_chart_export.h"

#include "xml/xmlparseerror.h"

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace varo {

class XmlScanner;

/*!
 * A document read element by element without holding it, for documents
 * too large to keep as a tree, under the rules of XmlDocument: a DOCTYPE
 * or an entity reference ends the read as a failure, comments and
 * processing instructions are passed over, and a file must be a local one.
 * Text comes as it stands, blanks included; a caller that wants an
 * element's text joins what comes between its start and end. Names and
 * texts are read as UTF-8 (XmlScanner) and made QStrings only when asked
 * for, so that what a caller passes over costs nothing more.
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
    QStringView text() const;
    //! The same as UTF-8, until the next event.
    std::string_view baseNameUtf8() const;
    std::string_view textUtf8() const;
    //! The line the event ends on, from 1.
    int64_t line() const;
    //! An attribute of the element just started; none when it has no such attribute.
    std::optional<QString> attribute(const QString &name) const;
    //! Why the read failed.
    const XmlParseError &error() const { return m_error; }

private:
    XmlElementStream() = default;

    std::unique_ptr<QFile> m_file;
    QString m_documentText;
    std::unique_ptr<XmlScanner> m_scanner;
    XmlParseError m_error;
    mutable QString m_baseName;
    mutable QString m_text;
    mutable bool m_baseNameMade = false;
    mutable bool m_textMade = false;
};

} // namespace varo
