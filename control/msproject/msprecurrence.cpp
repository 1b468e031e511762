#include "msproject/msprecurrence.h"

#include "base/dayserial.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace varo {

namespace {

constexpr int32_t kLastPosition = 4;
constexpr int32_t kWeekday = 1;
constexpr int32_t kWeekendDay = 2;
constexpr int32_t kFirstNamedDay = 3; // Sunday; Saturday is 9
constexpr int64_t kLastYear = 9999;

//! Collects days in date order into runs of days that follow one another, while \a left allows one more.
class Runs
{
public:
    Runs(double first, double last, bool working, double &left)
        : m_first(first), m_last(last), m_working(working), m_left(left)
    {
    }

    //! Takes the days from \a from to \a to that are in the span; false once more are added than allowed.
    bool add(double from, double to)
    {
        from = std::max(from, m_first);
        to = std::min(to, m_last);
        if (from > to)
            return !full();
        --m_left;
        if (!m_runs.isEmpty() && m_runs.back().last + 1 >= from)
            m_runs.back().last = std::max(m_runs.back().last, to);
        else
            m_runs.append({from, to, m_working});
        return !full();
    }

    bool full() const { return m_left < 0; }
    QList<MspException> take() { return std::move(m_runs); }

private:
    double m_first;
    double m_last;
    bool m_working;
    double &m_left;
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

//! The date of day serial \a day, a whole number, whatever its year.
QDate dateOf(double day)
{
    return vb::serialEpoch().addDays(int64_t(day));
}

//! The first day of month \a index, counted from January of year 0; none beyond the years a date holds.
std::optional<QDate> monthStart(int64_t index)
{
    const int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    if (year < 1 || year > kLastYear)
        return std::nullopt;
    return QDate(int(year), int(index - year * 12) + 1, 1);
}

int64_t monthIndex(const QDate &date)
{
    return int64_t(date.year()) * 12 + date.month() - 1;
}

//! The days of a repeat: its first day, its last within the span asked for, the span's first, and its period.
struct RepeatSpan
{
    double start;
    double end;
    double first;
    int32_t every;
};

//! Counts a repeat's occurrences, up to its \a limit (0 or less: no limit), and takes those in the span into \a runs.
class Occurrences
{
public:
    Occurrences(Runs &runs, int32_t limit, const RepeatSpan &span) : m_runs(runs), m_limit(limit), m_span(span) {}

    //! Occurrences before the span are only counted, from \a skipped of them, so that the cost is the span's.
    void skip(double skipped)
    {
        m_counted = m_limit > 0 ? int32_t(std::clamp(skipped, 0.0, double(m_limit))) : 0;
    }
    bool more() const { return (m_limit <= 0 || m_counted < m_limit) && !m_runs.full(); }

    //! Takes an occurrence on \a day; false once the repeats are over.
    bool occur(double day)
    {
        if (day > m_span.end || !more())
            return false;
        if (day >= m_span.start) {
            ++m_counted;
            return m_runs.add(day, day);
        }
        return true;
    }

    //! Takes every day from \a day on, as far as the repeats go, as one run.
    void occurDaily(double day)
    {
        if (more())
            m_runs.add(day, m_limit > 0 ? day + (m_limit - m_counted) - 1 : m_span.end);
    }

private:
    Runs &m_runs;
    int32_t m_limit;
    const RepeatSpan &m_span;
    int32_t m_counted = 0;
};

void expandDaily(Occurrences &days, const RepeatSpan &span)
{
    const double skipped = std::max(0.0, std::ceil((span.first - span.start) / span.every));
    days.skip(skipped);
    const double day = span.start + skipped * span.every;
    if (span.every > 1) {
        for (double d = day; days.occur(d); d += span.every) {
        }
    } else {
        days.occurDaily(day);
    }
}

void expandWeekly(Occurrences &days, const RepeatSpan &span, int32_t daysOfWeek)
{
    const int weekday = dateOf(span.start).dayOfWeek() % 7; // Sunday 0
    const int32_t named = daysOfWeek & 0x7f ? daysOfWeek & 0x7f : 1 << weekday;
    const double sunday = span.start - weekday;
    const double stride = 7.0 * span.every;
    const double skipped = std::max(0.0, std::floor((span.first - sunday) / stride));
    // The first week's days before the start are not occurrences.
    days.skip(skipped > 0 ? skipped * std::popcount(uint32_t(named))
                                - std::popcount(uint32_t(named) & ((1u << weekday) - 1))
                          : 0);
    for (double week = sunday + skipped * stride; week <= span.end && days.more(); week += stride)
        for (int d = 0; d < 7; ++d)
            if (named & (1 << d) && !days.occur(week + d))
                break;
}

void expandMonthly(Occurrences &days, const RepeatSpan &span, const MspRecurrence &repeat)
{
    const bool yearly = repeat.type == MspRecurrence::YearlyOnDay || repeat.type == MspRecurrence::YearlyByPosition;
    const bool byPosition =
        repeat.type == MspRecurrence::MonthlyByPosition || repeat.type == MspRecurrence::YearlyByPosition;
    // Every month has the day named, or none has.
    if (byPosition && (repeat.monthPosition < 0 || repeat.monthItem >= kFirstNamedDay + 7))
        return;
    const QDate begin = dateOf(span.start);
    const int64_t firstMonth =
        yearly ? int64_t(begin.year()) * 12 + std::clamp(repeat.month, 0, 11) : monthIndex(begin);
    const int64_t stride = int64_t(span.every) * (yearly ? 12 : 1);
    const auto dayOf = [&](int64_t index) -> std::optional<QDate> {
        const std::optional<QDate> month = monthStart(index);
        if (!month)
            return std::nullopt;
        return byPosition ? nthInMonth(month->year(), month->month(), repeat.monthItem, repeat.monthPosition)
                          : dayInMonth(month->year(), month->month(), repeat.monthDay);
    };
    const int64_t before = monthIndex(dateOf(span.first)) - firstMonth;
    const int64_t skipped = before > 0 ? (before + stride - 1) / stride : 0;
    if (skipped > 0) {
        const std::optional<QDate> firstDay = dayOf(firstMonth);
        days.skip(double(skipped) - (firstDay && vb::toSerial(*firstDay) < span.start ? 1 : 0));
    }
    for (int64_t index = firstMonth + skipped * stride; days.more(); index += stride) {
        const std::optional<QDate> month = monthStart(index);
        if (!month || vb::toSerial(*month) > span.end)
            break;
        const std::optional<QDate> day = dayOf(index);
        if (day && !days.occur(vb::toSerial(*day)))
            break;
    }
}

} // namespace

std::optional<QList<MspException>> MspRecurrence::expand(double first, double last, double &left) const
{
    const RepeatSpan span {std::floor(from), std::min(std::floor(to.value_or(last)), std::floor(last)), std::floor(first),
                           std::max(period, 1)};
    Runs runs(span.first, span.end, working, left);
    Occurrences days(runs, occurrences, span);
    switch (type) {
    case Daily:
        expandDaily(days, span);
        break;
    case Weekly:
        expandWeekly(days, span, daysOfWeek);
        break;
    case MonthlyOnDay:
    case MonthlyByPosition:
    case YearlyOnDay:
    case YearlyByPosition:
        expandMonthly(days, span, *this);
        break;
    default:
        break;
    }
    if (runs.full())
        return std::nullopt;
    return runs.take();
}

} // namespace varo
