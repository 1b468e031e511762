/*
 * Counts branches per side by where their ranges begin and end, using prefix sums over the sorted
 * distinct end points. setSide moves a branch between the counters, and touching subtracts the
 * ranges that miss the question from the side's total.
 */
#include "sidecounts.h"

#include <algorithm>

namespace arroplot {

void SideCounts::Counter::add(std::size_t position, int64_t delta)
{
    // The tree counts from 1, and i & (~i + 1) is the lowest set bit of i. Position 2 in a tree of
    // 8 updates entries 3, 4 and 8; prefix steps the other way, so prefix(3) reads 3 and 2.
    for (std::size_t i = position + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

int64_t SideCounts::Counter::prefix(std::size_t end) const
{
    int64_t sum = 0;
    for (std::size_t i = end; i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

SideCounts::SideCounts(const std::vector<std::pair<int32_t, int32_t>> &ranges) : m_ranges(ranges), m_sides(ranges.size(), 0)
{
    for (auto &range : m_ranges) {
        if (range.first > range.second)
            std::swap(range.first, range.second);
        m_values.push_back(range.first);
        m_values.push_back(range.second);
    }
    std::sort(m_values.begin(), m_values.end());
    m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
    for (std::size_t s = 0; s < 2; ++s)
        m_lows[s] = m_highs[s] = Counter(m_values.size());
}

std::size_t SideCounts::positionOf(int32_t value) const
{
    return std::size_t(std::lower_bound(m_values.begin(), m_values.end(), value) - m_values.begin());
}

std::size_t SideCounts::firstAbove(int32_t value) const
{
    return std::size_t(std::upper_bound(m_values.begin(), m_values.end(), value) - m_values.begin());
}

void SideCounts::setSide(std::size_t branch, int32_t side)
{
    const auto change = [this, branch](int32_t s, int64_t delta) {
        if (s == 0)
            return;
        m_lows[index(s)].add(positionOf(m_ranges[branch].first), delta);
        m_highs[index(s)].add(positionOf(m_ranges[branch].second), delta);
        m_total[index(s)] += delta;
    };
    change(m_sides[branch], -1);
    m_sides[branch] = side;
    change(side, +1);
}

int64_t SideCounts::touching(int32_t side, int32_t lo, int32_t hi) const
{
    // Those that end before lo or start after hi are the ones that do not touch.
    if (lo > hi)
        std::swap(lo, hi);
    const std::size_t s = index(side);
    // With [0, 2], [3, 5] and [8, 9] on a side, asking for [4, 7] finds one end before 4 and one
    // start after 7, so 3 - 1 - 1 = 1. No range is subtracted twice, as each has low <= high.
    const int64_t endBefore = m_highs[s].prefix(positionOf(lo));
    const int64_t startAfter = m_total[s] - m_lows[s].prefix(firstAbove(hi));
    return m_total[s] - endBefore - startAfter;
}

} // namespace arroplot
