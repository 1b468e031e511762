#pragma once

#include "xml/xmlutf8input.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varo {

/*!
 * A checking XML reader over UTF-8 text, for XmlElementStream: it reads
 * the document in pieces of a megabyte, so a document of any size streams
 * by in fixed memory, and gives names, attribute values and texts as UTF-8
 * views into its buffer, decoded only where the text holds a reference, a
 * CDATA section or a carriage return.
 *
 * It takes the whole of XML that has no document type: a declaration
 * first, elements with attributes, texts with the five predefined
 * entities and character references, CDATA sections, comments and
 * processing instructions, which it passes over. A DOCTYPE, any other
 * entity, a text that is no well-formed XML, malformed UTF-8 or a
 * character XML does not allow ends the read as a failure, with the
 * reason, line and column, as does a construct too long to hold: an
 * attribute value beyond a megabyte, a name beyond 4 KiB, a tag, comment,
 * instruction or CDATA section beyond 16 MiB. A text comes in as many pieces as its length
 * needs; a caller wanting an element's text joins them.
 */
class XmlScanner
{
public:
    enum Event { StartElement, Text, EndElement, End, Failed };

    struct Attribute
    {
        std::string_view name;
        std::string_view value;
    };

    explicit XmlScanner(XmlUtf8Input input);

    //! The next event; End after the document, Failed (then always) when the text is refused.
    Event next();
    //! The name of the element started or ended, as written (prefix included).
    std::string_view name() const { return m_name; }
    //! The text read, until the next event.
    std::string_view text() const { return m_text; }
    //! The attributes of the element just started, in document order.
    const std::vector<Attribute> &attributes() const { return m_attributes; }
    //! The line the last event ends on, from 1.
    int64_t line() const { return m_line; }
    //! What the XML declaration holds after its name ("version=\"1.0\" ..."), once read; empty without one.
    const std::string &declaration() const { return m_declaration; }
    //! Why the read failed, and where.
    const QString &reason() const { return m_reason; }
    int64_t failedLine() const { return m_failedLine; }
    int64_t failedColumn() const { return m_failedColumn; }

private:
    enum class Scan { Done, More, Failed };
    //! How characters() reads: a text up to markup, a piece of one whose end is not yet read, an attribute value, a CDATA section or comment.
    enum class Mode { Text, TextPiece, Attribute, Raw };

    Event fail(const QString &reason, const char *at);
    bool fill();
    void consume(const char *to);
    Event atEnd();
    std::optional<Event> markup();
    std::optional<Event> textRun();
    Scan characters(const char *&p, const char *stop, Mode mode, std::string &decoded, bool &copied);
    Scan reference(const char *&p, const char *stop, bool soft, std::string &decoded, const char *&plain);
    Scan until(const char *&p, std::string_view close);
    Scan instruction(const char *&p);
    Scan comment(const char *&p);
    Scan cdata(const char *&p);
    Scan name(const char *&p, std::string_view &name);
    Scan spaces(const char *&p);
    Scan startTag(const char *&p);
    bool startTagInBuffer();
    Scan attribute(const char *&p, std::string_view element);
    //! True when the element just started already has \a attributeName; remembers it otherwise.
    bool repeated(std::string_view attributeName);
    Scan endTag(const char *&p);
    const char *end() const { return m_buffer.data() + m_end; }

    XmlUtf8Input m_input;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
    int64_t m_line = 1;
    //! Bytes consumed before the buffer's start, and where the current line starts, counted alike.
    int64_t m_base = 0;
    int64_t m_lineStart = 0;
    bool m_rootSeen = false;
    bool m_rootClosed = false;
    bool m_closeEmpty = false;
    //! The names of the open elements, one after another, and where each starts.
    std::string m_openNames;
    std::vector<size_t> m_openStarts;
    std::string_view m_name;
    std::string_view m_text;
    std::vector<Attribute> m_attributes;
    //! The names of m_attributes, once they are many.
    std::set<std::string_view> m_names;
    //! How far startTagInBuffer() has looked through a start tag the buffer did not hold whole, from its "<"; 0 for none.
    size_t m_tagLooked = 0;
    //! The quote of the value it stopped in, and where that value starts.
    char m_tagQuote = 0;
    size_t m_tagValue = 0;
    std::string m_decodedText;
    std::string m_declaration;
    //! Values with references, each in a string of its own that stays put while more are added.
    std::deque<std::string> m_decodedValues;
    QString m_reason;
    int64_t m_failedLine = 0;
    int64_t m_failedColumn = 0;
    bool m_failed = false;
};

} // namespace varo
