#include "rowoverlaps.h"

namespace arroplot {

void RowOverlaps::invalidate()
{
    m_rows.clear();
    m_indexed = 0;
}

void RowOverlaps::takeNewLines(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points)
{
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
    for (auto it = m_rows.lower_bound(lo); it != m_rows.end() && it->first <= hi; ++it) {
        if (it->second.overlaps(x1, x2))
            return true;
    }
    return false;
}

} // namespace arroplot
