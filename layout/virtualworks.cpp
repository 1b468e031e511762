/*
 * Takes the virtual start and finish works out of a block's drawing in one of two ways. Either
 * their arrows are erased together with the links that touch them, or each arrow is hidden, its
 * outer event is marked merged and its links may pass to a real work beside it on the row. A
 * separate step flags the points at the open ends of works in the shared layout state. Arrows
 * refer to each other by index, so the order of the arrow list matters throughout.
 */
#include "virtualworks.h"

#include <unordered_map>

namespace arroplot {

namespace {

bool isVirtualId(int32_t id)
{
    return id == VirtualStartId || id == VirtualFinishId;
}

} // namespace

void VirtualWorks::markVirtualArrows()
{
    auto &arrows = m_block.arrows;
    const auto &works = m_block.works;
    // Takes an index into arrows, where a negative one means no arrow; it has to be asked before
    // the erase below, while the indices still hold.
    const auto virtualWork = [&](int32_t workArrow) {
        return workArrow >= 0 && arrows[workArrow].work >= 0 && isVirtualId(works[arrows[workArrow].work].id);
    };
    for (auto &arrow : arrows)
        arrow.mark = 0;
    for (auto &arrow : arrows) {
        if (arrow.kind == WorkArrow && isVirtualId(works[arrow.work].id))
            arrow.mark = 1;
    }
    for (auto &arrow : arrows) {
        if (arrow.mark == 0 && arrow.kind != WorkArrow && (virtualWork(arrow.pred) || virtualWork(arrow.succ)))
            arrow.mark = 1;
    }
    // Real works come before the virtual ones, so the arrow indices of real works do not move.
    std::erase_if(arrows, [](const LayoutArrow &arrow) { return arrow.mark != 0; });
}

// Returns the first arrow that carries the work, whatever its kind, or -1 when the block has none.
int32_t VirtualWorks::arrowOfWorkId(int32_t id) const
{
    for (std::size_t i = 0; i < m_block.arrows.size(); ++i) {
        const int32_t work = m_block.arrows[i].work;
        if (work >= 0 && m_block.works[work].id == id)
            return int32_t(i);
    }
    return -1;
}

void VirtualWorks::removeVirtualStartArrows()
{
    const int32_t start = arrowOfWorkId(VirtualStartId);
    if (start >= 0)
        absorbStart(start);
    // By now the start's arrow is a HiddenLink, so the search in absorbFinish, which wants a
    // WorkArrow, cannot pick it as the last work.
    const int32_t finish = arrowOfWorkId(VirtualFinishId);
    if (finish >= 0)
        absorbFinish(finish);
}

void VirtualWorks::absorbStart(int32_t virtualArrow)
{
    auto &arrows = m_block.arrows;
    auto &v = arrows[virtualArrow];
    // Only the outer event goes, with -1 for no event taking its place; v.to stays as the common
    // start node.
    m_block.events[v.from].merged = 1;
    m_block.events[v.from].mergedInto = -1;
    v.kind = HiddenLink;
    int32_t first = -1;
    for (std::size_t j = 0; j < arrows.size() && first < 0; ++j) {
        if (int32_t(j) != virtualArrow && arrows[j].kind == WorkArrow && arrows[j].row == v.row && arrows[j].from == v.to)
            first = int32_t(j);
    }
    if (first < 0)
        return;
    for (auto &arrow : arrows) {
        if (arrow.kind == FinishStart && arrow.pred == virtualArrow)
            arrow.pred = first;
    }
}

void VirtualWorks::absorbFinish(int32_t virtualArrow)
{
    auto &arrows = m_block.arrows;
    auto &v = arrows[virtualArrow];
    m_block.events[v.to].merged = 1;
    m_block.events[v.to].mergedInto = -1;
    v.kind = HiddenLink;
    int32_t last = -1;
    for (std::size_t j = 0; j < arrows.size() && last < 0; ++j) {
        // The work sought ends at the very event where the virtual finish begins.
        if (int32_t(j) != virtualArrow && arrows[j].kind == WorkArrow && arrows[j].row == v.row && arrows[j].to == v.from)
            last = int32_t(j);
    }
    if (last < 0)
        return;
    for (auto &arrow : arrows) {
        // A link that led to the start of the virtual work now leads to the end of the last one,
        // which is the same event, hence the change of kind.
        if (arrow.kind == FinishStart && arrow.succ == virtualArrow) {
            arrow.succ = last;
            arrow.kind = FinishFinish;
        }
    }
}

void VirtualWorks::markVirtualEndPoints(LayoutState &state) const
{
    // A work may have several lines, and all of them get their ends flagged; grouping them first
    // saves a search through the lines for each work.
    std::unordered_map<int32_t, std::vector<std::size_t>> linesOfWork;
    for (std::size_t i = 0; i < m_block.lines.size(); ++i)
        linesOfWork[m_block.lines[i].workId].push_back(i);
    for (const auto &work : m_block.works) {
        if (work.endTies == 0)
            continue;
        const auto it = linesOfWork.find(work.id);
        if (it == linesOfWork.end())
            continue;
        for (std::size_t i : it->second) {
            const auto &line = m_block.lines[i];
            // endTies is 1 for the start, 2 for the finish and 3 for both. The line's point
            // numbers index state.points directly, so they must already be numbers of the state
            // and not negative.
            if (work.endTies == 1 || work.endTies == 3)
                state.points[std::size_t(line.fromPoint)].flag = 1;
            if (work.endTies == 2 || work.endTies == 3)
                state.points[std::size_t(line.toPoint)].flag = 1;
        }
    }
}

} // namespace arroplot
