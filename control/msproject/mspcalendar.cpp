/*
 * Decides whether a day works and at which moment a share of its working time has passed. Each run
 * set is listed in call order and, unless empty, laid over a map of disjoint runs; the day lookup
 * tries that map before the weekday flags.
 */
#include "msproject/mspcalendar.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace varo {

namespace {

int checkedWeekDay(int day)
{
    if (day < 1 || day > MspCalendar::WeekDaysCount)
        throw VbError(VbError::SubscriptOutOfRange);
    return day - 1;
}

double dayOf(double serial)
{
    return std::floor(serial);
}

// Microsoft Project's standard working times.
const MspCalendar::WorkingTimes standardTimes {{8.0 / 24, 12.0 / 24}, {13.0 / 24, 17.0 / 24}};

} // namespace

MspCalendar::MspCalendar()
{
    m_times.fill(standardTimes);
}

// Walks the periods, using up the share: with standard times, 0.75 of 8 hours is 6; the morning
// takes 4, leaving 2 after 13:00, so 15:00.
double MspCalendar::momentAt(double day, double share) const
{
    const double d = dayOf(day);
    const WorkingTimes &listed = m_times[size_t(weekDayOf(d) - 1)];
    const WorkingTimes &times = listed.isEmpty() ? standardTimes : listed;
    double total = 0;
    for (const auto &[from, to] : times)
        total += std::max(0.0, to - from);
    double left = std::clamp(share, 0.0, 1.0) * total;
    for (const auto &[from, to] : times) {
        const double length = std::max(0.0, to - from);
        // A share used up exactly at a period's end gives that end, not the next start.
        if (left <= length)
            return d + from + left;
        left -= length;
    }
    return d + times.back().second;
}

// Adding 7 keeps the remainder positive: serial 0 gives -1, then 6, so weekday 7.
int MspCalendar::weekDayOf(double day)
{
    // Day serial 1 (1899-12-31) was a Sunday.
    return int(std::fmod(std::fmod(dayOf(day) - 1, 7) + 7, 7)) + 1;
}

bool MspCalendar::weekDayWorking(int day) const
{
    return m_weekDays[size_t(checkedWeekDay(day))];
}

void MspCalendar::setWeekDayWorking(int day, bool working)
{
    m_weekDays[size_t(checkedWeekDay(day))] = working;
}

void MspCalendar::setPeriodWorking(double first, double last, bool working)
{
    const MspException run {dayOf(first), dayOf(last), working};
    m_exceptions.append(run);
    // A run that ends before it starts holds no day.
    if (run.first <= run.last)
        overlay(run);
}

// Laying 4 to 6 over 1 to 10 leaves 1 to 3, 4 to 6 and 7 to 10.
void MspCalendar::overlay(const MspException &run)
{
    // As stored runs are disjoint, only the one before can reach into the new run.
    auto it = m_decided.upper_bound(run.first);
    if (it != m_decided.begin() && std::prev(it)->second.last >= run.first)
        --it;
    std::optional<MspException> before;
    std::optional<MspException> after;
    while (it != m_decided.end() && it->first <= run.last) {
        const MspException &met = it->second;
        if (met.first < run.first)
            before = MspException {met.first, run.first - 1, met.working};
        if (met.last > run.last)
            after = MspException {run.last + 1, met.last, met.working};
        // Erasing ends the life of met, so its remainders are copied first.
        it = m_decided.erase(it);
    }
    for (const std::optional<MspException> &kept : {before, after})
        if (kept)
            m_decided.emplace(kept->first, *kept);
    m_decided.insert_or_assign(run.first, run);
}

bool MspCalendar::dayWorking(double day) const
{
    const double d = dayOf(day);
    if (auto it = m_decided.upper_bound(d); it != m_decided.begin() && d <= std::prev(it)->second.last)
        return std::prev(it)->second.working;
    return m_weekDays[size_t(weekDayOf(d) - 1)];
}

} // namespace varo
