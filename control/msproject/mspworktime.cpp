/*
 * Measures work time by splitting a span into a part of its first day, the whole days between and
 * a part of its last day. Part days are matched against the weekday's working times; whole days
 * come from the difference of two running totals, each the weekly pattern plus what the calendar's
 * runs change. Those sums are taken once in the constructor while part days ask the calendar
 * itself, so the calendar must outlive this object and stay unchanged.
 */
#include "msproject/mspworktime.h"

#include "msproject/mspcalendar.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

constexpr double kMinutesPerDay = 24 * 60;

} // namespace

MspWorkTime::MspWorkTime(const MspCalendar &calendar, const WeekTimes &times) : m_calendar(calendar), m_times(times)
{
    for (size_t day = 0; day < 7; ++day) {
        // Counted even for a weekday the pattern has off, since a working run may cover it. A time
        // that ends before it starts adds nothing, as in partDay().
        for (const auto &[from, to] : m_times[day])
            m_anyDay[day] += std::max(0.0, to - from) * kMinutesPerDay;
        m_patternDay[day] = calendar.weekDayWorking(int(day) + 1) ? m_anyDay[day] : 0;
    }
    double change = 0;
    for (const auto &[first, run] : calendar.decidedRuns()) {
        m_runs.push_back(run);
        // Stored before this run is added, so entry i holds the change of runs 0 to i - 1.
        m_changeBefore.push_back(change);
        change += runChange(run, run.last + 1);
    }
}

double MspWorkTime::minutes(double start, double finish) const
{
    if (!(finish > start))
        return 0;
    const double firstDay = std::floor(start);
    const double lastDay = std::floor(finish);
    if (firstDay == lastDay)
        return std::round(partDay(firstDay, start, finish));
    // With neighbouring days the two totals are equal and only the part days count.
    double total = partDay(firstDay, start, firstDay + 1) + before(lastDay) - before(firstDay + 1);
    if (finish > lastDay)
        total += partDay(lastDay, lastDay, finish);
    return std::round(total);
}

double MspWorkTime::dayFraction(double moment) const
{
    const double day = std::floor(moment);
    const double whole = partDay(day, day, day + 1);
    return whole > 0 ? partDay(day, day, moment) / whole : 0;
}

double MspWorkTime::partDay(double day, double from, double to) const
{
    if (!m_calendar.dayWorking(day))
        return 0;
    double minutes = 0;
    // With times 8-12 and 13-17, a span from 10 to 14 o'clock overlaps by 120 and 60 minutes,
    // giving 180.
    for (const auto &[open, close] : m_times[size_t(MspCalendar::weekDayOf(day) - 1)]) {
        const double overlap = std::min(to, day + close) - std::max(from, day + open);
        if (overlap > 0)
            minutes += overlap * kMinutesPerDay;
    }
    return minutes;
}

double MspWorkTime::before(double day) const
{
    const auto after = std::lower_bound(m_runs.begin(), m_runs.end(), day,
                                        [](const MspException &run, double d) { return run.first < d; });
    double minutes = weeklySum(m_patternDay, day);
    if (after != m_runs.begin()) {
        // The last run starting before the day may reach past it, so its change is cut at the day;
        // earlier runs count whole.
        const auto last = size_t(std::prev(after) - m_runs.begin());
        minutes += m_changeBefore[last] + runChange(m_runs[last], std::min(day, m_runs[last].last + 1));
    }
    return minutes;
}

double MspWorkTime::runChange(const MspException &run, double end) const
{
    const double asRun = run.working ? weeklySum(m_anyDay, end) - weeklySum(m_anyDay, run.first) : 0;
    // The pattern's minutes are taken out and the run's put in: two days off with 480 minutes each
    // give -960.
    return asRun - (weeklySum(m_patternDay, end) - weeklySum(m_patternDay, run.first));
}

// The sum of the values of the days from the Sunday of day serial 1 up to
// \a day, negative before it.
double MspWorkTime::weeklySum(const DayValues &values, double day)
{
    // Rounding the weeks down keeps the rest within 0 to 6 on both sides of the origin. Day 10 is
    // one week plus Sunday and Monday; day 0 is minus one week plus six days, which leaves minus
    // one Saturday.
    const double days = day - 1;
    const double weeks = std::floor(days / 7);
    double sum = 0;
    for (const double value : values)
        sum += value;
    sum *= weeks;
    const auto rest = size_t(days - weeks * 7);
    for (size_t i = 0; i < rest; ++i)
        sum += values[i];
    return sum;
}

} // namespace varo
