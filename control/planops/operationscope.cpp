#include "planops/operationscope.h"

#include "db/database.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "model/worktimefields.h"

#include <variant>

namespace varo {

namespace {

// The scope an operation runs in, so that routines it calls join it.
thread_local OperationScope *activeScope = nullptr;

//! A work's place in the outline: what renumbering and moving change.
struct Outline
{
    std::weak_ptr<CTask> parent;
    std::weak_ptr<CTask> next;
    std::weak_ptr<CTask> previous;
    QString WBS;
    int16_t BLevel = 0;
    int16_t childNum = 0;

    explicit Outline(const CTask &work)
        : parent(work.Parent()), next(work.NextTask()), previous(work.PreviousTask()), WBS(work.WBS),
          BLevel(work.BLevel), childNum(work.childNum)
    {
    }

    void restore(CTask &work) const
    {
        work.setParent(parent.lock());
        work.setNextTask(next.lock());
        work.setPreviousTask(previous.lock());
        work.WBS = WBS;
        work.BLevel = BLevel;
        work.childNum = childNum;
    }
};

//! Every stored member (CopyTask's) with the work's place.
struct Whole
{
    Outline outline;
    CTaskPtr copy = CTask::create();

    explicit Whole(CTask &work) : outline(work) { copy->CopyTask(work.shared_from_this()); }

    void restore(CTask &work) const
    {
        work.CopyTask(copy);
        outline.restore(work);
    }
};

//! What a calculation writes into one work.
struct Calculated
{
    CTaskPtr work;
    worktimefields::Values<decltype(worktimefields::network)> network;
    worktimefields::Values<decltype(worktimefields::drawing)> drawing;
    QString join;
    QString join1;

    explicit Calculated(const CTaskPtr &w)
        : work(w), network(worktimefields::valuesOf(*w, worktimefields::network)),
          drawing(worktimefields::valuesOf(*w, worktimefields::drawing)), join(w->join), join1(w->join1)
    {
    }

    void restore() const
    {
        CTask &w = *work;
        worktimefields::assign(w, worktimefields::network, network);
        worktimefields::assign(w, worktimefields::drawing, drawing);
        w.join = join;
        w.join1 = join1;
    }
};

//! Marks \a work's row when the plan holds this very work under its id (an id being changed is below 1).
void markIfListed(PlanDocument &state, const CTask &work)
{
    if (work.Id < 1)
        return;
    // By key, not by position: a position packs the list after removals.
    if (state.Tasks->Item(QString::number(work.Id)).get() == &work)
        state.changes().mark(work.Id);
}

} // namespace

struct OperationScope::Kept
{
    CTaskPtr work; // null for the calculated members of many works
    std::variant<Outline, Whole, std::vector<Calculated>> state;

    void restore() const
    {
        if (const auto *outline = std::get_if<Outline>(&state))
            outline->restore(*work);
        else if (const auto *whole = std::get_if<Whole>(&state))
            whole->restore(*work);
        else
            for (const Calculated &calculated : std::get<std::vector<Calculated>>(state))
                calculated.restore();
    }
};

OperationScope::OperationScope(PlanDocument &state, InteractionState &interaction)
    : m_state(state), m_interaction(interaction)
{
    if (activeFor(state)) {
        m_joined = true;
        return;
    }
    m_writes = std::make_unique<Savepoint>(state.liveDatabase());
    m_changes = state.changes();
    m_current = interaction.CurrentTask;
    m_clipboard = interaction.ClipboardTasks;
    m_operationDone = interaction.OperationDone;
    m_flowSelection = interaction.FlowSelection;
    const CProject &project = *state.Project;
    m_keyChange = project.keyChange;
    m_dwltChange = project.DwltChange;
    m_redraw = project.blnRedraw;
    m_taskMaxID = project.taskMaxID;
    m_oldMaxID = project.oldMaxID();
    m_pjtime = project.pjtime;
    m_restTime = project.restTime;
    m_endDate = project.endDate;
    m_outer = activeScope;
    activeScope = this;
    state.holdReports();
}

OperationScope::~OperationScope()
{
    if (m_joined)
        return;
    activeScope = m_outer;
    if (m_writes) {
        m_writes.reset();
        restore();
    }
    // What a committed operation changed; nothing after a rollback.
    m_state.releaseReports();
}

void OperationScope::commit()
{
    if (m_joined)
        return;
    m_writes->commit();
    m_writes.reset();
}

OperationScope *OperationScope::activeFor(const PlanDocument &state)
{
    OperationScope *scope = activeScope;
    while (scope && &scope->m_state != &state)
        scope = scope->m_outer;
    return scope;
}

void OperationScope::touch(PlanDocument &state, CTask &work)
{
    if (OperationScope *scope = activeFor(state))
        scope->keepWork(work, true);
    markIfListed(state, work);
}

void OperationScope::keep(PlanDocument &state, CTask &work)
{
    if (OperationScope *scope = activeFor(state))
        scope->keepWork(work, true);
}

void OperationScope::touchOutline(PlanDocument &state, CTask &work)
{
    state.changes().markStructure();
    if (OperationScope *scope = activeFor(state))
        scope->keepWork(work, false);
}

void OperationScope::touchList(PlanDocument &state, const InteractionState &interaction, const CTasksPtr &list)
{
    // Every list but the clipboard is the plan's or a work's children: the outline.
    if (list && list != interaction.ClipboardTasks)
        state.changes().markStructure();
    OperationScope *scope = activeFor(state);
    if (!scope || !list || !scope->m_keptLists.insert(list.get()).second)
        return;
    scope->m_lists.push_back(KeptList {list, list->works(), list->WorkTask()});
}

// The first calculation of an operation keeps the members of every work:
// the works that join the plan after it are ones the operation made (a
// paste's copies, a new summary, imported works), which leave with the
// rollback, so a later calculation needs no keep of its own.
void OperationScope::touchCalculated(PlanDocument &state)
{
    OperationScope *scope = activeFor(state);
    if (!scope || scope->m_calculatedKept)
        return;
    scope->m_calculatedKept = true;
    std::vector<Calculated> works;
    works.reserve(size_t(state.Tasks->Count()));
    for (const CTaskPtr &work : *state.Tasks)
        works.emplace_back(work);
    scope->m_works.push_back(Kept {nullptr, std::move(works)});
}

bool OperationScope::calculateWithSaving(PlanDocument &state)
{
    touchCalculated(state);
    return state.CalcKeyPath(true);
}

// A place kept again costs less than looking up whether it was: a later
// keep is put back first and overwritten by the earlier one.
void OperationScope::keepWork(CTask &work, bool whole)
{
    if (m_keptWhole.contains(&work))
        return;
    if (whole) {
        m_keptWhole.insert(&work);
        m_works.push_back(Kept {work.shared_from_this(), Whole(work)});
    } else {
        m_works.push_back(Kept {work.shared_from_this(), Outline(work)});
    }
}

void OperationScope::restore() noexcept
{
    // Works first: the lists key their works by the ids put back.
    for (auto kept = m_works.rbegin(); kept != m_works.rend(); ++kept)
        kept->restore();
    for (const KeptList &kept : m_lists) {
        CTasks &list = *kept.list;
        list.Destroy();
        for (const CTaskPtr &work : kept.works)
            list.Add(work);
        list.setWorkTask(kept.workTask);
    }
    restoreFlags();
}

void OperationScope::restoreFlags() noexcept
{
    m_state.changes() = m_changes;
    m_interaction.CurrentTask = m_current;
    m_interaction.ClipboardTasks = m_clipboard;
    m_interaction.OperationDone = m_operationDone;
    m_interaction.FlowSelection = m_flowSelection;
    CProject &project = *m_state.Project;
    project.keyChange = m_keyChange;
    project.DwltChange = m_dwltChange;
    project.blnRedraw = m_redraw;
    // oldMaxID is only set by newMaxID: hand out from the old value once.
    project.taskMaxID = m_oldMaxID;
    if (project.oldMaxID() != m_oldMaxID)
        project.newMaxID();
    project.taskMaxID = m_taskMaxID;
    project.pjtime = m_pjtime;
    project.restTime = m_restTime;
    project.endDate = m_endDate;
}

} // namespace varo
