#include "nodedraw/swltplacement.h"

#include "model/ctask.h"
#include "model/ctasks.h"
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <QStringView>
#include <algorithm>

namespace varo {

namespace {

void raise(SwltGridCell &reached, SwltGridCell used)
{
    reached.row = std::max(reached.row, used.row);
    reached.column = std::max(reached.column, used.column);
}

bool showsChildren(const CTask &work)
{
    if (work.childNum <= 0)
        return false;
    const CTaskPtr first = work.childTasks->Item(1);
    return first && first->drawNum != 0;
}

} // namespace

void SwltPlacement::place(CTask &work, SwltGridCell cell, SwltGridCell &reached)
{
    m_outerReached = &reached;
    begin(work, cell);
    while (!m_visits.empty()) {
        if (advance(m_visits.back()))
            continue;
        const SwltGridCell used = m_visits.back().used;
        m_visits.pop_back();
        if (m_visits.empty())
            raise(reached, used);
        else
            raise(m_visits.back().used, used);
    }
}

SwltGridCell &SwltPlacement::callerReached()
{
    return m_visits.size() > 1 ? m_visits[m_visits.size() - 2].used : *m_outerReached;
}

void SwltPlacement::begin(CTask &work, SwltGridCell cell)
{
    work.Cx2 = cell.column;
    work.Cy2 = cell.row;
    Visit visit;
    visit.work = &work;
    visit.cell = cell;
    visit.used = cell;
    visit.childrenPlaced = showsChildren(work);
    visit.stage = visit.childrenPlaced ? Stage::Children : Stage::Links;
    m_visits.push_back(std::move(visit));
}

// A visit that starts another returns at once: the start may move the
// stack's storage, and the new top goes first.
bool SwltPlacement::advance(Visit &visit)
{
    switch (visit.stage) {
    case Stage::Children:
        return placeChildren(visit);
    case Stage::Links:
        placeLinks(visit);
        return visit.stage == Stage::Successors && placeSuccessors(visit);
    case Stage::Successors:
        return placeSuccessors(visit);
    }
    return false;
}

// Starts the next child without predecessors in the row below those used.
// After the last one the caller learns the rows and columns the children
// used, and the work's successors count rows from its own row again.
bool SwltPlacement::placeChildren(Visit &visit)
{
    const CTasks &children = *visit.work->childTasks;
    while (visit.nextChild <= children.Count()) {
        const CTaskPtr child = children.Item(visit.nextChild++);
        if (child->Flow != NetworkHiddenWork && child->join.isEmpty()) {
            begin(*child, {visit.used.row + 1, visit.cell.column});
            return true;
        }
    }
    raise(callerReached(), visit.used);
    visit.used.row = visit.cell.row;
    visit.stage = Stage::Links;
    return true;
}

// A flow work brings its parent's whole flow block, which ends its visit;
// any other work goes on to its successors, right of what it and its
// children use.
void SwltPlacement::placeLinks(Visit &visit)
{
    if (visit.work->Flow == FlowBlockWork) {
        visit.used = placeSwltFlowBlock(m_plan, *visit.work, visit.cell);
        return;
    }
    if (visit.work->join1.isEmpty())
        return;
    visit.successors = successorsOf(*visit.work);
    visit.successorColumn = visit.used.column + 1;
    visit.firstRow = visit.lastRow = visit.cell.row;
    visit.stage = Stage::Successors;
}

// Starts the next successor not yet placed: the first on the work's row,
// each further one below the rows used so far. A work once placed stays
// placed, so the scan goes on from where it stopped. When none is left a
// work without shown children moves to the middle of its successors' rows.
bool SwltPlacement::placeSuccessors(Visit &visit)
{
    takeSuccessorRow(visit);
    while (visit.nextSuccessor < visit.successors.size()) {
        CTask *successor = visit.successors[visit.nextSuccessor];
        if (successor->Cx2 != 0) {
            ++visit.nextSuccessor;
            continue;
        }
        const int32_t row = ++visit.placedSuccessors == 1 ? visit.cell.row : visit.used.row + 1;
        visit.pending = successor;
        begin(*successor, {row, visit.successorColumn});
        return true;
    }
    if (!visit.childrenPlaced)
        visit.work->Cy2 = int32_t((int64_t(visit.firstRow) + visit.lastRow) / 2);
    return false;
}

// The row a successor ended on, which its own successors may have moved.
void SwltPlacement::takeSuccessorRow(Visit &visit)
{
    if (!visit.pending)
        return;
    const int32_t row = visit.pending->Cy2;
    visit.pending = nullptr;
    if (visit.placedSuccessors == 1) {
        visit.firstRow = visit.lastRow = row;
        return;
    }
    visit.firstRow = std::min(visit.firstRow, row);
    visit.lastRow = std::max(visit.lastRow, row);
}

// The successors the work's list names, in list order, read as every
// reader of the lists reads them: an entry naming no work is left out.
std::vector<CTask *> SwltPlacement::successorsOf(const CTask &work) const
{
    std::vector<CTask *> successors;
    relationlist::forEachEntry(work.join1, [&](QStringView entry) {
        if (const CTaskPtr successor = m_plan.itemByNumber(RelationEntry::leadingNumber(entry)))
            successors.push_back(successor.get());
        return true;
    });
    return successors;
}

} // namespace varo
