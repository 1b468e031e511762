/*
 * Lays the ranges out flat, sorted by row and low, with m_begin marking where each occupied row
 * starts. A question walks the occupied rows between lo and hi and settles each with binary
 * searches.
 */
#include "sortedoverlaps.h"

#include <algorithm>

namespace arroplot {

SortedOverlaps::SortedOverlaps(std::vector<Range> ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) {
        return a.row != b.row ? a.row < b.row : a.low < b.low;
    });
    m_lows.reserve(ranges.size());
    m_highestHigh.reserve(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const bool firstOfRow = i == 0 || ranges[i].row != ranges[i - 1].row;
        if (firstOfRow) {
            m_rows.push_back(ranges[i].row);
            m_begin.push_back(i);
        }
        m_lows.push_back(ranges[i].low);
        // The running maximum restarts with each row, so a long range cannot leak into the next
        // one.
        m_highestHigh.push_back(firstOfRow ? ranges[i].high : std::max(m_highestHigh.back(), ranges[i].high));
    }
    // The closing entry lets the last row read its end from m_begin[row + 1] like the others.
    m_begin.push_back(ranges.size());
}

bool SortedOverlaps::overlapsInRows(int32_t lo, int32_t hi, int32_t x1, int32_t x2) const
{
    const int32_t low = std::min(x1, x2), high = std::max(x1, x2);
    for (auto it = std::lower_bound(m_rows.begin(), m_rows.end(), lo); it != m_rows.end() && *it <= hi; ++it) {
        if (overlapsInRow(std::size_t(it - m_rows.begin()), low, high))
            return true;
    }
    return false;
}

bool SortedOverlaps::overlapsInRow(std::size_t row, int32_t low, int32_t high) const
{
    // Equal lows, a range starting strictly inside (low, high), or an earlier one running past low.
    const auto begin = m_lows.begin() + std::ptrdiff_t(m_begin[row]), end = m_lows.begin() + std::ptrdiff_t(m_begin[row + 1]);
    const auto first = std::lower_bound(begin, end, low);
    if (first != end && *first == low)
        return true;
    const auto later = std::upper_bound(first, end, low);
    if (later != end && *later < high)
        return true;
    // With [0, 5] and [2, 3] in the row, asking (4, 6) finds 5 > 4 and overlaps, though the
    // nearest earlier range ends at 3. Asking (5, 6) does not, since merely meeting at a point is
    // no overlap here.
    return first != begin && m_highestHigh[std::size_t(first - m_lows.begin()) - 1] > low;
}

} // namespace arroplot
