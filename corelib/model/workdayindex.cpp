#include "workdayindex.h"

#include <algorithm>
#include <utility>

namespace varo {

namespace {

// Day -6 is a Sunday at cycle position 0 (two weeks before day 8) and lies
// below every day the calendar counts.
constexpr int64_t origin = -6;

// The table starts at about eleven years around the first day asked about,
// doubles when a day outside is asked, and stops growing at about seven
// hundred years (2 MB per reading of the pattern).
constexpr int64_t firstWindowDays = 4096;
constexpr int64_t largestWindowDays = int64_t(1) << 18;

std::pair<int64_t, int> cycleOf(int64_t day)
{
    const int64_t offset = day - origin;
    int64_t cycles = offset / WorkdayIndex::cycleDays;
    int64_t position = offset % WorkdayIndex::cycleDays;
    if (position < 0) {
        --cycles;
        position += WorkdayIndex::cycleDays;
    }
    return {cycles, int(position)};
}

} // namespace

WorkdayIndex::WorkdayIndex(const std::array<bool, cycleDays> &restPattern, std::vector<int64_t> exceptionDays)
    : m_exceptions(std::move(exceptionDays))
{
    for (Shift shift : {Shift::SameDay, Shift::NextDay, Shift::EvenDay})
        m_readings[size_t(shift)] = makeReading(restPattern, shift);
}

WorkdayIndex::Reading WorkdayIndex::makeReading(const std::array<bool, cycleDays> &restPattern, Shift shift) const
{
    Reading r;
    for (int p = 0; p < cycleDays; ++p) {
        // The origin is even, so a position's parity is its day's parity.
        const int ahead = shift == Shift::NextDay || (shift == Shift::EvenDay && p % 2 == 1) ? 1 : 0;
        r.rest[p] = restPattern[(p + ahead) % cycleDays];
        r.before[p + 1] = r.before[p] + (r.rest[p] ? 0 : 1);
        if (!r.rest[p])
            r.position[r.perCycle++] = p;
    }
    r.adjustBefore.reserve(m_exceptions.size() + 1);
    r.adjustBefore.push_back(0);
    for (int64_t day : m_exceptions)
        r.adjustBefore.push_back(r.adjustBefore.back() + (r.rest[cycleOf(day).second] ? 1 : -1));
    return r;
}

int64_t WorkdayIndex::countBefore(int64_t day, Shift shift)
{
    Reading &r = m_readings[size_t(shift)];
    if (!cover(r, day))
        return searchCountBefore(day, r);
    const Window &w = r.window;
    return w.countAtFirst + w.before[size_t(day - w.first)];
}

std::optional<int64_t> WorkdayIndex::dayOfRank(int64_t rank, Shift shift)
{
    Reading &r = m_readings[size_t(shift)];
    const Window &w = r.window;
    const int64_t offset = rank - w.countAtFirst;
    if (offset >= 0 && offset < int64_t(w.working.size()))
        return w.first + w.working[size_t(offset)];
    const std::optional<int64_t> day = searchDayOfRank(rank, r);
    if (day)
        cover(r, *day); // the next question is likely to fall near it
    return day;
}

// Makes the table reach \a day when that keeps it within its largest size.
bool WorkdayIndex::cover(Reading &r, int64_t day) const
{
    const Window &w = r.window;
    const int64_t last = w.first + int64_t(w.before.size()) - 1;
    if (!w.before.empty() && day >= w.first && day <= last)
        return true;
    int64_t first = day - firstWindowDays / 4;
    int64_t end = first + firstWindowDays;
    if (!w.before.empty()) {
        const int64_t span = 2 * (last - w.first);
        first = day < w.first ? std::min(day, last - span) : w.first;
        end = day < w.first ? last : std::max(day, w.first + span);
    }
    if (end - first > largestWindowDays)
        return false;
    fill(r, first, end);
    return true;
}

void WorkdayIndex::fill(Reading &r, int64_t first, int64_t end) const
{
    Window w;
    w.first = first;
    w.countAtFirst = searchCountBefore(first, r);
    w.before.resize(size_t(end - first + 1));
    w.working.reserve(size_t(end - first));
    auto exception = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), first);
    int position = cycleOf(first).second;
    int32_t count = 0;
    for (int64_t day = first; day < end; ++day) {
        bool rest = r.rest[position];
        if (exception != m_exceptions.end() && *exception == day) {
            rest = !rest;
            ++exception;
        }
        w.before[size_t(day - first)] = count;
        if (!rest) {
            w.working.push_back(int32_t(day - first));
            ++count;
        }
        position = (position + 1) % cycleDays;
    }
    w.before[size_t(end - first)] = count;
    r.window = std::move(w);
}

int64_t WorkdayIndex::patternCountBefore(int64_t day, const Reading &r) const
{
    const auto [cycles, position] = cycleOf(day);
    return cycles * r.perCycle + r.before[size_t(position)];
}

std::optional<int64_t> WorkdayIndex::patternDayOfRank(int64_t rank, const Reading &r) const
{
    if (r.perCycle == 0)
        return std::nullopt;
    return origin + rank / r.perCycle * cycleDays + r.position[size_t(rank % r.perCycle)];
}

int64_t WorkdayIndex::searchCountBefore(int64_t day, const Reading &r) const
{
    const auto below = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), day) - m_exceptions.begin();
    return patternCountBefore(day, r) + r.adjustBefore[size_t(below)];
}

std::optional<int64_t> WorkdayIndex::searchDayOfRank(int64_t rank, const Reading &r) const
{
    // First exception at or after the wanted day: the count through it exceeds rank.
    size_t low = 0;
    size_t high = m_exceptions.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (patternCountBefore(m_exceptions[mid] + 1, r) + r.adjustBefore[mid + 1] > rank)
            high = mid;
        else
            low = mid + 1;
    }
    // Between the exception before it and that one only the pattern counts.
    const std::optional<int64_t> byPattern = patternDayOfRank(rank - r.adjustBefore[low], r);
    if (low == m_exceptions.size())
        return byPattern;
    return byPattern ? std::min(*byPattern, m_exceptions[low]) : m_exceptions[low];
}

} // namespace varo
