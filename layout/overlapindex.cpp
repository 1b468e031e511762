/*
 * Answers overlap queries by ordered lookups: insert drops ranges that another covers, so the
 * highs in m_frontier rise with the lows and the range just before a low has the highest high of
 * those starting earlier.
 */
#include "overlapindex.h"

#include <algorithm>
#include <iterator>

namespace arroplot {

void OverlapIndex::insert(int32_t a, int32_t b)
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    m_lows.insert(lo);
    auto it = m_frontier.upper_bound(lo);
    if (it != m_frontier.begin() && std::prev(it)->second >= hi)
        return;
    it = m_frontier.lower_bound(lo);
    while (it != m_frontier.end() && it->second <= hi)
        it = m_frontier.erase(it);
    m_frontier[lo] = hi;
}

bool OverlapIndex::overlaps(int32_t a, int32_t b) const
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    if (m_lows.count(lo) != 0)
        return true;
    const auto later = m_lows.upper_bound(lo);
    // A low equal to hi only touches the range.
    if (later != m_lows.end() && *later < hi)
        return true;
    const auto earlier = m_frontier.lower_bound(lo);
    return earlier != m_frontier.begin() && std::prev(earlier)->second > lo;
}

} // namespace arroplot
