#include "blocksplicer.h"

#include "intervals.h"

#include <algorithm>
#include <cstdlib>

namespace arroplot {

bool BlockSplicer::spliceBlock()
{
    getBlockExtent();
    m_summary = findSummaryArrow();
    if (m_summary < 0)
        return false;
    m_state.lines[std::size_t(m_summary)].state = -1;
    const int32_t base = moveEarlierRows();
    for (auto &line : m_block.lines)
        line.row += base;
    for (std::size_t p = m_firstPoint; p < m_state.points.size(); ++p) {
        m_state.points[p].row += base;
        m_state.points[p].ident = 0;
    }
    tieAnchors();
    for (std::size_t p = m_firstPoint; p < m_state.points.size(); ++p) {
        if (m_state.points[p].ident == 1)
            m_state.points[p].flag = -1;
    }
    return true;
}

void BlockSplicer::getBlockExtent()
{
    if (m_block.lines.empty())
        return;
    int32_t lowest = m_block.lines.front().row;
    m_maxRow = lowest;
    for (const auto &line : m_block.lines) {
        m_maxRow = std::max(m_maxRow, line.row);
        lowest = std::min(lowest, line.row);
    }
    m_minRowSize = std::abs(lowest);
}

int32_t BlockSplicer::findSummaryArrow() const
{
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        if (m_state.lines[i].workId == m_block.id)
            return int32_t(i);
    }
    return -1;
}

bool BlockSplicer::overlapInRows(int32_t lo, int32_t hi) const
{
    const auto &summary = m_state.lines[std::size_t(m_summary)];
    const auto &points = m_state.points;
    const int32_t x1 = points[std::size_t(summary.fromPoint)].x, x2 = points[std::size_t(summary.toPoint)].x;
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        const auto &line = m_state.lines[i];
        if (int32_t(i) == m_summary || line.row < lo || line.row > hi || line.fromPoint < 0 || line.toPoint < 0)
            continue;
        if (intervals::overlap(points[std::size_t(line.fromPoint)].x, points[std::size_t(line.toPoint)].x, x1, x2))
            return true;
    }
    return false;
}

int32_t BlockSplicer::moveEarlierRows()
{
    // Returns the row on which the block's row 0 lands.
    const int32_t a = m_state.lines[std::size_t(m_summary)].row;
    const int32_t up = m_maxRow, down = m_minRowSize;
    if (a == 0) {
        const int32_t moveUp = overlapInRows(1, up) ? up : 0;
        const int32_t moveDown = overlapInRows(-down, -1) ? down : 0;
        shiftEarlier([=](int32_t r) { return r > 0 ? r + moveUp : (r < 0 ? r - moveDown : r); });
        return 0;
    }
    if (a < 0) {
        int32_t same = 0, moveDown = 0;
        if (a >= -up || overlapInRows(a + 1, a + up))
            same = moveDown = up;
        if (overlapInRows(a - down, a - 1))
            moveDown += down;
        shiftEarlier([=](int32_t r) { return r < a ? r - moveDown : (r == a ? r - same : r); });
        return a - same;
    }
    int32_t same = 0, moveUp = 0;
    if (down >= a || overlapInRows(a - down, a - 1))
        same = moveUp = down;
    if (overlapInRows(a + 1, a + up))
        moveUp += up;
    shiftEarlier([=](int32_t r) { return r > a ? r + moveUp : (r == a ? r + same : r); });
    return a + same;
}

void BlockSplicer::shiftEarlier(const std::function<int32_t(int32_t)> &shift)
{
    for (auto &line : m_state.lines)
        line.row = shift(line.row);
    for (std::size_t p = 0; p < m_firstPoint; ++p)
        m_state.points[p].row = shift(m_state.points[p].row);
}

void BlockSplicer::addConnector(int32_t row, int32_t from, int32_t to)
{
    LayoutLine connector;
    connector.state = 0;
    connector.workId = -1;
    connector.kind = ConnectorLine;
    connector.row = row;
    connector.fromPoint = from;
    connector.toPoint = to;
    m_state.lines.push_back(connector);
}

void BlockSplicer::tieAnchors()
{
    auto &points = m_state.points;
    const int32_t summaryStart = m_state.lines[std::size_t(m_summary)].fromPoint;
    const int32_t summaryEnd = m_state.lines[std::size_t(m_summary)].toPoint;
    for (auto &line : m_block.lines) {
        auto &anchor = points[std::size_t(line.fromPoint)];
        if (anchor.flag != 1)
            continue;
        if (anchor.x == points[std::size_t(summaryStart)].x) {
            anchor.ident = 1;
            line.fromPoint = summaryStart;
        } else {
            addConnector(line.row, summaryStart, line.fromPoint);
        }
    }
    for (auto &line : m_block.lines) {
        auto &anchor = points[std::size_t(line.toPoint)];
        if (anchor.flag != 1)
            continue;
        if (anchor.x == points[std::size_t(summaryEnd)].x) {
            anchor.ident = 1;
            line.toPoint = summaryEnd;
        } else {
            addConnector(line.row, line.toPoint, summaryEnd);
        }
    }
}

} // namespace arroplot
