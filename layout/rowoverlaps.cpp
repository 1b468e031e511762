/*
 * Keeps two indexes of line spans per row, one built in bulk and one that grows, and asks both.
 * m_indexed counts the lines already taken in, so each question first adds only the newly appended
 * ones.
 */
#include "rowoverlaps.h"

#include <algorithm>

namespace arroplot {

void RowOverlaps::invalidate()
{
    m_built = SortedOverlaps();
    m_rows.clear();
    m_indexed = 0;
}

void RowOverlaps::takeNewLines(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points)
{
    // After a bulk build the loop below finds nothing left; with no lines the counter stays 0 and
    // the next question tries the bulk build again.
    if (m_indexed == 0) {
        std::vector<SortedOverlaps::Range> ranges;
        ranges.reserve(lines.size());
        for (const auto &line : lines) {
            if (line.fromPoint < 0 || line.toPoint < 0)
                continue;
            const int32_t a = points[std::size_t(line.fromPoint)].x, b = points[std::size_t(line.toPoint)].x;
            ranges.push_back({line.row, std::min(a, b), std::max(a, b)});
        }
        m_built = SortedOverlaps(std::move(ranges));
        m_indexed = lines.size();
    }
    // Lines lacking a point are counted too, so they are not looked at again until invalidate.
    for (; m_indexed < lines.size(); ++m_indexed) {
        const auto &line = lines[m_indexed];
        if (line.fromPoint < 0 || line.toPoint < 0)
            continue;
        m_rows[line.row].insert(points[std::size_t(line.fromPoint)].x, points[std::size_t(line.toPoint)].x);
    }
}

bool RowOverlaps::overlapsInRows(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points,
                                 int32_t lo, int32_t hi, int32_t x1, int32_t x2)
{
    takeNewLines(lines, points);
    if (m_built.overlapsInRows(lo, hi, x1, x2))
        return true;
    // The map is ordered by row, so the scan covers just the appended rows within the bounds.
    for (auto it = m_rows.lower_bound(lo); it != m_rows.end() && it->first <= hi; ++it) {
        if (it->second.overlaps(x1, x2))
            return true;
    }
    return false;
}

} // namespace arroplot
