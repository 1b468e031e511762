/*
 * Stores the lines of all rows in flat tables that share one set of row offsets, so blocks can
 * answer for a row by binary search alone.
 */
#include "sortedspans.h"

#include <algorithm>

namespace arroplot {

SortedSpans::SortedSpans(std::size_t rowCount, std::vector<Line> lines)
{
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.row != b.row ? a.row < b.row : a.start < b.start;
    });
    m_begin.assign(rowCount + 1, 0);
    // Counts go one place further on, so that the running sum turns them into offsets: rows with
    // 2, 0 and 3 lines give 0, 2, 2, 5.
    for (const auto &line : lines)
        ++m_begin[std::size_t(line.row) + 1];
    for (std::size_t r = 0; r < rowCount; ++r)
        m_begin[r + 1] += m_begin[r];
    m_starts.reserve(lines.size());
    m_furthestEnd.reserve(lines.size());
    m_ends.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool firstOfRow = i == 0 || lines[i].row != lines[i - 1].row;
        m_starts.push_back(lines[i].start);
        m_furthestEnd.push_back(firstOfRow ? lines[i].end : std::max(m_furthestEnd.back(), lines[i].end));
        m_ends.push_back(lines[i].end);
    }
    // The ends were added in start order and are sorted within their row only, which keeps m_begin
    // valid for them. From here on m_ends[i] and m_starts[i] need not belong to the same line.
    for (std::size_t r = 0; r < rowCount; ++r)
        std::sort(m_ends.begin() + std::ptrdiff_t(m_begin[r]), m_ends.begin() + std::ptrdiff_t(m_begin[r + 1]));
}

bool SortedSpans::anyInside(const std::vector<int32_t> &values, std::size_t begin, std::size_t end, int32_t b,
                            int32_t c) const
{
    const auto first = values.begin() + std::ptrdiff_t(begin), last = values.begin() + std::ptrdiff_t(end);
    const auto it = std::upper_bound(first, last, b);
    return it != last && *it < c;
}

bool SortedSpans::blocks(int32_t row, int32_t b, int32_t c) const
{
    if (row < 0 || std::size_t(row) + 1 >= m_begin.size())
        return false;
    const std::size_t begin = m_begin[std::size_t(row)], end = m_begin[std::size_t(row) + 1];
    if (anyInside(m_starts, begin, end, b, c) || anyInside(m_ends, begin, end, b, c))
        return true;
    const auto first = m_starts.begin() + std::ptrdiff_t(begin);
    const auto after = std::upper_bound(first, m_starts.begin() + std::ptrdiff_t(end), b);
    return after != first && m_furthestEnd[std::size_t(after - m_starts.begin()) - 1] >= c;
}

} // namespace arroplot
