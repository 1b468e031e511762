/*
 * Rebuilds the plan's work list by walking the outline depth first from the top-level works in
 * code order, sorting child lists on the way. The set of unplaced works is shared by the walk and
 * a last pass that appends what the walk did not reach, so a work enters the order once. Lists are
 * rewritten through RefillList.
 */
#include "planops/codeorder.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace varo {

namespace {

bool byCode(const CTaskPtr &a, const CTaskPtr &b)
{
    return a->WBS < b->WBS;
}

void sortChildren(CTask &work)
{
    std::vector<CTaskPtr> children(work.childTasks->begin(), work.childTasks->end());
    if (std::is_sorted(children.begin(), children.end(), byCode))
        return;
    // Stable, so works with equal codes keep their earlier order.
    std::stable_sort(children.begin(), children.end(), byCode);
    RefillList(*work.childTasks, children);
}

// The works of the plan not yet placed, taken out as they are placed.
using Unplaced = QSet<const CTask *>;

void appendOutline(const CTaskPtr &work, std::vector<CTaskPtr> &order, Unplaced &unplaced)
{
    // Stops at a work already placed, and at a child the plan does not hold.
    if (!unplaced.remove(work.get()))
        return;
    order.push_back(work);
    sortChildren(*work);
    for (const CTaskPtr &child : *work->childTasks)
        appendOutline(child, order, unplaced);
}

} // namespace

void RefillList(CTasks &list, const std::vector<CTaskPtr> &works)
{
    // Read before Destroy and set again after the refill, so it survives the emptying.
    const CTaskPtr workTask = list.WorkTask();
    list.Destroy();
    for (const CTaskPtr &work : works)
        list.Add(work);
    list.setWorkTask(workTask);
}

void RestoreCodeOrder(CTasks &plan)
{
    std::vector<CTaskPtr> top;
    Unplaced unplaced;
    unplaced.reserve(plan.Count());
    for (const CTaskPtr &work : plan) {
        unplaced.insert(work.get());
        if (!work->Parent() && work->BLevel >= 1)
            top.push_back(work);
    }
    std::stable_sort(top.begin(), top.end(), byCode);
    std::vector<CTaskPtr> order;
    order.reserve(size_t(plan.Count()));
    for (const CTaskPtr &work : top)
        appendOutline(work, order, unplaced);
    for (const CTaskPtr &work : plan) {
        if (unplaced.contains(work.get()))
            order.push_back(work);
    }
    RefillList(plan, order);
}

} // namespace varo
