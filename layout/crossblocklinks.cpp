/*
 * Draws each waiting relation between two blocks as a line on a row outside both works, then
 * removes cycles and renumbers points. While relations are drawn, lines and points refer to row
 * objects held in m_rows, and the row numbers in m_state are out of date until writeRows copies
 * them back. m_lineRow runs parallel to m_state.lines, so each appended line needs its entry
 * there. The cycle passes and the turning of vertical lines run even when no relation is waiting.
 */
#include "crossblocklinks.h"

#include "backwardlines.h"
#include "verticalcycles.h"

#include <algorithm>

namespace arroplot {

void CrossBlockLinks::linkCrossBlockRelations()
{
    // Without relations across blocks no row moves: the row objects are not needed.
    if (!m_state.pending.empty()) {
        indexWorkLines();
        indexRows();
        for (const auto &relation : m_state.pending)
            linkRelation(relation);
        // Must come before the passes below, which work on m_state and know nothing of the row
        // objects.
        writeRows();
    }
    VerticalCycles(m_state).mergeVerticalCycles();
    BackwardLines(m_state).splitCycles();
    orientVerticalLines();
}

// Each list ascends by line index, which findWorkLines relies on. Dropped lines are listed too.
void CrossBlockLinks::indexWorkLines()
{
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        if (m_state.lines[i].kind == WorkArrow)
            m_workLines[m_state.lines[i].workId].push_back(int32_t(i));
    }
}

void CrossBlockLinks::indexRows()
{
    // Live lines and all points stand on row objects, so that opening a row moves them all at
    // once. Dropped lines keep their rows: nothing reads them any more. The rows are made in
    // one go, row k at the k-th smallest value.
    const std::vector<int32_t> values = usedRows();
    m_rows = RowSpace(values);
    // Row object k was made from values[k], so the position in the sorted list is the object: with
    // rows {-2, 0, 3}, row 3 is object 2.
    const auto rowOf = [&values](int32_t value) {
        return int32_t(std::lower_bound(values.begin(), values.end(), value) - values.begin());
    };
    // Each relation adds at most one line and one row.
    const std::size_t linked = m_state.pending.size();
    m_state.lines.reserve(m_state.lines.size() + linked);
    m_rows.reserve(values.size() + linked);
    m_lineRow.reserve(m_state.lines.size() + linked);
    m_lineRow.assign(m_state.lines.size(), -1);
    std::vector<SortedSpans::Line> spans;
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        if (m_state.lines[i].state == -1)
            continue;
        m_lineRow[i] = rowOf(m_state.lines[i].row);
        // Lines without a length are left out and so never block a row.
        int32_t d = 0, e = 0;
        if (spanOf(m_state.lines[i], d, e))
            spans.push_back({m_lineRow[i], d, e});
    }
    m_builtSpans = SortedSpans(values.size(), std::move(spans));
    m_pointRow.reserve(m_state.points.size());
    for (const auto &point : m_state.points)
        m_pointRow.push_back(rowOf(point.row));
}

// Has to cover every row that indexRows looks up, since rowOf expects an exact match.
std::vector<int32_t> CrossBlockLinks::usedRows() const
{
    std::vector<int32_t> values;
    values.reserve(m_state.lines.size() + m_state.points.size());
    for (const auto &line : m_state.lines) {
        if (line.state != -1)
            values.push_back(line.row);
    }
    for (const auto &point : m_state.points)
        values.push_back(point.row);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The ends come in the line's own direction, so d can be larger than e.
bool CrossBlockLinks::spanOf(const LayoutLine &line, int32_t &d, int32_t &e) const
{
    if (line.fromPoint < 0 || line.toPoint < 0)
        return false;
    d = m_state.points[std::size_t(line.fromPoint)].x;
    e = m_state.points[std::size_t(line.toPoint)].x;
    return d != e;
}

// A dropped line has no row object, but a work's list can still lead to it; its stored row is used
// then.
int32_t CrossBlockLinks::rowOfLine(int32_t line) const
{
    const int32_t row = m_lineRow[std::size_t(line)];
    return row < 0 ? m_state.lines[std::size_t(line)].row : m_rows.value(row);
}

void CrossBlockLinks::writeRows()
{
    const std::vector<int32_t> values = m_rows.values();
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        if (m_lineRow[i] >= 0)
            m_state.lines[i].row = values[std::size_t(m_lineRow[i])];
    }
    for (std::size_t p = 0; p < m_state.points.size(); ++p)
        m_state.points[p].row = values[std::size_t(m_pointRow[p])];
}

bool CrossBlockLinks::findWorkLines(const PendingRelation &relation, int32_t &pred, int32_t &succ) const
{
    // The work lines are scanned in order until both works are known; each keeps the latest
    // of its lines seen by then.
    const auto p = m_workLines.find(relation.predId);
    const auto s = m_workLines.find(relation.succId);
    if (p == m_workLines.end() || s == m_workLines.end())
        return false;
    // Both works are known at the later of their first lines. With pred lines {2, 4, 9} and succ
    // lines {5}, the stop is 5, so pred is 4 and succ is 5. As the stop is not below either first
    // line, stepping back from upper_bound is always valid.
    const int32_t stop = std::max(p->second.front(), s->second.front());
    pred = *std::prev(std::upper_bound(p->second.begin(), p->second.end(), stop));
    succ = *std::prev(std::upper_bound(s->second.begin(), s->second.end(), stop));
    return true;
}

// Leaves everything unchanged when a work has no line or the needed end has no point.
void CrossBlockLinks::linkRelation(const PendingRelation &relation)
{
    int32_t predLine = -1, succLine = -1;
    if (!findWorkLines(relation, predLine, succLine))
        return;
    const LayoutLine pred = m_state.lines[std::size_t(predLine)];
    const LayoutLine succ = m_state.lines[std::size_t(succLine)];
    int32_t from = -1, to = -1;
    switch (relation.type) {
    case FinishStart:
        from = pred.toPoint;
        to = succ.fromPoint;
        break;
    case StartStart:
        from = pred.fromPoint;
        to = succ.fromPoint;
        break;
    case FinishFinish:
        from = pred.toPoint;
        to = succ.toPoint;
        break;
    // The remaining type runs from the predecessor's start to the successor's end.
    default:
        from = pred.fromPoint;
        to = succ.toPoint;
        break;
    }
    if (from < 0 || to < 0)
        return;
    const int32_t h = rowOfLine(predLine), l = rowOfLine(succLine);
    // The predecessor's row alone decides the side. Rows 3 and 5 give 6; rows -2 and 4 give -3.
    // The result is never 0, and both works lie strictly inside it, so opening the row does not
    // move them.
    const int32_t row = h > 0 ? std::max(h, l) + 1 : std::min(h, l) - 1;
    const int32_t x1 = m_state.points[std::size_t(from)].x, x2 = m_state.points[std::size_t(to)].x;
    // Has to run before the line is added and its row object fetched, because it may push the
    // present occupants of this row outward.
    findRowSpanBlocker(row, std::min(x1, x2), std::max(x1, x2));
    LayoutLine line;
    line.state = 0;
    line.workId = 0;
    line.kind = relation.type;
    line.fromPoint = from;
    line.toPoint = to;
    line.row = row;
    line.predId = relation.predId;
    line.succId = relation.succId;
    m_state.appendLine(line);
    const int32_t rowObject = m_rows.rowFor(row);
    m_lineRow.push_back(rowObject);
    // m_builtSpans is built once, before linking, so new lines go into m_linkedSpans, where later
    // relations find them.
    int32_t d = 0, e = 0;
    if (spanOf(line, d, e))
        m_linkedSpans[rowObject].insert(d, e);
}

// Also makes the room: if a line on the row blocks the time span, the row and those beyond it
// shift. Without a blocker the relation shares the row. Both span tables are keyed by row object,
// so they stay valid after a shift.
void CrossBlockLinks::findRowSpanBlocker(int32_t row, int32_t xLow, int32_t xHigh)
{
    // Every live line and point at the row and beyond it (away from row 0) moves one row out.
    const int32_t onRow = m_rows.rowAt(row);
    if (onRow < 0)
        return;
    const auto linked = m_linkedSpans.find(onRow);
    if (!m_builtSpans.blocks(onRow, xLow, xHigh)
        && (linked == m_linkedSpans.end() || !linked->second.blocks(xLow, xHigh)))
        return;
    if (row > 0)
        m_rows.moveUpFrom(row);
    else
        m_rows.moveDownFrom(row);
}

void CrossBlockLinks::orientVerticalLines()
{
    // Exchanging two point records and every reference to them keeps each line on its point,
    // so only the numbering changes: kept as a permutation.
    auto &points = m_state.points;
    // position gives the new number of an old point, atPosition is its inverse; both must be
    // swapped together.
    std::vector<int32_t> position(points.size()), atPosition(points.size());
    for (std::size_t p = 0; p < points.size(); ++p)
        position[p] = atPosition[p] = int32_t(p);
    for (const auto &line : m_state.lines) {
        if (line.kind == WorkArrow || line.fromPoint < 0 || line.toPoint < 0)
            continue;
        const int32_t from = line.fromPoint, to = line.toPoint;
        // Compares the current numbers, not the original ones, as earlier lines may have exchanged
        // these points already. A line from 5 to 2 at equal x makes 5 the new 2 and 2 the new 5,
        // so it ends up running from 2 to 5.
        if (points[std::size_t(from)].x != points[std::size_t(to)].x || position[std::size_t(to)] >= position[std::size_t(from)])
            continue;
        std::swap(position[std::size_t(from)], position[std::size_t(to)]);
        atPosition[std::size_t(position[std::size_t(from)])] = from;
        atPosition[std::size_t(position[std::size_t(to)])] = to;
    }
    std::vector<LayoutPoint> ordered;
    ordered.reserve(points.size());
    for (int32_t p : atPosition)
        ordered.push_back(points[std::size_t(p)]);
    points.swap(ordered);
    // Every line is renumbered, work lines and dropped ones included, since the records have moved
    // for all of them; a missing point stays negative.
    for (auto &line : m_state.lines) {
        if (line.fromPoint >= 0)
            line.fromPoint = position[std::size_t(line.fromPoint)];
        if (line.toPoint >= 0)
            line.toPoint = position[std::size_t(line.toPoint)];
    }
}

} // namespace arroplot
