/*
 * Fits a laid-out block into the place of the summary line that stands for it. Earlier rows are
 * moved apart where needed, the block is shifted to the summary's row, and its anchor points are
 * tied to the summary's two ends. The block's points must already be in the state, from
 * m_firstPoint on, and its rows must be final before connectors copy them.
 */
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
    // The line is retired but stays in the list, because its row and end points are still read
    // below.
    m_state.lines[std::size_t(m_summary)].state = -1;
    m_state.rows.takeNew(m_state.lines, m_state.points, m_firstPoint);
    const int32_t base = moveEarlierRows();
    for (auto &line : m_block.lines)
        line.row += base;
    for (std::size_t p = m_firstPoint; p < m_state.points.size(); ++p)
        m_state.points[p].row += base;
    tieAnchors();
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
    // For block rows -2 to 3, m_maxRow is 3 and m_minRowSize is 2: the room needed on either side
    // of row 0.
    m_minRowSize = std::abs(lowest);
}

int32_t BlockSplicer::findSummaryArrow() const
{
    const auto it = m_state.firstLineOfWork.find(m_block.id);
    return it == m_state.firstLineOfWork.end() ? -1 : it->second;
}

bool BlockSplicer::overlapInRows(int32_t lo, int32_t hi) const
{
    // The rows asked about never include the summary's own row, so its line needs no skipping.
    const auto &summary = m_state.lines[std::size_t(m_summary)];
    const auto &points = m_state.points;
    const int32_t x1 = points[std::size_t(summary.fromPoint)].x, x2 = points[std::size_t(summary.toPoint)].x;
    return m_state.rows.overlapsInRows(lo, hi, x1, x2);
}

int32_t BlockSplicer::moveEarlierRows()
{
    // Returns the row on which the block's row 0 lands. Rows beyond the summary's move by one
    // amount and its own row by another, never past them, so each move is one of the row tree.
    auto &rows = m_state.rows;
    const int32_t a = rows.rowOfLine(std::size_t(m_summary));
    const int32_t up = m_maxRow, down = m_minRowSize;
    // Row 0 itself stays put. For block rows -1 to 2, rows from 1 on rise by 2 and rows from -1
    // down sink by 1, each only if something there overlaps the summary in time.
    if (a == 0) {
        const int32_t moveUp = overlapInRows(1, up) ? up : 0;
        const int32_t moveDown = overlapInRows(-down, -1) ? down : 0;
        rows.raiseFrom(1, moveUp);
        rows.lowerTo(-1, moveDown);
        return 0;
    }
    if (a < 0) {
        int32_t same = 0, moveDown = 0;
        // The first test catches a block that would reach row 0 or beyond. Take a = -3, up = 2,
        // down = 1 with overlaps on both sides: row -3 sinks by 2 and the rows beyond by 3, so the
        // block's row 0 lands on -5.
        if (a >= -up || overlapInRows(a + 1, a + up))
            same = moveDown = up;
        if (overlapInRows(a - down, a - 1))
            moveDown += down;
        // The second move carries the rows beyond as well, so the first gives them only the
        // difference.
        rows.lowerTo(a - 1, moveDown - same);
        rows.lowerTo(a, same);
        return a - same;
    }
    int32_t same = 0, moveUp = 0;
    // The mirror case: a block reaching down to row 0 or past it pushes the summary's row up by
    // its lower extent.
    if (down >= a || overlapInRows(a - down, a - 1))
        same = moveUp = down;
    if (overlapInRows(a + 1, a + up))
        moveUp += up;
    rows.raiseFrom(a + 1, moveUp - same);
    rows.raiseFrom(a, same);
    return a + same;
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
    m_state.appendLine(connector);
}

bool BlockSplicer::isAnchor(int32_t point) const
{
    return point >= 0 && std::size_t(point) >= m_firstPoint && m_state.points[std::size_t(point)].flag == 1;
}

// The first replacement stands, so an anchor that matches both ends of the summary goes to its
// start.
void BlockSplicer::replacePoint(int32_t anchor, int32_t by)
{
    auto &replacement = m_replacement[std::size_t(anchor) - m_firstPoint];
    if (replacement < 0)
        replacement = by;
}

int32_t BlockSplicer::resolved(int32_t point) const
{
    if (std::size_t(point) < m_firstPoint)
        return point;
    const int32_t replacement = m_replacement[std::size_t(point) - m_firstPoint];
    return replacement < 0 ? point : replacement;
}

void BlockSplicer::tieAnchors()
{
    // An anchor at the time of the summary's point becomes that point. Every line using it, at
    // either end, moves with it; otherwise a work or relation that merely shares the anchor
    // would lose its point when the anchor is removed.
    auto &points = m_state.points;
    // Point numbers are copied because appending connectors can move the lines in memory.
    const int32_t summaryStart = m_state.lines[std::size_t(m_summary)].fromPoint;
    const int32_t summaryEnd = m_state.lines[std::size_t(m_summary)].toPoint;
    const std::size_t firstConnector = m_state.lines.size();
    m_replacement.assign(points.size() - m_firstPoint, -1);
    for (const auto &line : m_block.lines) {
        if (!isAnchor(line.fromPoint))
            continue;
        if (points[std::size_t(line.fromPoint)].x == points[std::size_t(summaryStart)].x)
            replacePoint(line.fromPoint, summaryStart);
        else
            addConnector(line.row, summaryStart, line.fromPoint);
    }
    for (const auto &line : m_block.lines) {
        if (!isAnchor(line.toPoint))
            continue;
        if (points[std::size_t(line.toPoint)].x == points[std::size_t(summaryEnd)].x)
            replacePoint(line.toPoint, summaryEnd);
        else
            addConnector(line.row, line.toPoint, summaryEnd);
    }
    // Redirecting waits until both passes are done, since they recognise anchors by their original
    // numbers.
    const auto redirect = [this](LayoutLine &line) {
        line.fromPoint = resolved(line.fromPoint);
        line.toPoint = resolved(line.toPoint);
    };
    for (auto &line : m_block.lines)
        redirect(line);
    // A connector made in the first pass may lead to an anchor that the second pass replaced by
    // the summary's end.
    for (std::size_t i = firstConnector; i < m_state.lines.size(); ++i)
        redirect(m_state.lines[i]);
    for (std::size_t p = m_firstPoint; p < points.size(); ++p) {
        // Replaced points are only flagged, not erased, so the point numbers held by lines stay
        // valid.
        if (m_replacement[p - m_firstPoint] >= 0)
            points[p].flag = -1;
    }
}

} // namespace arroplot
