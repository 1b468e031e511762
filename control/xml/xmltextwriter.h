#pragma once

#include "varo_chart_export.h"

#include "xml/xmlsink.h"

#include <QByteArray>
#include <memory>
#include <vector>

class QIODevice;

namespace varo {

/*!
 * Writes an XML document as UTF-8 text to a device, one element per line,
 * indented by two blanks per level (up to the 32nd); an element without content is written
 * "<name/>". Markup characters, and line breaks that reading would
 * otherwise fold, are escaped; a character XML cannot carry at all (most
 * control characters, a lone surrogate) is written as U+FFFD, so that what
 * is written always reads back.
 *
 * The text goes out in chunks of a megabyte: a large document never stands
 * in memory as text. A tag passed to startElement() must live until its
 * element ends.
 */
class VARO_CHART_EXPORT XmlTextWriter : public XmlSink
{
public:
    explicit XmlTextWriter(QIODevice &device);
    ~XmlTextWriter() override;
    XmlTextWriter(const XmlTextWriter &) = delete;
    XmlTextWriter &operator=(const XmlTextWriter &) = delete;

    void processingInstruction(const XmlTag &target, QStringView data) override;
    void startElement(const XmlTag &tag) override;
    void attribute(const XmlTag &name, QStringView value) override;
    void textElement(const XmlTag &tag, QStringView text) override;
    void asciiElement(const XmlTag &tag, std::string_view text) override;
    void endElement() override;
    //! The number of elements open.
    int depth() const { return int(m_open.size()); }

    //! Opens an element whose text lies beside its children: its content is written on one line, as it stands.
    void startMixedElement(const XmlTag &tag);
    //! Text inside the current element, which was opened with startMixedElement().
    void characters(QStringView text);

    //! Sends what is left to the device; false when the device refused any of the text.
    bool finish();

    //! Where a text goes, which decides what is escaped: an instruction's data is written as it stands.
    enum class Place { Text, Attribute, Instruction };

private:
    //! Where the next \a bytes go (at most a chunk), the chunk sent first when they do not fit.
    char *room(size_t bytes)
    {
        if (size_t(m_end - m_at) < bytes)
            flush();
        return m_at;
    }
    //! Blanks that indent the current line; none inside mixed content.
    std::string_view indent() const;
    bool lineBreaks() const { return m_mixedFrom < 0; }
    //! Writes \a before, the tag's name and \a after.
    void putTag(std::string_view before, const XmlTag &tag, std::string_view after);
    void closeStartTag();
    void put(std::string_view bytes);
    void putEscaped(QStringView text, Place place);
    void flush();

    QIODevice &m_device;
    std::unique_ptr<char[]> m_chunk;
    char *m_at = nullptr;
    char *m_end = nullptr;
    bool m_failed = false;
    std::vector<const XmlTag *> m_open;
    bool m_startTagOpen = false;
    //! The depth from which content is written on one line; -1 when none.
    int m_mixedFrom = -1;
};

} // namespace varo
