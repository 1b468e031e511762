#include "msproject/msprecurrence.h"

#include "base/dayserial.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

namespace varo {

namespace {

constexpr int32_t kLastPosition = 4;
constexpr int32_t kWeekday = 1;
constexpr int32_t kWeekendDay = 2;
constexpr int32_t kFirstNamedDay = 3; // Sunday; Saturday is 9

//! Collects days in date order into runs of days that follow one another.
class Runs
{
public:
    Runs(double first, double last, bool working) : m_first(first), m_last(last), m_working(working) {}

    void add(double day)
    {
        if (day < m_first || day > m_last)
            return;
        if (!m_runs.isEmpty() && m_runs.back().last + 1 == day)
            m_runs.back().last = day;
        else
            m_runs.append({day, day, m_working});
    }

    QList<MspException> take() { return std::move(m_runs); }

private:
    double m_first;
    double m_last;
    bool m_working;
    QList<MspException> m_runs;
};

//! Whether \a date is the kind of day \a item names.
bool isItem(const QDate &date, int32_t item)
{
    const int weekday = date.dayOfWeek() % 7; // Sunday 0
    if (item == kWeekday)
        return weekday >= 1 && weekday <= 5;
    if (item == kWeekendDay)
        return weekday == 0 || weekday == 6;
    if (item >= kFirstNamedDay)
        return weekday == item - kFirstNamedDay;
    return true;
}

//! The day of \a year and \a month (1 to 12) that \a item at \a position names; none where the month has no such day.
std::optional<QDate> nthInMonth(int year, int month, int32_t item, int32_t position)
{
    std::vector<QDate> days;
    const QDate first(year, month, 1);
    for (QDate d = first; d.isValid() && d.month() == month; d = d.addDays(1))
        if (isItem(d, item))
            days.push_back(d);
    if (days.empty())
        return std::nullopt;
    if (position >= kLastPosition)
        return days.back();
    if (position < 0 || size_t(position) >= days.size())
        return std::nullopt;
    return days[size_t(position)];
}

//! Day \a day of \a year and \a month, the month's last day where it has fewer.
QDate dayInMonth(int year, int month, int32_t day)
{
    const QDate first(year, month, 1);
    return first.addDays(std::clamp(day, 1, first.daysInMonth()) - 1);
}

} // namespace

QList<MspException> MspRecurrence::expand(double first, double last) const
{
    const double start = std::floor(from);
    const double end = std::min(std::floor(to.value_or(last)), std::floor(last));
    const int32_t every = std::max(period, 1);
    Runs runs(std::floor(first), end, working);
    int32_t counted = 0;
    const auto more = [&] { return occurrences <= 0 || counted < occurrences; };
    // Takes an occurrence on \a day; false once the repeats are over.
    const auto occur = [&](double day) {
        if (day > end || !more())
            return false;
        if (day >= start) {
            ++counted;
            runs.add(day);
        }
        return true;
    };

    switch (type) {
    case Daily: {
        // Occurrences before the span are only counted.
        const double skipped = std::max(0.0, std::ceil((std::floor(first) - start) / every));
        counted = occurrences > 0 ? int32_t(std::min(skipped, double(occurrences))) : 0;
        for (double day = start + skipped * every; occur(day); day += every) {
        }
        break;
    }
    case Weekly: {
        const QDate begin = vb::serialToDate(start);
        const int32_t days = daysOfWeek & 0x7f ? daysOfWeek : 1 << (begin.dayOfWeek() % 7);
        const double sunday = start - begin.dayOfWeek() % 7;
        for (double week = sunday; week <= end && more(); week += 7.0 * every)
            for (int weekday = 0; weekday < 7; ++weekday)
                if (days & (1 << weekday) && !occur(week + weekday))
                    break;
        break;
    }
    case MonthlyOnDay:
    case MonthlyByPosition:
    case YearlyOnDay:
    case YearlyByPosition: {
        const bool yearly = type == YearlyOnDay || type == YearlyByPosition;
        const bool byPosition = type == MonthlyByPosition || type == YearlyByPosition;
        const QDate begin = vb::serialToDate(start);
        QDate month = yearly ? QDate(begin.year(), std::clamp(this->month, 0, 11) + 1, 1)
                             : QDate(begin.year(), begin.month(), 1);
        for (; month.isValid() && vb::toSerial(month) <= end && more();
             month = yearly ? month.addYears(every) : month.addMonths(every)) {
            const std::optional<QDate> day = byPosition ? nthInMonth(month.year(), month.month(), monthItem, monthPosition)
                                                        : dayInMonth(month.year(), month.month(), monthDay);
            if (day && !occur(vb::toSerial(*day)))
                break;
        }
        break;
    }
    default:
        break;
    }
    return runs.take();
}

} // namespace varo
