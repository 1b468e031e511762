/*
 * Lets lines and points share movable rows: each is tied to a tree slot, so a push shifts the tree
 * and leaves the items alone. Their row fields go stale until writeRows copies the current rows
 * back.
 */
#include "splicedrows.h"

namespace arroplot {

void SplicedRows::takeNew(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points,
                          std::size_t pointCount)
{
    // Resumes after the lines already taken, so new ones must be appended, with rows given as the
    // tree numbers them now.
    for (std::size_t i = m_lineSlot.size(); i < lines.size(); ++i) {
        const auto &line = lines[i];
        const int32_t slot = m_tree.slotOf(line.row);
        m_lineSlot.push_back(slot);
        if (std::size_t(slot) >= m_spans.size())
            m_spans.resize(std::size_t(slot) + 1);
        if (line.fromPoint >= 0 && line.toPoint >= 0)
            m_spans[std::size_t(slot)].insert(points[std::size_t(line.fromPoint)].x, points[std::size_t(line.toPoint)].x);
    }
    for (std::size_t p = m_pointSlot.size(); p < pointCount; ++p)
        m_pointSlot.push_back(m_tree.slotOf(points[p].row));
}

bool SplicedRows::overlapsInRows(int32_t lo, int32_t hi, int32_t x1, int32_t x2)
{
    return m_tree.anyInRows(lo, hi, [this, x1, x2](int32_t slot) {
        // Slots made for points alone may lie past the end of m_spans; they hold no lines and
        // cannot overlap.
        return std::size_t(slot) < m_spans.size() && m_spans[std::size_t(slot)].overlaps(x1, x2);
    });
}

void SplicedRows::raiseFrom(int32_t from, int32_t by)
{
    if (by != 0)
        m_tree.raiseFrom(from, by);
}

void SplicedRows::lowerTo(int32_t to, int32_t by)
{
    if (by != 0)
        m_tree.lowerTo(to, by);
}

void SplicedRows::writeRows(std::vector<LayoutLine> &lines, std::vector<LayoutPoint> &points)
{
    const std::vector<int32_t> rows = m_tree.rows();
    for (std::size_t i = 0; i < m_lineSlot.size(); ++i)
        lines[i].row = rows[std::size_t(m_lineSlot[i])];
    for (std::size_t p = 0; p < m_pointSlot.size(); ++p)
        points[p].row = rows[std::size_t(m_pointSlot[p])];
}

} // namespace arroplot
