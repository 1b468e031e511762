#include "xml/xmlscanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace varo {

namespace {

constexpr size_t pieceBytes = 1 << 20;
//! A text without markup this long is given before its end is in the buffer.
constexpr ptrdiff_t textPiece = 1 << 16;
//! The longest reference the predefined and numeric ones need, "&#x10FFFF;" and some leading zeros.
constexpr ptrdiff_t longestReference = 40;

//! The longest text textRun() takes in one look.
constexpr ptrdiff_t shortText = 256;

// What one construct may hold, so that a document of any content is read in bounded memory: an attribute value
// as long as the longest text the plan store keeps (65,535 characters of up to four bytes) and more, a name, and
// a whole tag, comment, instruction or CDATA section.
constexpr ptrdiff_t longestValue = 1 << 20;
constexpr ptrdiff_t longestName = 1 << 12;
constexpr size_t longestMarkup = 1 << 24;
//! Attributes of one element beyond this many are checked for repeats by a set, not one by one.
constexpr size_t fewAttributes = 16;

// Printable ASCII but for the three that need a look: nearly every byte of a document.
constexpr auto plainByte = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '&' && c != '<' && c != ']';
    return plain;
}();

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr bool isNameStart(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

/*!
 * The character whose UTF-8 sequence starts at \a p: its length, 0 when the
 * sequence is malformed (overlong, a surrogate, beyond U+10FFFF), -1 when
 * it runs past \a end.
 */
int utf8At(const char *p, const char *end, char32_t &c)
{
    const auto byte = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return -1;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(std::string &to, char32_t c)
{
    if (c < 0x80) {
        to += char(c);
    } else if (c < 0x800) {
        to += char(0xC0 | (c >> 6));
        to += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        to += char(0xE0 | (c >> 12));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    } else {
        to += char(0xF0 | (c >> 18));
        to += char(0x80 | ((c >> 12) & 0x3F));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    }
}

QString quoted(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(std::min<size_t>(text.size(), 40)));
}

} // namespace

XmlScanner::XmlScanner(XmlUtf8Input input) : m_input(std::move(input)), m_buffer(pieceBytes) {}

XmlScanner::Event XmlScanner::fail(const QString &reason, const char *at)
{
    if (m_failed)
        return Failed;
    m_failed = true;
    m_reason = reason;
    const char *from = m_buffer.data() + m_pos;
    at = std::clamp(at, from, end());
    int64_t line = m_line;
    int64_t lineStart = m_lineStart;
    for (const char *p = from; p < at; ++p)
        if (*p == '\n') {
            ++line;
            lineStart = m_base + (p + 1 - m_buffer.data());
        }
    m_failedLine = line;
    m_failedColumn = m_base + (at - m_buffer.data()) - lineStart + 1;
    return Failed;
}

bool XmlScanner::fill()
{
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_base += int64_t(m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_end >= longestMarkup) {
        fail(QStringLiteral("一个标记长于 %1 字节").arg(longestMarkup), m_buffer.data());
        return false;
    }
    // A construct as long as the buffer doubles it, so that reading it again costs no more than reading it once.
    if (m_buffer.size() - m_end < m_buffer.size() / 2)
        m_buffer.resize(m_buffer.size() * 2);
    const qsizetype read = m_input.read(m_buffer.data() + m_end, qsizetype(m_buffer.size() - m_end));
    if (read < 0) {
        fail(m_input.error(), end());
        return false;
    }
    m_atEnd = read == 0;
    m_end += size_t(read);
    return true;
}

void XmlScanner::consume(const char *to)
{
    const char *p = m_buffer.data() + m_pos;
    while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(to - p))))) {
        ++m_line;
        m_lineStart = m_base + (++p - m_buffer.data());
    }
    m_pos = size_t(to - m_buffer.data());
}

XmlScanner::Event XmlScanner::next()
{
    if (m_failed)
        return Failed;
    if (m_closeEmpty) {
        m_closeEmpty = false;
        m_openNames.resize(m_openStarts.back());
        m_openStarts.pop_back();
        m_rootClosed = m_openStarts.empty();
        return EndElement;
    }
    for (;;) {
        if (m_pos == m_end) {
            if (m_atEnd)
                return atEnd();
            if (!fill())
                return Failed;
            continue;
        }
        const std::optional<Event> event = m_buffer[m_pos] == '<' ? markup() : textRun();
        if (m_failed)
            return Failed;
        if (event)
            return *event;
    }
}

XmlScanner::Event XmlScanner::atEnd()
{
    const char *at = end();
    if (!m_rootSeen)
        return fail(QStringLiteral("文档没有根元素"), at);
    if (!m_openStarts.empty())
        return fail(QStringLiteral("文档在元素 %1 结束之前就完了")
                        .arg(QString::fromUtf8(m_openNames.data() + m_openStarts.back(),
                                               qsizetype(m_openNames.size() - m_openStarts.back()))),
                    at);
    return End;
}

std::optional<XmlScanner::Event> XmlScanner::textRun()
{
    const char *from = m_buffer.data() + m_pos;
    // A short text of printable ASCII before the next tag, as nearly every text of a document is (its
    // values, and the line ends and indents that lay it out), is taken in one look; any other, as below.
    if (m_rootSeen && !m_rootClosed) {
        const char *const stop = std::min(end(), from + shortText);
        int64_t line = m_line;
        int64_t lineStart = m_lineStart;
        const char *p = from;
        for (; p < stop; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '\n') {
                ++line;
                lineStart = m_base + (p + 1 - m_buffer.data());
            } else if (!plainByte[c] && c != '\t') {
                break;
            }
        }
        if (p < stop && *p == '<') {
            m_text = std::string_view(from, size_t(p - from));
            m_line = line;
            m_lineStart = lineStart;
            m_pos = size_t(p - m_buffer.data());
            return Text;
        }
    }
    const auto *lt = static_cast<const char *>(std::memchr(from, '<', size_t(end() - from)));
    const bool whole = lt || m_atEnd;
    if (!whole && end() - from < textPiece) {
        fill();
        return std::nullopt;
    }
    const char *p = from;
    bool copied = false;
    m_decodedText.clear();
    if (characters(p, lt ? lt : end(), whole ? Mode::Text : Mode::TextPiece, m_decodedText, copied) == Scan::Failed)
        return std::nullopt;
    if (p == from) {
        fill();
        return std::nullopt;
    }
    if (!m_rootSeen || m_rootClosed) {
        if (const char *word = std::find_if_not(from, p, isSpace); word != p)
            fail(QStringLiteral("根元素之外不能有文字"), word);
        else
            consume(p);
        return std::nullopt;
    }
    m_text = copied ? std::string_view(m_decodedText) : std::string_view(from, size_t(p - from));
    consume(p);
    return Text;
}

XmlScanner::Scan XmlScanner::characters(const char *&cursor, const char *stop, Mode mode, std::string &decoded,
                                        bool &copied)
{
    const char *p = cursor;
    const bool soft = mode == Mode::TextPiece;
    const bool text = mode == Mode::Text || soft;
    const bool attribute = mode == Mode::Attribute;
    const char *plain = p;
    const auto replace = [&](const char *from, std::string_view by, const char *resume) {
        decoded.append(plain, size_t(from - plain));
        decoded.append(by);
        copied = true;
        plain = resume;
    };
    while (p < stop) {
        const auto c = static_cast<unsigned char>(*p);
        if (plainByte[c]) {
            ++p;
            continue;
        }
        if (c == '\n' || c == '\t') {
            if (attribute)
                replace(p, " ", p + 1);
            ++p;
        } else if (c == '\r') {
            if (p + 1 == stop && soft)
                break;
            const bool pair = p + 1 < stop && p[1] == '\n';
            replace(p, attribute ? " " : "\n", p + (pair ? 2 : 1));
            p += pair ? 2 : 1;
        } else if (c == '&' && (text || attribute)) {
            const char *at = p;
            const Scan scan = reference(p, stop, soft, decoded, plain);
            if (scan == Scan::More) {
                p = at;
                break;
            }
            if (scan == Scan::Failed)
                return scan;
            copied = true;
        } else if (c == '<' && attribute) {
            fail(QStringLiteral("属性值中不能有 <"), p);
            return Scan::Failed;
        } else if (c == ']' && text) {
            if (stop - p < 3 && soft)
                break;
            if (stop - p >= 3 && p[1] == ']' && p[2] == '>') {
                fail(QStringLiteral("文字中不能有 ]]>"), p);
                return Scan::Failed;
            }
            ++p;
        } else if (c < 0x80) {
            if (c < 0x20) {
                fail(QStringLiteral("XML 不允许的字符 U+%1").arg(int(c), 4, 16, QLatin1Char('0')), p);
                return Scan::Failed;
            }
            ++p;
        } else {
            char32_t wide = 0;
            const int length = utf8At(p, stop, wide);
            if (length < 0 && soft)
                break;
            if (length <= 0) {
                fail(QStringLiteral("UTF-8 编码有误"), p);
                return Scan::Failed;
            }
            if (!isXmlChar(wide)) {
                fail(QStringLiteral("XML 不允许的字符 U+%1").arg(uint(wide), 4, 16, QLatin1Char('0')), p);
                return Scan::Failed;
            }
            p += length;
        }
    }
    if (copied)
        decoded.append(plain, size_t(p - plain));
    cursor = p;
    return Scan::Done;
}

XmlScanner::Scan XmlScanner::reference(const char *&p, const char *stop, bool soft, std::string &decoded,
                                       const char *&plain)
{
    const char *const amp = p;
    const auto *semicolon =
        static_cast<const char *>(std::memchr(amp, ';', size_t(std::min(stop - amp, longestReference))));
    if (!semicolon) {
        if (soft && stop - amp < longestReference)
            return Scan::More;
        fail(QStringLiteral("实体引用没有以分号结束"), amp);
        return Scan::Failed;
    }
    const std::string_view name(amp + 1, size_t(semicolon - amp - 1));
    char32_t c = 0;
    if (!name.empty() && name[0] == '#') {
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        bool good = !digits.empty();
        for (const char d : digits) {
            const int value = d >= '0' && d <= '9' ? d - '0'
                : hex && d >= 'a' && d <= 'f'      ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F'      ? d - 'A' + 10
                                                   : -1;
            good = good && value >= 0 && c <= 0x10FFFF;
            c = good ? c * (hex ? 16 : 10) + char32_t(value) : c;
        }
        if (!good || !isXmlChar(c)) {
            fail(QStringLiteral("字符引用 &%1; 不是 XML 允许的字符").arg(quoted(name)), amp);
            return Scan::Failed;
        }
    } else {
        static constexpr std::pair<std::string_view, char> predefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        const auto *known = std::find_if(std::begin(predefined), std::end(predefined),
                                         [name](const auto &entity) { return entity.first == name; });
        if (known == std::end(predefined)) {
            fail(QStringLiteral("不接受实体引用: ") + quoted(name), amp);
            return Scan::Failed;
        }
        c = char32_t(known->second);
    }
    decoded.append(plain, size_t(amp - plain));
    appendUtf8(decoded, c);
    p = semicolon + 1;
    plain = p;
    return Scan::Done;
}

std::optional<XmlScanner::Event> XmlScanner::markup()
{
    const char *p = m_buffer.data() + m_pos;
    const std::string_view head(p, size_t(std::min<ptrdiff_t>(end() - p, 9)));
    const bool tag = head.size() >= 2 && head[1] != '?' && head[1] != '!';
    Scan scan = Scan::Done;
    std::optional<Event> event;
    if (!tag && head.size() < 9 && !m_atEnd) {
        scan = Scan::More;
    } else if (tag && head[1] == '/') {
        scan = endTag(p);
        event = EndElement;
    } else if (tag) {
        // A start tag the buffer did not hold whole is read again only once its end is in, so that it is read
        // at most twice, however many pieces it comes in.
        scan = m_tagLooked > 0 && !startTagInBuffer() ? Scan::More : startTag(p);
        if (scan != Scan::More)
            m_tagLooked = 0;
        else if (m_tagLooked == 0)
            m_tagLooked = 1;
        event = StartElement;
    } else if (head.substr(0, 2) == "<?") {
        scan = instruction(p);
    } else if (head.substr(0, 4) == "<!--") {
        scan = comment(p);
    } else if (head == "<![CDATA[") {
        scan = cdata(p);
        event = Text;
    } else if (head == "<!DOCTYPE") {
        fail(QStringLiteral("不接受文档类型定义（DOCTYPE）"), p);
        return std::nullopt;
    } else {
        fail(QStringLiteral("不认识的标记"), p);
        return std::nullopt;
    }
    if (scan == Scan::Failed)
        return std::nullopt;
    if (scan == Scan::More) {
        if (m_atEnd)
            fail(QStringLiteral("文档在标记当中就完了"), m_buffer.data() + m_pos);
        else
            fill();
        return std::nullopt;
    }
    // A tag that is its name alone, as nearly every tag is, holds no line end to count.
    const size_t bare = m_name.size() + (event == StartElement && !m_closeEmpty ? 2 : 3);
    if (tag && size_t(p - (m_buffer.data() + m_pos)) == bare)
        m_pos = size_t(p - m_buffer.data());
    else
        consume(p);
    return event;
}

XmlScanner::Scan XmlScanner::until(const char *&p, std::string_view close)
{
    const std::string_view rest(p, size_t(end() - p));
    const size_t at = rest.find(close);
    if (at == std::string_view::npos)
        return Scan::More;
    const char *stop = p + at;
    bool copied = false;
    if (characters(p, stop, Mode::Raw, m_decodedText, copied) == Scan::Failed)
        return Scan::Failed;
    p = stop + close.size();
    return Scan::Done;
}

XmlScanner::Scan XmlScanner::instruction(const char *&p)
{
    const char *const start = p;
    p += 2;
    std::string_view target;
    if (const Scan scan = name(p, target); scan != Scan::Done)
        return scan;
    const bool declaration = target == "xml";
    if (!declaration && target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm'
        && (target[2] | 0x20) == 'l') {
        fail(QStringLiteral("处理指令不能叫 %1").arg(quoted(target)), start);
        return Scan::Failed;
    }
    if (declaration && (m_base > 0 || start != m_buffer.data())) {
        fail(QStringLiteral("XML 声明只能在文档开头"), start);
        return Scan::Failed;
    }
    if (p < end() && !isSpace(*p) && *p != '?') {
        fail(QStringLiteral("处理指令的名称有误"), p);
        return Scan::Failed;
    }
    const char *const data = p;
    m_decodedText.clear();
    const Scan scan = until(p, "?>");
    if (scan == Scan::Done && declaration
        && std::string_view(data, size_t(p - data)).find("version") == std::string_view::npos) {
        fail(QStringLiteral("XML 声明缺少版本"), start);
        return Scan::Failed;
    }
    if (scan == Scan::Done && declaration)
        m_declaration.assign(data, size_t(p - 2 - data));
    return scan;
}

XmlScanner::Scan XmlScanner::comment(const char *&p)
{
    p += 4;
    m_decodedText.clear();
    const Scan scan = until(p, "--");
    if (scan != Scan::Done)
        return scan;
    if (p == end())
        return Scan::More;
    if (*p != '>') {
        fail(QStringLiteral("注释中不能有 --"), p - 2);
        return Scan::Failed;
    }
    ++p;
    return Scan::Done;
}

XmlScanner::Scan XmlScanner::cdata(const char *&p)
{
    if (!m_rootSeen || m_rootClosed) {
        fail(QStringLiteral("根元素之外不能有 CDATA"), p);
        return Scan::Failed;
    }
    p += 9;
    const char *const from = p;
    const std::string_view rest(p, size_t(end() - p));
    const size_t at = rest.find("]]>");
    if (at == std::string_view::npos)
        return Scan::More;
    bool copied = false;
    m_decodedText.clear();
    if (characters(p, from + at, Mode::Raw, m_decodedText, copied) == Scan::Failed)
        return Scan::Failed;
    m_text = copied ? std::string_view(m_decodedText) : std::string_view(from, at);
    p = from + at + 3;
    return Scan::Done;
}

XmlScanner::Scan XmlScanner::name(const char *&p, std::string_view &name)
{
    const char *const start = p;
    // ASCII names, nearly all of them, without decoding.
    static constexpr auto asciiName = [] {
        std::array<uint8_t, 128> kinds {}; // 1: may start a name, 2: may only continue one
        for (int c = 0; c < 128; ++c)
            kinds[size_t(c)] = isNameStart(char32_t(c)) ? 1 : isNameChar(char32_t(c)) ? 2 : 0;
        return kinds;
    }();
    const char *const stop = end();
    while (p < stop) {
        if (const auto byte = static_cast<unsigned char>(*p); byte < 0x80) {
            const uint8_t kind = asciiName[byte];
            if (kind == 0 || (p == start && kind != 1))
                break;
            ++p;
            continue;
        }
        char32_t c = 0;
        const int length = utf8At(p, stop, c);
        if (length < 0)
            return Scan::More;
        if (length == 0 || !(p == start ? isNameStart(c) : isNameChar(c)))
            break;
        p += length;
    }
    if (p - start > longestName) {
        fail(QStringLiteral("名称长于 %1 字节").arg(longestName), start);
        return Scan::Failed;
    }
    if (p == stop)
        return Scan::More;
    if (p == start) {
        fail(QStringLiteral("这里应当是一个名称"), p);
        return Scan::Failed;
    }
    name = std::string_view(start, size_t(p - start));
    return Scan::Done;
}

XmlScanner::Scan XmlScanner::spaces(const char *&p)
{
    while (p < end() && isSpace(*p))
        ++p;
    return p == end() ? Scan::More : Scan::Done;
}

XmlScanner::Scan XmlScanner::startTag(const char *&p)
{
    if (m_rootClosed) {
        fail(QStringLiteral("根元素之后不能再有元素"), p);
        return Scan::Failed;
    }
    ++p;
    std::string_view element;
    if (const Scan scan = name(p, element); scan != Scan::Done)
        return scan;
    m_attributes.clear();
    if (!m_decodedValues.empty())
        m_decodedValues.clear();
    for (;;) {
        const char *const before = p;
        if (spaces(p) == Scan::More)
            return Scan::More;
        if (*p == '>' || *p == '/')
            break;
        if (p == before) {
            fail(QStringLiteral("属性之前应当有空格"), p);
            return Scan::Failed;
        }
        if (const Scan scan = attribute(p, element); scan != Scan::Done)
            return scan;
    }
    if (*p == '/') {
        if (end() - p < 2)
            return Scan::More;
        if (p[1] != '>') {
            fail(QStringLiteral("元素 %1 的开始标记有误").arg(quoted(element)), p);
            return Scan::Failed;
        }
        m_closeEmpty = true;
        ++p;
    }
    ++p;
    m_rootSeen = true;
    m_name = element;
    m_openStarts.push_back(m_openNames.size());
    m_openNames.append(element);
    return Scan::Done;
}

/*!
 * Whether the start tag at the buffer's start ends within it, or has a
 * value too long to hold (for startTag() to refuse), or the document ends:
 * it looks on from where it stopped last time, past quoted values.
 */
bool XmlScanner::startTagInBuffer()
{
    const char *const tag = m_buffer.data() + m_pos;
    const char *p = tag + m_tagLooked;
    while (p < end()) {
        if (m_tagQuote == 0) {
            if (*p == '>')
                break;
            if (*p == '"' || *p == '\'') {
                m_tagQuote = *p;
                m_tagValue = size_t(p + 1 - tag);
            }
            ++p;
            continue;
        }
        const auto *close = static_cast<const char *>(std::memchr(p, m_tagQuote, size_t(end() - p)));
        if (!close) {
            p = end();
            break;
        }
        m_tagQuote = 0;
        p = close + 1;
    }
    m_tagLooked = size_t(p - tag);
    const bool valueTooLong = m_tagQuote != 0 && end() - (tag + m_tagValue) > longestValue;
    if (p < end() || valueTooLong || m_atEnd) {
        m_tagQuote = 0;
        return true;
    }
    return false;
}

XmlScanner::Scan XmlScanner::attribute(const char *&p, std::string_view element)
{
    std::string_view attributeName;
    if (const Scan scan = name(p, attributeName); scan != Scan::Done)
        return scan;
    if (spaces(p) == Scan::More)
        return Scan::More;
    if (*p != '=') {
        fail(QStringLiteral("属性 %1 缺少 =").arg(quoted(attributeName)), p);
        return Scan::Failed;
    }
    ++p;
    if (spaces(p) == Scan::More)
        return Scan::More;
    const char quote = *p;
    if (quote != '"' && quote != '\'') {
        fail(QStringLiteral("属性 %1 的值应当在引号中").arg(quoted(attributeName)), p);
        return Scan::Failed;
    }
    const char *const from = ++p;
    const auto *close = static_cast<const char *>(
        std::memchr(from, quote, size_t(std::min(end() - from, longestValue + 1))));
    if (!close && end() - from > longestValue) {
        fail(QStringLiteral("元素 %1 的属性 %2 的值长于 %3 字节")
                 .arg(quoted(element), quoted(attributeName))
                 .arg(longestValue),
             from);
        return Scan::Failed;
    }
    if (!close)
        return Scan::More;
    if (repeated(attributeName)) {
        fail(QStringLiteral("属性 %1 给了两次").arg(quoted(attributeName)), from);
        return Scan::Failed;
    }
    std::string &decoded = m_decodedValues.emplace_back();
    bool copied = false;
    if (characters(p, close, Mode::Attribute, decoded, copied) == Scan::Failed)
        return Scan::Failed;
    m_attributes.push_back({attributeName, copied ? std::string_view(decoded) : std::string_view(from, size_t(close - from))});
    p = close + 1;
    return Scan::Done;
}

bool XmlScanner::repeated(std::string_view attributeName)
{
    // A few are compared one by one, as nearly every element has. Many are kept in an ordered set of their own
    // element's, begun anew when an element reaches that many: a few comparisons for each whatever the names,
    // where a table of a fixed hash lets names chosen to collide make each look cost as many as there are.
    const size_t count = m_attributes.size();
    if (count < fewAttributes)
        return std::any_of(m_attributes.begin(), m_attributes.end(),
                           [attributeName](const Attribute &given) { return given.name == attributeName; });
    if (count == fewAttributes) {
        m_names.clear();
        for (const Attribute &given : m_attributes)
            m_names.insert(given.name);
    }
    return !m_names.insert(attributeName).second;
}

XmlScanner::Scan XmlScanner::endTag(const char *&p)
{
    const char *const start = p;
    p += 2;
    const std::string_view open = m_openStarts.empty()
        ? std::string_view()
        : std::string_view(m_openNames).substr(m_openStarts.back());
    std::string_view element;
    if (!open.empty() && size_t(end() - p) > open.size() && std::memcmp(p, open.data(), open.size()) == 0
        && p[open.size()] == '>') {
        // The end tag as a writer writes it: the open element's name and ">".
        element = std::string_view(p, open.size());
        p += open.size() + 1;
    } else {
        if (const Scan scan = name(p, element); scan != Scan::Done)
            return scan;
        if (spaces(p) == Scan::More)
            return Scan::More;
        if (*p != '>') {
            fail(QStringLiteral("元素 %1 的结束标记有误").arg(quoted(element)), p);
            return Scan::Failed;
        }
        ++p;
    }
    if (open != element) {
        fail(QStringLiteral("结束标记 %1 与开始标记 %2 不配对").arg(quoted(element), quoted(open)), start);
        return Scan::Failed;
    }
    m_name = element;
    m_openNames.resize(m_openStarts.back());
    m_openStarts.pop_back();
    m_rootClosed = m_openStarts.empty();
    return Scan::Done;
}

} // namespace varo
