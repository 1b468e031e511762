#include "interchange/xmlskipped.h"

#include "interchange/xmlfieldrange.h"

#include <QStringList>
#include <algorithm>

namespace varo {

void XmlSkipped::add(int64_t line, QStringView element, const QString &what)
{
    const QString where = line > 0 ? QStringLiteral("第 %1 行，").arg(line) : QString();
    m_entries.push_back({line, where + QStringLiteral("元素 %1 ").arg(element) + what});
}

namespace {

//! \a value as a message shows it: at most 40 characters.
QString shown(QStringView value)
{
    constexpr qsizetype most = 40;
    return value.size() > most ? value.left(most).toString() + QStringLiteral("…") : value.toString();
}

} // namespace

void XmlSkipped::value(int64_t line, QStringView element, QStringView value)
{
    add(line, element, QStringLiteral("的值“%1”无效").arg(shown(value)));
}

void XmlSkipped::outOfRange(int64_t line, QStringView element, QStringView value, const XmlFieldRange &range)
{
    add(line, element, QStringLiteral("的值“%1”").arg(shown(value)) + range.refusal());
}

void XmlSkipped::tooLong(int64_t line, QStringView element, qsizetype most)
{
    add(line, element, QStringLiteral("的值长于 %1 个字").arg(most));
}

void XmlSkipped::other(int64_t line, QStringView element, const QString &why)
{
    add(line, element, why);
}

void XmlSkipped::append(const XmlSkipped &later)
{
    m_entries.insert(m_entries.end(), later.m_entries.begin(), later.m_entries.end());
}

QStringList XmlSkipped::lines() const
{
    std::vector<Entry> ordered = m_entries;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry &a, const Entry &b) { return a.line < b.line; });
    QStringList out;
    for (const Entry &entry : ordered)
        out << entry.text;
    return out;
}

QString XmlSkipped::message(const QString &heading) const
{
    return heading + u'\n' + lines().join(u'\n');
}

} // namespace varo
