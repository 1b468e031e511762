/*
 * Answers overlap questions with a bottom-up maximum tree over the ranges sorted by low end.
 * Removal lowers one leaf and refreshes its ancestors; positions never change, so range numbers
 * stay usable.
 */
#include "removableranges.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace arroplot {

namespace {

// Lies below every int32_t, so a removed leaf never wins a maximum nor passes the final
// comparison.
constexpr int64_t Removed = std::numeric_limits<int64_t>::min();

} // namespace

RemovableRanges::RemovableRanges(const std::vector<std::pair<int32_t, int32_t>> &ranges)
    : m_position(ranges.size()), m_highest(2 * ranges.size(), Removed)
{
    std::vector<std::size_t> order(ranges.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto low = [&](std::size_t r) { return std::min(ranges[r].first, ranges[r].second); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return low(x) < low(y); });
    const std::size_t count = ranges.size();
    for (std::size_t i = 0; i < count; ++i) {
        m_lows.push_back(low(order[i]));
        m_position[order[i]] = i;
        m_highest[count + i] = std::max(ranges[order[i]].first, ranges[order[i]].second);
    }
    // Inner nodes run from count - 1 down to 1, so both children are ready; slot 0 is unused.
    for (std::size_t i = count; i-- > 1;)
        m_highest[i] = std::max(m_highest[2 * i], m_highest[2 * i + 1]);
}

void RemovableRanges::remove(std::size_t range)
{
    std::size_t i = m_lows.size() + m_position[range];
    m_highest[i] = Removed;
    for (i /= 2; i >= 1; i /= 2)
        m_highest[i] = std::max(m_highest[2 * i], m_highest[2 * i + 1]);
}

bool RemovableRanges::anyTouches(int32_t a, int32_t b) const
{
    // Closed ranges touch when each starts no later than the other ends.
    const int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::size_t count = m_lows.size();
    const auto starting = std::size_t(std::upper_bound(m_lows.begin(), m_lows.end(), hi) - m_lows.begin());
    int64_t highest = Removed;
    // For ranges 1-4, 6-9 and 3-5 and the span 5-5, two lows qualify; their leaves 3 and 4 give
    // the highest end 5, so it touches.
    for (std::size_t l = count, r = count + starting; l < r; l /= 2, r /= 2) {
        if (l & 1)
            highest = std::max(highest, m_highest[l++]);
        if (r & 1)
            highest = std::max(highest, m_highest[--r]);
    }
    return highest >= lo;
}

} // namespace arroplot
