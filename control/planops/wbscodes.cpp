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

namespace {

//! Where the segment of \a code that starts at \a at ends: at its "." or at the code's end.
qsizetype segmentEnd(QStringView code, qsizetype at)
{
    const qsizetype dot = code.indexOf(u'.', at);
    return dot < 0 ? code.size() : dot;
}

} // namespace

bool precedes(QStringView code, QStringView other)
{
    qsizetype at = 0;
    qsizetype otherAt = 0;
    for (;;) {
        const qsizetype end = segmentEnd(code, at);
        const qsizetype otherEnd = segmentEnd(other, otherAt);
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
