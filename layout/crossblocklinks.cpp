#include "crossblocklinks.h"

#include "intervals.h"

#include <algorithm>

namespace arroplot {

void CrossBlockLinks::linkCrossBlockRelations()
{
    indexWorkLines();
    for (const auto &relation : m_state.pending)
        linkRelation(relation);
    orientVerticalLines();
}

void CrossBlockLinks::indexWorkLines()
{
    for (std::size_t i = 0; i < m_state.lines.size(); ++i) {
        if (m_state.lines[i].kind == WorkArrow)
            m_workLines[m_state.lines[i].workId].push_back(int32_t(i));
    }
}

bool CrossBlockLinks::findWorkLines(const PendingRelation &relation, int32_t &pred, int32_t &succ) const
{
    // The work lines are scanned in order until both works are known; each keeps the latest
    // of its lines seen by then.
    const auto p = m_workLines.find(relation.predId);
    const auto s = m_workLines.find(relation.succId);
    if (p == m_workLines.end() || s == m_workLines.end())
        return false;
    const int32_t stop = std::max(p->second.front(), s->second.front());
    pred = *std::prev(std::upper_bound(p->second.begin(), p->second.end(), stop));
    succ = *std::prev(std::upper_bound(s->second.begin(), s->second.end(), stop));
    return true;
}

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
    default:
        from = pred.fromPoint;
        to = succ.toPoint;
        break;
    }
    if (from < 0 || to < 0)
        return;
    const int32_t row = pred.row > 0 ? std::max(pred.row, succ.row) + 1 : std::min(pred.row, succ.row) - 1;
    const int32_t x1 = m_state.points[std::size_t(from)].x, x2 = m_state.points[std::size_t(to)].x;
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
}

void CrossBlockLinks::findRowSpanBlocker(int32_t row, int32_t xLow, int32_t xHigh)
{
    const auto &points = m_state.points;
    bool blocked = false;
    for (const auto &line : m_state.lines) {
        if (line.state == -1 || line.row != row || line.fromPoint < 0 || line.toPoint < 0)
            continue;
        const int32_t d = points[std::size_t(line.fromPoint)].x, e = points[std::size_t(line.toPoint)].x;
        if (d == e)
            continue;
        if (intervals::strictlyBetween(d, xLow, xHigh) || intervals::strictlyBetween(e, xLow, xHigh)
            || (d <= xLow && e >= xHigh)) {
            blocked = true;
            break;
        }
    }
    if (!blocked)
        return;
    const auto moves = [row](int32_t r) { return row > 0 ? r >= row : r <= row; };
    const int32_t step = row > 0 ? 1 : -1;
    for (auto &line : m_state.lines) {
        if (line.state != -1 && moves(line.row))
            line.row += step;
    }
    for (auto &point : m_state.points) {
        if (moves(point.row))
            point.row += step;
    }
}

void CrossBlockLinks::orientVerticalLines()
{
    // Exchanging two point records and every reference to them keeps each line on its point,
    // so only the numbering changes: kept as a permutation.
    auto &points = m_state.points;
    std::vector<int32_t> position(points.size()), atPosition(points.size());
    for (std::size_t p = 0; p < points.size(); ++p)
        position[p] = atPosition[p] = int32_t(p);
    for (const auto &line : m_state.lines) {
        if (line.kind == WorkArrow || line.fromPoint < 0 || line.toPoint < 0)
            continue;
        const int32_t from = line.fromPoint, to = line.toPoint;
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
    for (auto &line : m_state.lines) {
        if (line.fromPoint >= 0)
            line.fromPoint = position[std::size_t(line.fromPoint)];
        if (line.toPoint >= 0)
            line.toPoint = position[std::size_t(line.toPoint)];
    }
}

} // namespace arroplot
