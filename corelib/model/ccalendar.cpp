#include "model/ccalendar.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/counteddays.h"
#include "model/ctask.h"
#include "model/workdayindex.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace varo {

namespace {

using Shift = WorkdayIndex::Shift;

// The range of dates a day serial may hold: 1 January 100 to 31 December 9999.
constexpr double firstDateSerial = -657434.0;
constexpr double dayAfterLastDateSerial = 2958466.0;
constexpr int64_t lastDay = CountedDays::last;

// Sunday 7 January 1900, pattern index 0. Below it the remainder that gives
// the index turns negative, except on isolated days whole cycles before it.
constexpr int64_t anchorDay = CountedDays::first;

// More working days than the date range holds: a walk asked for this many
// cannot end inside it.
constexpr int64_t beyondAnyWalk = int64_t(1) << 23;

bool isDate(double d)
{
    return d > firstDateSerial - 1 && d < dayAfterLastDateSerial;
}

void checkDate(double d)
{
    if (!isDate(d))
        throw VbError(VbError::Overflow);
}

int64_t dayOf(double d)
{
    return int64_t(std::trunc(d));
}

// Exception keys only have to be stable within a run (they never leave the
// calendar); ISO dates keep them the same whatever the locale.
QString keyOf(double d)
{
    return vb::serialToDate(d).toString(Qt::ISODate) + u'K';
}

int patternIndex(double d)
{
    const double index = std::fmod(vb::Round(d) - double(anchorDay), double(WorkdayIndex::cycleDays));
    if (index < 0)
        throw VbError(VbError::SubscriptOutOfRange);
    return int(index);
}

// How a date whose time of day is \a fraction reads the pattern (its serial rounded half to even).
Shift shiftOf(double fraction)
{
    if (fraction < 0.5)
        return Shift::SameDay;
    return fraction == 0.5 ? Shift::EvenDay : Shift::NextDay;
}

// The first day from which every later day, at that time of day, has a pattern index.
int64_t firstIndexedDay(Shift shift)
{
    return shift == Shift::SameDay ? anchorDay : anchorDay - 1;
}

// \a walked after \a days single-precision additions of one day, as a
// day-by-day walk accumulates it. When the exact sum is a single, so was
// every partial sum. Otherwise, below the next power of two every addition
// is exact, so each binade costs one step. Valid while the sum stays below
// 2^24, far beyond any date range.
float afterWorkingDays(float walked, int64_t days)
{
    const double sum = double(walked) + double(days);
    if (double(float(sum)) == sum)
        return float(sum);
    while (days > 0) {
        if (walked >= 1.0f) {
            const double toNextPowerOfTwo = double(std::bit_floor(uint64_t(walked)) * 2) - double(walked);
            auto exact = int64_t(toNextPowerOfTwo); // additions that stay below it
            if (double(exact) == toNextPowerOfTwo)
                --exact;
            const int64_t jump = std::min(days, exact);
            walked = float(double(walked) + double(jump));
            days -= jump;
            if (days == 0)
                break;
        }
        walked += 1.0f;
        --days;
    }
    return walked;
}

// The fewest working days after which a walk that starts at \a walked has
// walked \a length; beyondAnyWalk when the date range cannot hold them.
int64_t workingDaysToReach(float walked, float length)
{
    if (!(length <= float(dayAfterLastDateSerial - firstDateSerial)))
        return beyondAnyWalk;
    // The sum strays from the exact one by less than a day: start next to the answer.
    int64_t days = std::max<int64_t>(1, int64_t(std::ceil(double(length) - double(walked))));
    float before = afterWorkingDays(walked, days - 1);
    while (days > 1 && before >= length)
        before = afterWorkingDays(walked, --days - 1);
    for (float after = before + 1.0f; after < length; after += 1.0f)
        ++days;
    return days;
}

// The calendar days from \a first (read at \a shift) to the next working day of \a days: a run of rest days
// that reaches past the last date ends with it, as what stands before them (a milestone) needs no day after
// them. None without a working day after \a first.
std::optional<int64_t> restRunIn(WorkdayIndex &days, int64_t first, Shift shift)
{
    const std::optional<int64_t> next = days.dayOfRank(days.countBefore(first, shift), shift);
    if (!next)
        return std::nullopt;
    return std::min(*next, lastDay + 1) - first;
}

} // namespace

// The index grows as it answers: shared with a copy, either's questions
// would change the other's, from whichever thread asks.
CCalendar::CCalendar(const CCalendar &other)
    : m_restDays(other.m_restDays), m_exceptionDays(other.m_exceptionDays), m_weeklyRest(other.m_weeklyRest)
{
}

CCalendar &CCalendar::operator=(const CCalendar &other)
{
    if (&other != this) {
        m_restDays = other.m_restDays;
        m_exceptionDays = other.m_exceptionDays;
        m_weeklyRest = other.m_weeklyRest;
        changed();
    }
    return *this;
}

void CCalendar::setRestDays(const KeyedCollection<double> &restDays)
{
    m_restDays = restDays;
    m_exceptionDays.clear();
    for (double item : m_restDays)
        countException(item, 1);
    changed();
}

bool CCalendar::IsRestDay(double d) const
{
    checkDate(d);
    return m_exceptionDays.contains(dayOf(d));
}

void CCalendar::AddRestDay(double d)
{
    if (isDate(d) && m_restDays.add(keyOf(d), d))
        countException(d, 1);
}

void CCalendar::RemoveRestDay(double d)
{
    if (!isDate(d))
        return;
    const QString key = keyOf(d);
    if (const double *item = m_restDays.find(key)) {
        countException(*item, -1);
        m_restDays.remove(key);
    }
}

int16_t CCalendar::WeeklyRestCount() const
{
    return int16_t(std::count(m_weeklyRest.begin(), m_weeklyRest.begin() + WorkdayIndex::cycleDays, true));
}

int16_t CCalendar::GetRestDays(double sd, float SngT, bool blnS, const CTask &aTask) const
{
    try {
        checkDate(sd);
        const double days = std::floor(double(SngT + 0.9f));
        if (!(days <= double(std::numeric_limits<int32_t>::max())))
            throw VbError(VbError::Overflow);
        if (days < 0)
            throw VbError(VbError::InvalidArgument);
        const auto workDays = int64_t(days);
        const int64_t rest = walk(sd, 1, 0, workDays, blnS && aTask.PlanTime > 0) - workDays;
        if (rest > std::numeric_limits<int16_t>::max())
            throw VbError(VbError::Overflow);
        return int16_t(rest);
    } catch (const VbError &) {
        Prompt::current().message(QStringLiteral("工作:") + aTask.Name + QStringLiteral("有关工期参数错误!请检查修改。"),
                                  Prompt::Warning, QStringLiteral("提示"));
        return 0;
    }
}

float CCalendar::GetWorkDays(double sd, double ed) const
{
    checkDate(sd);
    checkDate(ed);
    const auto span = float(vb::Round((ed - sd + 1) * 100) / 100);
    const int64_t first = dayOf(sd);
    const int64_t last = dayOf(ed);
    if (last < first)
        return span;
    return float(double(span) - double(restDaysBetween(first, last)));
}

double CCalendar::GetWorkDate(double sd, float n, bool bnS) const
{
    const double date = sd + double(GetDays(sd, n, bnS));
    checkDate(date);
    return date;
}

float CCalendar::GetDays(double sd, float n, bool bnS) const
{
    // Finishes are exclusive: a work may end with the last day, and a
    // milestone after it starts where no day follows for a rest run.
    if (n == 0 && sd == dayAfterLastDateSerial)
        return 0;
    checkDate(sd);
    if (std::isnan(n))
        throw VbError(VbError::InvalidArgument);
    if (n == 0) {
        // The rest days from sd on, as a walk of no working days counts them; walk() raises where none follows.
        const int64_t first = dayOf(sd);
        const Shift shift = shiftOf(sd - std::trunc(sd));
        if (sd >= 0 && first >= firstIndexedDay(shift))
            if (const std::optional<int64_t> run = restRunIn(index(), first, shift))
                return float(*run);
        return float(walk(sd, 1, 0, 0, true));
    }
    return n > 0 ? forwardDays(sd, n, bnS) : backwardDays(sd, n);
}

bool CCalendar::GetWeeklyRest(int16_t i) const
{
    if (i < 0 || i >= int16_t(m_weeklyRest.size()))
        throw VbError(VbError::SubscriptOutOfRange);
    return m_weeklyRest[size_t(i)];
}

void CCalendar::SetWeeklyRest(int16_t i, bool b)
{
    if (i < 0 || i >= int16_t(m_weeklyRest.size()))
        throw VbError(VbError::SubscriptOutOfRange);
    m_weeklyRest[size_t(i)] = b;
    changed();
}

bool CCalendar::IsWeeklyRest(double d) const
{
    checkDate(d);
    return m_weeklyRest[size_t(patternIndex(d))];
}

bool CCalendar::IsRest(double d) const
{
    const bool weeklyRest = IsWeeklyRest(d);
    return m_exceptionDays.contains(dayOf(d)) ? !weeklyRest : weeklyRest;
}

void CCalendar::Copy(const CCalendar &cc)
{
    // Copying from itself would empty the exception list before reading it.
    if (&cc == this)
        return;
    std::copy_n(cc.m_weeklyRest.begin(), WorkdayIndex::cycleDays, m_weeklyRest.begin());
    m_restDays.clear();
    m_exceptionDays.clear();
    // Iterating would pack the source's list after a removal: a copy reads it as it stands.
    cc.m_restDays.forEachValue([this](double item) { AddRestDay(item); });
    changed();
}

WorkdayIndex &CCalendar::index() const
{
    if (!m_index) {
        std::array<bool, WorkdayIndex::cycleDays> pattern {};
        std::copy_n(m_weeklyRest.begin(), pattern.size(), pattern.begin());
        std::vector<int64_t> exceptions;
        for (auto it = m_exceptionDays.lower_bound(anchorDay - 1); it != m_exceptionDays.end(); ++it)
            exceptions.push_back(it->first);
        m_index = std::make_shared<WorkdayIndex>(pattern, std::move(exceptions));
    }
    return *m_index;
}

void CCalendar::countException(double item, int delta)
{
    if (!isDate(item))
        return;
    const auto it = m_exceptionDays.try_emplace(dayOf(item), 0).first;
    it->second += delta;
    if (it->second == 0)
        m_exceptionDays.erase(it);
    changed();
}

// Calendar days visited by a walk over the dates base + direction * (firstStep + k),
// k = 0, 1, ...: through its first \a workDays working days, then, with
// \a thenRestRun, through the rest days right after them. Each date is tested
// as IsRest would test it.
int64_t CCalendar::walk(double base, int direction, int64_t firstStep, int64_t workDays, bool thenRestRun) const
{
    const double firstDate = base + direction * double(firstStep);
    const double fraction = base - std::trunc(base);
    const int64_t firstDay = dayOf(firstDate);
    if (firstDate < 0 || firstDay < firstIndexedDay(shiftOf(fraction)))
        return walkBeforeAnchor(base, direction, firstStep, workDays, thenRestRun);
    return direction > 0 ? walkForward(firstDay, fraction, workDays, thenRestRun)
                         : walkBackward(firstDay, fraction, workDays);
}

int64_t CCalendar::walkForward(int64_t firstDay, double fraction, int64_t workDays, bool thenRestRun) const
{
    WorkdayIndex &days = index();
    const Shift shift = shiftOf(fraction);
    const auto dayOfRank = [&](int64_t rank) {
        const std::optional<int64_t> day = days.dayOfRank(rank, shift);
        if (!day)
            throw VbError(VbError::Overflow, QStringLiteral("工作日历中没有工作日：周休日全部休息，其后也没有调为工作日的日期。"));
        if (*day > lastDay)
            throw VbError(VbError::Overflow);
        return *day;
    };
    int64_t visited = 0;
    if (workDays > 0)
        visited = dayOfRank(days.countBefore(firstDay, shift) + workDays - 1) - firstDay + 1;
    if (thenRestRun)
        visited = dayOfRank(days.countBefore(firstDay + visited, shift)) - firstDay;
    return visited;
}

int64_t CCalendar::walkBackward(int64_t firstDay, double fraction, int64_t workDays) const
{
    WorkdayIndex &days = index();
    const Shift shift = shiftOf(fraction);
    const int64_t through = days.countBefore(firstDay + 1, shift);
    if (workDays > through - days.countBefore(firstIndexedDay(shift), shift))
        throw VbError(VbError::SubscriptOutOfRange); // the walk would reach back before the anchor
    return firstDay - *days.dayOfRank(through - workDays, shift) + 1;
}

// Before the anchor only isolated days have a pattern index, so this walk
// ends, or raises 9, within a few days.
int64_t CCalendar::walkBeforeAnchor(double base, int direction, int64_t firstStep, int64_t workDays,
                                    bool thenRestRun) const
{
    const auto restAt = [&](int64_t step) { return IsRest(base + direction * double(firstStep + step)); };
    int64_t visited = 0;
    for (int64_t worked = 0; worked < workDays; ++visited) {
        if (!restAt(visited))
            ++worked;
    }
    while (thenRestRun && restAt(visited))
        ++visited;
    return visited;
}

int64_t CCalendar::restDaysBetween(int64_t first, int64_t last) const
{
    if (first < anchorDay) {
        // Only isolated days before the anchor have a pattern index: this ends, or raises 9, within two days.
        int64_t rest = 0;
        for (int64_t day = first; day <= last; ++day)
            rest += IsRest(double(day)) ? 1 : 0;
        return rest;
    }
    WorkdayIndex &days = index();
    const int64_t working = days.countBefore(last + 1, Shift::SameDay) - days.countBefore(first, Shift::SameDay);
    return last - first + 1 - working;
}

// Forwards the walk counts whole days from sd's own; the part of that day
// before sd counts as not walked.
float CCalendar::forwardDays(double sd, float n, bool bnS) const
{
    const double firstDay = std::trunc(sd);
    const double end = sd + double(n);
    const bool restRun = bnS && end == std::trunc(end);
    const auto walked = float(firstDay - sd);
    int64_t rest = 0;
    if (walked >= n) {
        // Only below serial 0, where a serial's whole part lies after it:
        // the walk ends with sd's own day, whatever that day is.
        rest = (IsRest(firstDay) ? 1 : 0) + (restRun ? walk(firstDay + 1, 1, 0, 0, true) : 0);
    } else {
        const int64_t workDays = workingDaysToReach(walked, n);
        rest = walk(firstDay, 1, 0, workDays, restRun) - workDays;
    }
    return float(double(n) + double(rest));
}

// Backwards the walk keeps sd's time of day and counts the part of sd's own
// day before it as walked; it always takes at least the day before sd.
float CCalendar::backwardDays(double sd, float n) const
{
    const auto walked = float(sd - std::trunc(sd));
    const float length = std::fabs(n);
    if (walked >= length)
        return float(double(n) - (IsRest(sd - 1) ? 1.0 : 0.0));
    const int64_t workDays = workingDaysToReach(walked, length);
    const int64_t visited = walk(sd, -1, 1, workDays, false);
    return float(double(n) - double(visited - workDays));
}

} // namespace varo
