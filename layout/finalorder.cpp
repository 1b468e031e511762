/*
 * Puts the points of the whole network in order and keeps the lines' point numbers in step with
 * them. Points are sorted, then the ends of zero-duration works are joined, then points flagged -1
 * are removed; each step rewrites fromPoint and toPoint, because the next one uses them as
 * indices. flagLinePoints is a separate pass that moves flagged points to the row of a line still
 * using them.
 */
#include "finalorder.h"

#include "exchangeorder.h"

#include <cstdlib>

namespace arroplot {

void FinalOrder::sortAndMergePoints()
{
    orderPoints();
    mergeZeroDurationWorks();
    removeFlaggedPoints();
}

void FinalOrder::orderPoints()
{
    auto &points = m_state.points;
    std::vector<int64_t> keys;
    keys.reserve(points.size());
    for (const auto &point : points)
        keys.push_back(ExchangeOrder::pairKey(point.x, point.row));
    const std::vector<int32_t> order = ExchangeOrder::strict(keys);
    std::vector<int32_t> position(points.size());
    std::vector<LayoutPoint> sorted;
    sorted.reserve(points.size());
    for (std::size_t p = 0; p < order.size(); ++p) {
        // order maps new to old positions; the lines need the inverse, old to new.
        position[std::size_t(order[p])] = int32_t(p);
        sorted.push_back(points[std::size_t(order[p])]);
        sorted.back().ident = int32_t(p);
    }
    points.swap(sorted);
    for (auto &line : m_state.lines) {
        if (isPoint(line.fromPoint, points.size()))
            line.fromPoint = position[std::size_t(line.fromPoint)];
        if (isPoint(line.toPoint, points.size()))
            line.toPoint = position[std::size_t(line.toPoint)];
    }
}

void FinalOrder::mergeZeroDurationWorks()
{
    // A work of zero duration is drawn through its start point; every line at its end point
    // moves to the start point. A work whose two ends already are one point is left alone.
    auto &points = m_state.points;
    // The sets are indexed by point position, so they can be set up only after the sort.
    m_sets.reset(points.size());
    for (const auto &line : m_state.lines) {
        if (line.kind != WorkArrow || !isPoint(line.fromPoint, points.size()) || !isPoint(line.toPoint, points.size()))
            continue;
        const int32_t from = m_sets.find(line.fromPoint), to = m_sets.find(line.toPoint);
        // Equal roots must be skipped, or the surviving point would be flagged for removal. With
        // zero-duration works 1-2 and 2-3, point 2 joins 1, then point 3 joins 1 as well.
        if (from == to || points[std::size_t(from)].x != points[std::size_t(to)].x)
            continue;
        points[std::size_t(to)].flag = -1;
        m_sets.attach(to, from);
    }
    for (auto &line : m_state.lines) {
        if (isPoint(line.fromPoint, points.size()))
            line.fromPoint = m_sets.find(line.fromPoint);
        if (isPoint(line.toPoint, points.size()))
            line.toPoint = m_sets.find(line.toPoint);
    }
}

void FinalOrder::removeFlaggedPoints()
{
    const auto &points = m_state.points;
    const std::vector<int32_t> position = m_state.keepPoints([&points](std::size_t p) { return points[p].flag != -1; });
    // Line ends still hold the numbers from before the removal, so they are checked against the
    // size of the old-to-new map.
    const std::size_t count = position.size();
    for (auto &line : m_state.lines) {
        line.fromPoint = isPoint(line.fromPoint, count) ? position[std::size_t(line.fromPoint)] : -1;
        line.toPoint = isPoint(line.toPoint, count) ? position[std::size_t(line.toPoint)] : -1;
        // A line that lost an end cannot be drawn; state -1 also makes flagLinePoints treat its
        // ends as candidates for moving.
        if (line.fromPoint < 0 || line.toPoint < 0)
            line.state = -1;
    }
}

void FinalOrder::flagLinePoints()
{
    auto &points = m_state.points;
    const auto &lines = m_state.lines;
    std::vector<std::vector<int32_t>> touching(points.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &line = lines[i];
        if (!isPoint(line.fromPoint, points.size()) || !isPoint(line.toPoint, points.size()))
            continue;
        if (line.state == -1) {
            // Both ends of a dropped line are flagged, and the line stays out of touching, so it
            // cannot hold a point on its row.
            points[std::size_t(line.fromPoint)].flag = 1;
            points[std::size_t(line.toPoint)].flag = 1;
            continue;
        }
        touching[std::size_t(line.fromPoint)].push_back(int32_t(i));
        if (line.toPoint != line.fromPoint)
            touching[std::size_t(line.toPoint)].push_back(int32_t(i));
    }
    for (std::size_t p = 0; p < points.size(); ++p) {
        auto &point = points[p];
        if (point.flag == 0)
            continue;
        bool onOwnRow = false;
        int32_t nearest = -1;
        for (int32_t i : touching[p]) {
            const auto &line = lines[std::size_t(i)];
            // A line of any kind on the point's own row keeps the point there, but only work lines
            // can pull it to another row.
            if (line.row == point.row) {
                onOwnRow = true;
                break;
            }
            // The strict comparison keeps the earlier line on a tie. A point on row -4 with work
            // lines on rows -1 and -6 moves to -6, at distance 2 against 3.
            if (line.kind == WorkArrow
                && (nearest < 0 || std::abs(line.row - point.row) < std::abs(lines[std::size_t(nearest)].row - point.row)))
                nearest = i;
        }
        if (!onOwnRow && nearest >= 0)
            point.row = lines[std::size_t(nearest)].row;
    }
}

} // namespace arroplot
