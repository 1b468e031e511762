#include "interchange/projecttaskfields.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// Parts of more digits than this are read as numbers before they are written.
constexpr qsizetype kMostPlainDigits = 18;

//! Adds \a part to \a wbs: a whole number not below 0 three digits wide or more, other text as it stands.
void appendPart(QString &wbs, QStringView part)
{
    // Plain digits, nearly every part, are padded as they stand: no number is read or written.
    if (!part.isEmpty() && part.size() <= kMostPlainDigits
        && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        while (part.size() > 1 && part.front() == u'0')
            part = part.sliced(1);
        for (qsizetype width = part.size(); width < 3; ++width)
            wbs += u'0';
        wbs += part;
        return;
    }
    bool numeric = false;
    const qlonglong value = part.toLongLong(&numeric);
    wbs += numeric && value >= 0 ? vb::Format(value, u"000") : part.toString();
}

} // namespace

namespace ProjectTaskFields {

QString wbs(QStringView code)
{
    QString wbs;
    bool first = true;
    for (const QStringView part : code.tokenize(u'.')) {
        if (!first)
            wbs += u'.';
        first = false;
        appendPart(wbs, part);
    }
    return wbs;
}

Constraint constraint(int32_t type, double date, double start)
{
    switch (type) {
    case 0:
        return {};
    case 2:
    case 4:
        return {1, date};
    case 7:
        return {2, date};
    default:
        return {1, start};
    }
}

double startShare(double forceTime)
{
    const double share = forceTime - std::floor(forceTime);
    // Compared in whole minutes: the day serial's own rounding moves the fraction by a little.
    constexpr double minutesPerDay = 24 * 60;
    return std::round(share * minutesPerDay) >= std::round(endOfDayWork * minutesPerDay) ? 1.0 : share;
}

int16_t power(int32_t priority)
{
    const int32_t level = priority / 100;
    return priority >= 0 && level >= 5 && level <= 8 ? int16_t(9 - level) : int16_t(5);
}

} // namespace ProjectTaskFields

} // namespace varo
