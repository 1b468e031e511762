#include "wbscodes.h"

namespace varo::wbs {

bool isWithin(const QString &code, const QString &prefix)
{
    if (prefix.isEmpty() || !code.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    return code.size() == prefix.size() || code.at(prefix.size()) == u'.';
}

QString prefixOf(const QString &code)
{
    return code.left(code.size() - 3);
}

int positionOf(const QString &code)
{
    return code.right(3).toInt();
}

QString segment(int position)
{
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

bool precedes(QStringView code, QStringView other)
{
    qsizetype at = 0;
    qsizetype otherAt = 0;
    for (;;) {
        const qsizetype end = code.indexOf(u'.', at) < 0 ? code.size() : code.indexOf(u'.', at);
        const qsizetype otherEnd = other.indexOf(u'.', otherAt) < 0 ? other.size() : other.indexOf(u'.', otherAt);
        const QStringView part = code.sliced(at, end - at);
        const QStringView otherPart = other.sliced(otherAt, otherEnd - otherAt);
        if (part.size() != otherPart.size())
            return part.size() < otherPart.size();
        if (const int order = part.compare(otherPart); order != 0)
            return order < 0;
        if (end == code.size() || otherEnd == other.size())
            return end == code.size() && otherEnd != other.size();
        at = end + 1;
        otherAt = otherEnd + 1;
    }
}

} // namespace varo::wbs
