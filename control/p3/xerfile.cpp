/*
 * Turns the bytes of an XER file into tables in one pass over the lines. decode() makes the text,
 * and parse() moves it into the file before cutting it into lines, since the tables keep their
 * rows as views of that text. The current table carries the state: %T opens it, %F names its
 * fields, %R adds rows, and a line out of that order is refused with its number.
 */
#include "p3/xerfile.h"

#include "base/codepage.h"
#include "base/vberror.h"

#include <QStringDecoder>
#include <QStringTokenizer>

namespace varo {

namespace {

[[noreturn]] void refuse(qsizetype line, const QString &reason)
{
    throw VbError(VbError::InvalidArgument, QStringLiteral("XER 文件第 %1 行%2").arg(QString::number(line), reason));
}

//! The line's kind ("%T", "ERMHDR", ...) and what follows its first tab.
std::pair<QStringView, QStringView> splitKind(QStringView line)
{
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? std::pair {line, QStringView()} : std::pair {line.first(tab), line.sliced(tab + 1)};
}

} // namespace

QString XerFile::decode(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Assigning to a QString runs the conversion, so hasError() has its answer only afterwards.
    // Being stateless, the decoder counts a sequence cut off at the end as an error.
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? codepage::toUnicode(bytes) : text;
}

XerFile XerFile::parse(QString text, QStringView lastTable)
{
    XerFile file;
    file.m_text = std::move(text);
    XerTable *current = nullptr;
    qsizetype number = 0;
    for (QStringView line : QStringTokenizer(file.m_text, u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const auto [kind, rest] = splitKind(line);
        if (number == 1) {
            if (kind != u"ERMHDR")
                refuse(number, QStringLiteral("不是 XER 文件的开头"));
            continue;
        }
        if (line.isEmpty())
            continue;
        if (kind == u"%E" || (kind == u"%T" && current && current->name() == lastTable))
            return file;
        if (kind == u"%T") {
            if (rest.isEmpty() || file.table(rest))
                refuse(number, QStringLiteral("的表名“%1”无效或重复").arg(rest));
            // The size before the table is added is its index: 0 for the first.
            file.m_places.insert(rest.toString(), file.m_tables.size());
            // Growing the vector may move the tables, so current is set anew here.
            current = &file.m_tables.emplace_back(rest.toString());
        } else if (kind == u"%F" && current && current->fields().isEmpty()) {
            current->setFields(rest.toString().split(u'\t'));
        } else if (kind == u"%R" && current && !current->fields().isEmpty()) {
            if (!current->addRow(rest))
                refuse(number, QStringLiteral("的格子比表 %1 的字段多").arg(current->name()));
        } else {
            refuse(number, QStringLiteral("不能识别：%1").arg(kind));
        }
    }
    // Without %E, reaching the end is accepted only when the wanted table was the last.
    if (!lastTable.isEmpty() && current && current->name() == lastTable)
        return file;
    refuse(number, QStringLiteral("之后缺少结束标记 %E，文件不完整"));
}

const XerTable *XerFile::table(QStringView name) const
{
    const auto found = m_places.constFind(name.toString());
    return found == m_places.cend() ? nullptr : &m_tables[*found];
}

} // namespace varo
