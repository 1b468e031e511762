#include "verticalcycles.h"

#include "strongcomponents.h"

namespace arroplot {

void VerticalCycles::mergeVerticalCycles()
{
    // A cycle takes two vertical lines at least; most networks have none.
    if (linkVerticalLines() < 2)
        return;
    const std::vector<int32_t> root = LowestOfComponents(m_next);
    for (std::size_t p = 0; p < root.size(); ++p) {
        if (root[p] != int32_t(p)) {
            removeMergedPoints(root);
            return;
        }
    }
}

std::size_t VerticalCycles::linkVerticalLines()
{
    const auto &points = m_state.points;
    std::size_t count = 0;
    for (const auto &line : m_state.lines) {
        if (line.state == -1 || !isPoint(line.fromPoint, points.size()) || !isPoint(line.toPoint, points.size())
            || line.fromPoint == line.toPoint
            || points[std::size_t(line.fromPoint)].x != points[std::size_t(line.toPoint)].x)
            continue;
        if (count++ == 0)
            m_next.assign(points.size(), {});
        m_next[std::size_t(line.fromPoint)].push_back(line.toPoint);
    }
    return count;
}

void VerticalCycles::removeMergedPoints(const std::vector<int32_t> &root)
{
    const std::vector<int32_t> position = m_state.keepPoints([&root](std::size_t p) { return root[p] == int32_t(p); });
    const std::size_t count = position.size();
    for (auto &line : m_state.lines) {
        if (isPoint(line.fromPoint, count))
            line.fromPoint = position[std::size_t(root[std::size_t(line.fromPoint)])];
        if (isPoint(line.toPoint, count))
            line.toPoint = position[std::size_t(root[std::size_t(line.toPoint)])];
    }
    // A connector inside a merged cycle now joins a point to itself and is not drawn (a relation
    // line like it is not written).
    std::erase_if(m_state.lines, [](const LayoutLine &line) {
        return line.kind == ConnectorLine && line.fromPoint >= 0 && line.fromPoint == line.toPoint;
    });
}

} // namespace arroplot
