/*
 * Copies chosen fields, links and child lists of the given works, along with the plan list, the
 * clipboard and some control state, and writes them back in restore(). Works outside the given
 * vector have just their place in the lists kept, so the caller must pass those whose fields may
 * change. The state is held by reference and must outlive the snapshot. Lists are refilled in
 * place, so other holders of the same list see the restored content.
 */
#include "plansnapshot.h"

#include "store/controlstate.h"

namespace varo {

PlanSnapshot::PlanSnapshot(ControlState &state, const std::vector<CTaskPtr> &works)
    : m_state(state)
    , m_plan(keep(state.Tasks))
    , m_clipboard(keep(state.ClipboardTasks))
    , m_clipboardList(state.ClipboardTasks)
    , m_current(state.CurrentTask)
    , m_taskMaxID(state.Project->taskMaxID)
    , m_keyChange(state.Project->keyChange)
    , m_operationDone(state.OperationDone)
    , m_flowSelection(state.FlowSelection)
{
    m_works.reserve(works.size());
    for (const CTaskPtr &w : works) {
        Work kept{w,
                  w->Id,
                  w->Name,
                  w->WBS,
                  w->BLevel,
                  w->kind,
                  w->childNum,
                  w->drawNum,
                  w->percent1,
                  w->waitTime1,
                  w->factS,
                  w->factE,
                  w->join,
                  w->join1,
                  w->Parent(),
                  w->PreviousTask(),
                  w->NextTask(),
                  {}};
        // A childless work keeps an empty vector, which makes restore() empty its list if children
        // were added since.
        if (w->childTasks->Count() > 0)
            kept.children = worksOf(*w->childTasks);
        m_works.push_back(std::move(kept));
    }
}

std::vector<CTaskPtr> PlanSnapshot::worksOf(const CTasks &list)
{
    std::vector<CTaskPtr> works;
    works.reserve(size_t(list.Count()));
    for (const CTaskPtr &work : list)
        works.push_back(work);
    return works;
}

void PlanSnapshot::addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work)
{
    works.push_back(work);
    for (const CTaskPtr &child : *work->childTasks)
        addSubtree(works, child);
}

void PlanSnapshot::restore() const
{
    for (const Work &kept : m_works) {
        CTask &w = *kept.work;
        w.Id = kept.Id;
        w.Name = kept.Name;
        w.WBS = kept.WBS;
        w.BLevel = kept.BLevel;
        w.kind = kept.kind;
        w.childNum = kept.childNum;
        w.drawNum = kept.drawNum;
        w.percent1 = kept.percent1;
        w.waitTime1 = kept.waitTime1;
        w.factS = kept.factS;
        w.factE = kept.factE;
        w.join = kept.join;
        w.join1 = kept.join1;
        // The links are held weakly, so a neighbour that no longer exists comes back as null.
        w.setParent(kept.parent.lock());
        w.setPreviousTask(kept.previous.lock());
        w.setNextTask(kept.next.lock());
        // Compares the same pointers in the same order, and leaves an unchanged list alone.
        if (worksOf(*w.childTasks) != kept.children)
            refill(*w.childTasks, kept.children);
    }
    putBack(m_plan);
    // The operation may have put another list object in place, so the old one is set back before
    // its content is restored.
    m_state.ClipboardTasks = m_clipboardList;
    putBack(m_clipboard);
    m_state.CurrentTask = m_current;
    m_state.Project->taskMaxID = m_taskMaxID;
    m_state.Project->keyChange = m_keyChange;
    m_state.OperationDone = m_operationDone;
    m_state.FlowSelection = m_flowSelection;
}

PlanSnapshot::List PlanSnapshot::keep(const CTasksPtr &list)
{
    // A null list gives an empty record, which putBack skips.
    if (!list)
        return {};
    return {list, worksOf(*list), list->WorkTask()};
}

void PlanSnapshot::putBack(const List &kept)
{
    if (!kept.list)
        return;
    if (worksOf(*kept.list) != kept.works)
        refill(*kept.list, kept.works);
    kept.list->setWorkTask(kept.workTask);
}

void PlanSnapshot::refill(CTasks &list, const std::vector<CTaskPtr> &works)
{
    // Set aside because the list is emptied and filled again below; putBack then sets the kept one
    // over it.
    const CTaskPtr workTask = list.WorkTask();
    list.Destroy();
    for (const CTaskPtr &work : works)
        list.Add(work);
    list.setWorkTask(workTask);
}

} // namespace varo
