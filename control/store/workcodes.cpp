#include "store/workcodes.h"

#include <algorithm>

namespace varo {

namespace {

//! Where the segment of \a code that starts at \a at ends: at its "." or at the code's end.
qsizetype segmentEnd(QStringView code, qsizetype at)
{
    const qsizetype dot = code.indexOf(u'.', at);
    return dot < 0 ? code.size() : dot;
}

bool isChildSegment(QStringView segment)
{
    if (segment.size() == 3)
        return true;
    if (segment.size() < 4 || segment.front() == u'0')
        return false;
    for (const QChar c : segment) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

QStringView WorkCodes::parentOf(QStringView code)
{
    return hasParent(code) ? code.first(code.lastIndexOf(u'.')) : QStringView();
}

bool WorkCodes::hasParent(QStringView code)
{
    const qsizetype dot = code.lastIndexOf(u'.');
    return dot > 0 && isChildSegment(code.sliced(dot + 1));
}

int16_t WorkCodes::levelOf(QStringView code)
{
    return int16_t(code.count(u'.') + 1);
}

bool WorkCodes::precedes(QStringView code, QStringView other)
{
    // The segments before the first character that differs are alike (siblings
    // share all but the last): the comparison starts at the segment holding it.
    const auto differs = std::mismatch(code.begin(), code.end(), other.begin(), other.end()).first;
    qsizetype at = code.first(differs - code.begin()).lastIndexOf(u'.') + 1;
    qsizetype otherAt = at;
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

} // namespace varo
