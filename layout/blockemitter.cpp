/*
 * Turns a block's events and arrows into drawable points and lines. The lines are kept in the
 * block, while the points are appended to the shared state. Point numbers follow from the state's
 * point count on entry, so the lines can be written before the points exist.
 */
#include "blockemitter.h"

namespace arroplot {

// A merged event is drawn at the event it went into, following one step only. With 10 earlier
// points, point number 3 gives 13; -1 makes the caller drop the line.
int32_t BlockEmitter::pointOf(int32_t event) const
{
    const auto &events = m_block.events;
    const int32_t drawn = events[event].merged ? events[event].mergedInto : event;
    if (drawn < 0 || events[drawn].merged || events[drawn].pointNo < 0)
        return -1;
    return m_firstPoint + events[drawn].pointNo;
}

int32_t BlockEmitter::workIdOf(int32_t workArrow) const
{
    if (workArrow < 0 || m_block.arrows[workArrow].work < 0)
        return 0;
    return m_block.works[m_block.arrows[workArrow].work].id;
}

void BlockEmitter::emitBlockGeometry()
{
    m_firstPoint = int32_t(m_state.points.size());
    m_block.lines.clear();
    for (const auto &arrow : m_block.arrows) {
        if (arrow.kind == HiddenLink)
            continue;
        LayoutLine line;
        line.kind = arrow.kind;
        line.row = arrow.row;
        line.fromPoint = pointOf(arrow.from);
        line.toPoint = pointOf(arrow.to);
        if (line.fromPoint < 0 || line.toPoint < 0)
            continue;
        if (arrow.kind == WorkArrow) {
            line.workId = m_block.works[arrow.work].id;
        } else {
            line.workId = -1;
            // A relation lacking either work gets 0 for both ids.
            const bool bothWorks = arrow.pred >= 0 && arrow.succ >= 0;
            line.predId = bothWorks ? workIdOf(arrow.pred) : 0;
            line.succId = bothWorks ? workIdOf(arrow.succ) : 0;
        }
        m_block.lines.push_back(line);
    }
    int32_t drawn = 0;
    for (const auto &event : m_block.events)
        drawn += event.merged ? 0 : 1;
    // The drawn events must be numbered from 0 without gaps to fit this size.
    m_state.points.resize(m_state.points.size() + std::size_t(drawn));
    for (std::size_t e = 0; e < m_block.events.size(); ++e) {
        const auto &event = m_block.events[e];
        if (event.merged)
            continue;
        auto &point = m_state.points[std::size_t(m_firstPoint + event.pointNo)];
        point = LayoutPoint {event.x, event.row, int32_t(e), 0};
    }
}

} // namespace arroplot
