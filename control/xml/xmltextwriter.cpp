/*
 * Turns calls for elements, attributes and texts into escaped UTF-8 in one fixed chunk, which goes
 * to the device when the next piece does not fit. Output asks room() for space, is written there,
 * and is kept by storing its end in m_at. A start tag stays unclosed until content or endElement()
 * arrives, which decides between ">" and "/>"; attributes belong in that gap. The number of open
 * elements gives the indent, and m_mixedFrom turns line breaks off. A refused write is kept in
 * m_failed, so the caller must end with finish() to send the rest and learn the outcome.
 */
#include "xml/xmltextwriter.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace varo {

namespace {

constexpr size_t ChunkSize = size_t(1) << 20;
//! The most bytes one UTF-16 unit becomes: "&quot;".
constexpr size_t MostPerUnit = 6;
//! Levels deeper than this are indented no further, so that indenting never grows with the square of the depth.
constexpr size_t DeepestIndent = 32;

char *putBytes(char *out, std::string_view bytes)
{
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (bytes.empty())
        return out;
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Expects a code point that is no surrogate and room for four bytes. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
char *putUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

//! The escape of an ASCII character written in \a place; empty when it stands as it is.
std::string_view escapeOf(char16_t c, XmlTextWriter::Place place)
{
    if (place == XmlTextWriter::Place::Instruction)
        return {};
    const bool inAttribute = place == XmlTextWriter::Place::Attribute;
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    // Escaping this keeps "]]>" out of texts, where XML forbids it.
    case u'>': return "&gt;";
    // A reader turns a raw carriage return into a line feed, so texts need this escape too; raw
    // line feeds and tabs are changed only in attribute values, where they become blanks.
    case u'\r': return "&#13;";
    case u'"': return inAttribute ? "&quot;" : std::string_view();
    case u'\n': return inAttribute ? "&#10;" : std::string_view();
    case u'\t': return inAttribute ? "&#9;" : std::string_view();
    default: return {};
    }
}

bool isControl(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

} // namespace

XmlTextWriter::XmlTextWriter(QIODevice &device)
    : m_device(device), m_chunk(new char[ChunkSize]), m_at(m_chunk.get()), m_end(m_chunk.get() + ChunkSize)
{
}

XmlTextWriter::~XmlTextWriter() = default;

void XmlTextWriter::flush()
{
    const qint64 used = m_at - m_chunk.get();
    // A short write counts as a failure. After one, nothing more is sent, but the chunk is still
    // emptied below, so callers can go on writing without checking each call.
    if (used > 0 && !m_failed && m_device.write(m_chunk.get(), used) != used)
        m_failed = true;
    m_at = m_chunk.get();
}

bool XmlTextWriter::finish()
{
    flush();
    return !m_failed;
}

std::string_view XmlTextWriter::indent() const
{
    static const std::string blanks(2 * DeepestIndent, ' ');
    // Three open elements give 6 blanks, forty give 64. The view points into the static string, so
    // it stays valid while the chunk is flushed.
    return lineBreaks() ? std::string_view(blanks).substr(0, 2 * std::min(m_open.size(), DeepestIndent)) : std::string_view();
}

void XmlTextWriter::putTag(std::string_view before, const XmlTag &tag, std::string_view after)
{
    const std::string_view name(tag.utf8.constData(), size_t(tag.utf8.size()));
    const size_t size = before.size() + name.size() + after.size();
    // room() can offer one chunk at most, so a longer tag goes out through put(), which cuts it
    // into pieces.
    if (size > ChunkSize) {
        put(before);
        put(name);
        put(after);
        return;
    }
    m_at = putBytes(putBytes(putBytes(room(size), before), name), after);
}

void XmlTextWriter::put(std::string_view bytes)
{
    while (!bytes.empty()) {
        const size_t piece = std::min(bytes.size(), ChunkSize);
        m_at = putBytes(room(piece), bytes.substr(0, piece));
        bytes.remove_prefix(piece);
    }
}

void XmlTextWriter::putEscaped(QStringView text, Place place)
{
    // 1048576 / 6 - 1 = 174761 units, at most 1048566 bytes once escaped, so a whole slice fits
    // one chunk and the loop below needs no check per character.
    constexpr qsizetype Slice = qsizetype(ChunkSize / MostPerUnit) - 1;
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    while (at < end) {
        // A slice never ends between the two halves of a pair.
        const char16_t *sliceEnd = end - at > Slice ? at + Slice : end;
        // The high half is left to begin the next slice. A slice cut here is far longer than one
        // unit, so the loop still advances.
        if (sliceEnd < end && QChar::isHighSurrogate(sliceEnd[-1]))
            --sliceEnd;
        char *out = room(size_t(sliceEnd - at) * MostPerUnit);
        for (; at < sliceEnd; ++at) {
            const char16_t c = *at;
            if (c < 0x80) {
                const std::string_view escape = escapeOf(c, place);
                if (!escape.empty())
                    out = putBytes(out, escape);
                else
                    out = putUtf8(out, isControl(c) ? 0xFFFD : c);
            } else if (QChar::isHighSurrogate(c) && at + 1 < end && QChar::isLowSurrogate(at[1])) {
                out = putUtf8(out, QChar::surrogateToUcs4(c, at[1]));
                // The pair used two units; the loop's own step passes over the first, this one
                // over the second.
                ++at;
            } else if (QChar::isSurrogate(c) || c >= 0xFFFE) {
                // Besides lone surrogates this catches U+FFFE and U+FFFF, which XML does not allow
                // either.
                out = putUtf8(out, 0xFFFD);
            } else {
                out = putUtf8(out, c);
            }
        }
        m_at = out;
    }
}

void XmlTextWriter::closeStartTag()
{
    if (!m_startTagOpen)
        return;
    m_startTagOpen = false;
    put(lineBreaks() ? ">\n" : ">");
}

void XmlTextWriter::textElement(const XmlTag &tag, QStringView text)
{
    if (text.isEmpty()) {
        asciiElement(tag, {});
        return;
    }
    closeStartTag();
    put(indent());
    putTag("<", tag, ">");
    putEscaped(text, Place::Text);
    putTag("</", tag, lineBreaks() ? ">\n" : ">");
}

// The whole line is reserved and written at once: numbers and dates are most of a plan's elements.
void XmlTextWriter::asciiElement(const XmlTag &tag, std::string_view text)
{
    closeStartTag();
    const std::string_view blanks = indent();
    const std::string_view name(tag.utf8.constData(), size_t(tag.utf8.size()));
    // The 6 are "<", ">", "</", ">" and the line break. With two blanks, the name "Id" and the
    // text "42" that is 2 + 4 + 2 + 6 = 14 bytes. An empty text needs less.
    const size_t size = blanks.size() + 2 * name.size() + text.size() + 6;
    if (size > ChunkSize) {
        put(blanks);
        putTag("<", tag, text.empty() ? "/>" : ">");
        if (!text.empty()) {
            put(text);
            putTag("</", tag, ">");
        }
        if (lineBreaks())
            put("\n");
        return;
    }
    char *out = putBytes(room(size), blanks);
    *out++ = '<';
    out = putBytes(out, name);
    if (text.empty()) {
        out = putBytes(out, "/>");
    } else {
        *out++ = '>';
        out = putBytes(putBytes(out, text), "</");
        out = putBytes(out, name);
        *out++ = '>';
    }
    if (lineBreaks())
        *out++ = '\n';
    m_at = out;
}

void XmlTextWriter::processingInstruction(const XmlTag &target, QStringView data)
{
    closeStartTag();
    put(indent());
    putTag("<?", target, data.isEmpty() ? "" : " ");
    putEscaped(data, Place::Instruction);
    put(lineBreaks() ? "?>\n" : "?>");
}

void XmlTextWriter::startElement(const XmlTag &tag)
{
    closeStartTag();
    // The indent is taken before the element joins m_open, so it stands at its parent's depth plus
    // one level for the parent itself.
    put(indent());
    putTag("<", tag, {});
    m_open.push_back(&tag);
    m_startTagOpen = true;
}

void XmlTextWriter::startMixedElement(const XmlTag &tag)
{
    startElement(tag);
    // Set after startElement(), so the element's own line is still indented. A mixed element
    // inside another leaves the outer depth in place, since that is where line breaks resume.
    if (m_mixedFrom < 0)
        m_mixedFrom = depth();
}

void XmlTextWriter::characters(QStringView text)
{
    closeStartTag();
    putEscaped(text, Place::Text);
}

void XmlTextWriter::attribute(const XmlTag &name, QStringView value)
{
    // The start tag must still be open here, so closeStartTag() is not called.
    putTag(" ", name, "=\"");
    putEscaped(value, Place::Attribute);
    put("\"");
}

void XmlTextWriter::endElement()
{
    const XmlTag &tag = *m_open.back();
    const bool empty = m_startTagOpen;
    m_startTagOpen = false;
    m_open.pop_back();
    if (empty) {
        put("/>");
    } else {
        // The element is already off m_open, so the end tag lines up with its start tag.
        put(indent());
        putTag("</", tag, ">");
    }
    // A mixed element opened at depth 3 ends with depth 2, and 3 > 2 turns line breaks on again
    // before the one below; a child ending inside it leaves depth 3 and changes nothing.
    if (m_mixedFrom > depth())
        m_mixedFrom = -1;
    if (lineBreaks())
        put("\n");
}

} // namespace varo
