#include "backwardlines.h"

#include "strongcomponents.h"

#include <algorithm>

namespace arroplot {

namespace {

//! Whether a relation of \a type ends at its successor's start (else at its end).
bool endsAtStart(int32_t type)
{
    return type == FinishStart || type == StartStart;
}

//! Whether a relation of \a type leaves its predecessor's start (else its end).
bool leavesStart(int32_t type)
{
    return type == StartStart || type == StartFinish;
}

} // namespace

void BackwardLines::splitCycles()
{
    // Without a line back in time every cycle is vertical, and those are merged already.
    auto &lines = m_state.lines;
    if (std::none_of(lines.begin(), lines.end(), [this](const LayoutLine &line) { return runsBack(line); }))
        return;
    m_firstNew = m_state.points.size();
    linkLines();
    // Only lines within one strongly connected part can close a cycle. The lines back in time
    // are tried first; then any relation line still on a cycle, where the merged point to
    // part lies at its successor's end rather than at the backward line's.
    std::vector<int32_t> component = LowestOfComponents(m_next);
    for (const bool back : {true, false}) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto &line = lines[i];
            if (isRelation(line) && runsBack(line) == back
                && component[std::size_t(line.fromPoint)] == component[std::size_t(line.toPoint)] && splitIfOnCycle(i))
                component = LowestOfComponents(m_next);
        }
    }
    if (!m_splitFrom.empty())
        placeNewPoints();
}

bool BackwardLines::splitIfOnCycle(std::size_t line)
{
    const auto &l = m_state.lines[line];
    if (l.fromPoint == l.toPoint || !leadsTo(l.toPoint, l.fromPoint) || madeByThePlan(l) || !split(line))
        return false;
    linkLines();
    return true;
}

bool BackwardLines::madeByThePlan(const LayoutLine &line)
{
    if (!m_plan)
        m_plan.emplace(m_state);
    return m_plan->onOneCycle(line.predId, leavesStart(line.kind), line.succId, endsAtStart(line.kind));
}

bool BackwardLines::isRelation(const LayoutLine &line) const
{
    const auto &points = m_state.points;
    return line.state != -1 && line.kind >= FinishStart && line.kind <= StartFinish
        && isPoint(line.fromPoint, points.size()) && isPoint(line.toPoint, points.size());
}

bool BackwardLines::runsBack(const LayoutLine &line) const
{
    const auto &points = m_state.points;
    return isRelation(line) && points[std::size_t(line.toPoint)].x < points[std::size_t(line.fromPoint)].x;
}

void BackwardLines::linkLines()
{
    const std::size_t count = m_state.points.size();
    m_next.assign(count, {});
    m_seen.assign(count, 0);
    for (const auto &line : m_state.lines) {
        if (line.state != -1 && isPoint(line.fromPoint, count) && isPoint(line.toPoint, count)
            && line.fromPoint != line.toPoint)
            m_next[std::size_t(line.fromPoint)].push_back(line.toPoint);
    }
}

bool BackwardLines::leadsTo(int32_t from, int32_t to)
{
    ++m_visit;
    std::vector<int32_t> todo {from};
    m_seen[std::size_t(from)] = m_visit;
    while (!todo.empty()) {
        const int32_t point = todo.back();
        todo.pop_back();
        if (point == to)
            return true;
        for (int32_t next : m_next[std::size_t(point)]) {
            if (m_seen[std::size_t(next)] != m_visit) {
                m_seen[std::size_t(next)] = m_visit;
                todo.push_back(next);
            }
        }
    }
    return false;
}

bool BackwardLines::split(std::size_t line)
{
    // The successor's end of the relation moves with every event at the point that the plan
    // puts after it (a work of zero length at the point moves whole); the others stay, and
    // the connector keeps them before it. When what moves leads back to the relation's start,
    // nothing is moved.
    auto &lines = m_state.lines;
    const int32_t point = lines[line].toPoint, succ = lines[line].succId;
    const bool atStart = endsAtStart(lines[line].kind);
    const auto follows = [&](int32_t work, bool start) {
        return work == succ || m_plan->leadsTo(succ, atStart, work, start);
    };
    std::vector<std::pair<std::size_t, bool>> ends; // line, its start (else its end)
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &other = lines[i];
        if (other.state == -1 || i == line)
            continue;
        const bool work = other.kind == WorkArrow, relation = other.kind >= FinishStart && other.kind <= StartFinish;
        if (other.fromPoint == point && ((work && follows(other.workId, true))
                                         || (relation && follows(other.predId, leavesStart(other.kind)))))
            ends.emplace_back(i, true);
        if (other.toPoint == point && ((work && follows(other.workId, false))
                                       || (relation && follows(other.succId, endsAtStart(other.kind)))))
            ends.emplace_back(i, false);
    }
    for (const auto &[i, start] : ends) {
        if (start && lines[i].toPoint != point && leadsTo(lines[i].toPoint, lines[line].fromPoint))
            return false;
    }
    auto &points = m_state.points;
    const auto moved = int32_t(points.size());
    points.push_back(points[std::size_t(point)]);
    points.back().flag = 0;
    m_splitFrom.push_back(point);
    lines[line].toPoint = moved;
    for (const auto &[i, start] : ends)
        (start ? lines[i].fromPoint : lines[i].toPoint) = moved;
    LayoutLine connector;
    connector.state = 0;
    connector.workId = -1;
    connector.kind = ConnectorLine;
    connector.row = points[std::size_t(point)].row;
    connector.fromPoint = point;
    connector.toPoint = moved;
    lines.push_back(connector);
    return true;
}

void BackwardLines::placeNewPoints()
{
    // Each new point follows the point it was split from, so the points stay in order.
    auto &points = m_state.points;
    std::vector<std::vector<int32_t>> after(m_firstNew);
    for (std::size_t k = 0; k < m_splitFrom.size(); ++k) {
        int32_t origin = m_splitFrom[k];
        while (std::size_t(origin) >= m_firstNew)
            origin = m_splitFrom[std::size_t(origin) - m_firstNew];
        after[std::size_t(origin)].push_back(int32_t(m_firstNew + k));
    }
    std::vector<int32_t> position(points.size());
    std::vector<LayoutPoint> ordered;
    ordered.reserve(points.size());
    const auto place = [&](int32_t p) {
        position[std::size_t(p)] = int32_t(ordered.size());
        ordered.push_back(points[std::size_t(p)]);
        ordered.back().ident = position[std::size_t(p)];
    };
    for (std::size_t p = 0; p < m_firstNew; ++p) {
        place(int32_t(p));
        for (int32_t added : after[p])
            place(added);
    }
    points.swap(ordered);
    for (auto &line : m_state.lines) {
        if (isPoint(line.fromPoint, position.size()))
            line.fromPoint = position[std::size_t(line.fromPoint)];
        if (isPoint(line.toPoint, position.size()))
            line.toPoint = position[std::size_t(line.toPoint)];
    }
}

} // namespace arroplot
