/*
 * Holds an INI file as a list of lines, each with its raw bytes and the kind, name and value
 * parse() read from them. Lookups use the parsed fields, while save() writes the raw bytes, so
 * untouched lines come out as they were loaded. New and changed lines are built as bytes and
 * parsed again, which keeps both sides in step. load() discards what the document held, so it
 * comes before lookups and edits. Where section or key names repeat, lookups take the first match.
 */
#include "inidocument.h"

#include "base/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace varo {

namespace {

// Blanks around a name and its case don't count: " Draw" and "draw" are the same name.
bool sameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// What GetPrivateProfileString hands back: trimmed, one pair of enclosing quotes dropped.
QString readValue(QStringView text)
{
    QStringView value = text.trimmed();
    // The size check keeps a lone quote, which is both first and last character, from being taken
    // for a pair. Only one layer goes: ""a"" becomes "a" with its inner quotes.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

QByteArray endingOf(const QByteArray &raw)
{
    if (raw.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    return raw.endsWith('\n') ? QByteArrayLiteral("\n") : QByteArray();
}

} // namespace

bool IniDocument::load(const QString &path)
{
    // Cleared before the file is looked at, so a missing file gives an empty document and not the
    // lines of an earlier load.
    m_lines.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Trail bytes of double-byte characters are never below 0x40, so "\n" is a line end.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The line keeps its "\n", and a last line without one runs to the end of the bytes:
        // "a\r\nb" splits into "a\r\n" and "b".
        end = end < 0 ? bytes.size() : end + 1;
        m_lines.append(parse(bytes.sliced(start, end - start)));
        start = end;
    }
    return true;
}

bool IniDocument::save(const QString &path) const
{
    // QSaveFile replaces the target only on commit(), so the early returns leave the old file in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const Line &line : m_lines) {
        if (file.write(line.raw) != line.raw.size())
            return false;
    }
    return file.commit();
}

// Blank lines, comments and lines that fit neither form keep the kind a new Line starts with, but
// their bytes are still saved. A "[name" without its "]" is such a line and starts no section.
IniDocument::Line IniDocument::parse(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const QString text = codepage::toUnicode(raw).trimmed();
    if (text.startsWith(u'[')) {
        // The last "]" closes the name, so "[a]b]" names the section "a]b"; text after it is
        // ignored.
        const qsizetype close = text.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = text.sliced(1, close - 1).trimmed();
        }
    } else if (!text.startsWith(u';')) {
        // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
        const qsizetype equals = text.indexOf(u'=');
        if (equals >= 0) {
            line.kind = Line::Entry;
            line.name = text.left(equals).trimmed();
            line.value = readValue(QStringView(text).sliced(equals + 1));
        }
    }
    return line;
}

IniDocument::Line IniDocument::makeLine(const QString &text) const
{
    // Parsing the encoded bytes instead of the text gives the line the name and value a later
    // load() would read.
    return parse(codepage::fromUnicode(text) + lineEnding());
}

QByteArray IniDocument::lineEnding() const
{
    // The first line decides the ending for new lines; an empty document, or a first line without
    // an ending, gets "\r\n".
    const QByteArray first = m_lines.isEmpty() ? QByteArray() : endingOf(m_lines.front().raw);
    return first.isEmpty() ? QByteArrayLiteral("\r\n") : first;
}

qsizetype IniDocument::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

// The index just past the section: that of the next header, or the number of lines for the last
// section.
qsizetype IniDocument::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype IniDocument::findEntry(qsizetype header, QStringView key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

void IniDocument::insertLine(qsizetype at, const QString &text)
{
    // A last line without its line ending gets one before anything follows it.
    if (at == m_lines.size() && at > 0 && !m_lines.back().raw.endsWith('\n'))
        m_lines.back().raw += lineEnding();
    m_lines.insert(at, makeLine(text));
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    const qsizetype entry = header < 0 ? -1 : findEntry(header, key);
    // No value means a missing section or key; a key with nothing after its "=" gives an empty
    // text instead.
    if (entry < 0)
        return std::nullopt;
    return m_lines[entry].value;
}

bool IniDocument::addSection(const QString &section)
{
    if (hasLineBreak(section))
        return false;
    if (!hasSection(section))
        insertLine(m_lines.size(), u'[' + section.trimmed() + u']');
    return true;
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    // Such names would read back as another key, a header or a comment. addSection() stands last
    // so that a refused key or value leaves no new section behind.
    if (hasLineBreak(name) || hasLineBreak(value) || name.contains(u'=') || name.startsWith(u'[')
        || name.startsWith(u';') || !addSection(section))
        return false;
    const qsizetype header = findSection(section);
    const qsizetype entry = findEntry(header, name);
    if (entry >= 0) {
        // The key keeps its spelling in the file; only its value changes.
        const QString text = m_lines[entry].name + u'=' + value;
        // The line keeps its own ending, even when that differs from the first line's or is
        // absent.
        m_lines[entry] = parse(codepage::fromUnicode(text) + endingOf(m_lines[entry].raw));
        return true;
    }
    // A new key goes right after the section's last entry, so blank lines and comments that close
    // the section stay below it. With no entry yet it goes directly under the header.
    qsizetype at = header + 1;
    for (qsizetype i = header + 1; i < sectionEnd(header); ++i) {
        if (m_lines[i].kind == Line::Entry)
            at = i + 1;
    }
    insertLine(at, name + u'=' + value);
    return true;
}

bool IniDocument::removeKey(QStringView section, QStringView key)
{
    const qsizetype header = findSection(section);
    const qsizetype entry = header < 0 ? -1 : findEntry(header, key);
    if (entry < 0)
        return false;
    // Only the first match goes; a repeated key further down stays and is what value() finds from
    // then on.
    m_lines.removeAt(entry);
    return true;
}

bool IniDocument::removeSection(QStringView section)
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return false;
    // The comments and blank lines up to the next header go with the section.
    m_lines.remove(header, sectionEnd(header) - header);
    return true;
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Section)
            names.append(line.name);
    }
    return names;
}

// Lists repeated keys each time they occur, in file order, though value() sees just the first. A
// missing section and one without entries both give an empty list.
QList<std::pair<QString, QString>> IniDocument::entries(QStringView section) const
{
    QList<std::pair<QString, QString>> result;
    const qsizetype header = findSection(section);
    if (header < 0)
        return result;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry)
            result.append({m_lines[i].name, m_lines[i].value});
    }
    return result;
}

} // namespace varo
