#include "planops/operationscope.h"

#include "base/parallelranges.h"
#include "platform/db/database.h"
#include "store/controlstate.h"

#include <algorithm>

namespace varo {

namespace {

// The scope an operation runs in, so that routines it calls join it.
thread_local OperationScope *activeScope = nullptr;
thread_local const ControlState *activeState = nullptr;

} // namespace

struct OperationScope::WorkState
{
    CTaskPtr work;
    CTaskPtr parent;
    CTaskPtr next;
    CTaskPtr previous;
    std::vector<CTaskPtr> children;
    QString Name;
    QString WBS;
    QString join;
    QString join1;
    int32_t Id = 0;
    int32_t drawNum = 0;
    int32_t HdtRow = 0;
    int32_t HDTGridRow = 0;
    任务类型 kind {};
    int16_t BLevel = 0;
    int16_t childNum = 0;
    int16_t forceType = 0;
    uint8_t Sele = 0;
    float PlanTime = 0, TES = 0, TEF = 0, TLS = 0, TLF = 0, FF = 0, FT = 0, planS = 0, percent1 = 0, waitTime1 = 0;
    float drwES = 0, drwEF = 0, drwLS = 0, drwLF = 0, drwFF = 0, drwPS = 0, drwPF = 0, drwCF = 0;
    double factS = 0, factE = 0;

    WorkState() = default;
    explicit WorkState(const CTaskPtr &t)
        : work(t), parent(t->Parent()), next(t->NextTask()), previous(t->PreviousTask()),
          children(t->childTasks->works()), Name(t->Name), WBS(t->WBS), join(t->join), join1(t->join1),
          Id(t->Id), drawNum(t->drawNum), HdtRow(t->HdtRow), HDTGridRow(t->HDTGridRow), kind(t->kind),
          BLevel(t->BLevel), childNum(t->childNum), forceType(t->forceType), Sele(t->Sele), PlanTime(t->PlanTime),
          TES(t->TES), TEF(t->TEF), TLS(t->TLS), TLF(t->TLF), FF(t->FF), FT(t->FT), planS(t->planS),
          percent1(t->percent1), waitTime1(t->waitTime1), drwES(t->drwES), drwEF(t->drwEF), drwLS(t->drwLS),
          drwLF(t->drwLF), drwFF(t->drwFF), drwPS(t->drwPS), drwPF(t->drwPF), drwCF(t->drwCF), factS(t->factS),
          factE(t->factE)
    {
    }

    void restore() const
    {
        CTask &t = *work;
        t.setParent(parent);
        t.setNextTask(next);
        t.setPreviousTask(previous);
        t.Name = Name;
        t.WBS = WBS;
        t.join = join;
        t.join1 = join1;
        t.Id = Id;
        t.drawNum = drawNum;
        t.HdtRow = HdtRow;
        t.HDTGridRow = HDTGridRow;
        t.kind = kind;
        t.BLevel = BLevel;
        t.childNum = childNum;
        t.forceType = forceType;
        t.Sele = Sele;
        t.PlanTime = PlanTime;
        t.TES = TES;
        t.TEF = TEF;
        t.TLS = TLS;
        t.TLF = TLF;
        t.FF = FF;
        t.FT = FT;
        t.planS = planS;
        t.percent1 = percent1;
        t.waitTime1 = waitTime1;
        t.drwES = drwES;
        t.drwEF = drwEF;
        t.drwLS = drwLS;
        t.drwLF = drwLF;
        t.drwFF = drwFF;
        t.drwPS = drwPS;
        t.drwPF = drwPF;
        t.drwCF = drwCF;
        t.factS = factS;
        t.factE = factE;
    }

    void restoreChildren() const { restoreList(ListState {work->childTasks, children, work->childTasks->WorkTask()}); }
};

OperationScope::OperationScope(ControlState &state) : m_state(state)
{
    if (activeScope && activeState == &state) {
        m_joined = true;
        return;
    }
    Database &db = state.liveDatabase();
    capture();
    m_writes = std::make_unique<Savepoint>(db);
    m_outer = activeScope;
    m_outerState = activeState;
    activeScope = this;
    activeState = &state;
}

OperationScope::~OperationScope()
{
    if (m_joined)
        return;
    activeScope = m_outer;
    activeState = m_outerState;
    if (m_writes) {
        m_writes.reset();
        restore();
    }
    release();
}

void OperationScope::commit()
{
    if (m_joined)
        return;
    m_writes->commit();
    m_writes.reset();
}

void OperationScope::capture()
{
    for (const CTasksPtr &list : {m_state.Tasks, m_state.ClipboardTasks, m_state.printSet->mHDT->SelTasks}) {
        if (list)
            m_lists.push_back(listState(list));
    }
    captureWorks();
    m_current = m_state.CurrentTask;
    m_clipboard = m_state.ClipboardTasks;
    m_operationDone = m_state.OperationDone;
    m_flowSelection = m_state.FlowSelection;
    const CProject &project = *m_state.Project;
    m_keyChange = project.keyChange;
    m_dwltChange = project.DwltChange;
    m_redraw = project.blnRedraw;
    m_taskMaxID = project.taskMaxID;
    m_oldMaxID = project.oldMaxID();
    m_pjtime = project.pjtime;
    m_restTime = project.restTime;
    m_endDate = project.endDate;
}

// A plan's works are many and each lies elsewhere on the heap: they are
// taken down, and let go, on several threads. Their children are read
// without tidying their lists, so a work listed twice (in the plan and the
// selection) may be taken down twice: its two states are alike.
void OperationScope::captureWorks()
{
    std::vector<const CTaskPtr *> works;
    for (const ListState &list : m_lists) {
        for (const CTaskPtr &work : list.works)
            works.push_back(&work);
    }
    m_works.resize(works.size());
    forEachRange(works.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            m_works[i] = WorkState(*works[i]);
    });
}

void OperationScope::release() noexcept
{
    // A work cut out of the plan may be held by its state alone, and goes with it.
    try {
        forEachRange(m_works.size(), [this](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                m_works[i] = WorkState();
        });
    } catch (...) {
        // Whatever stopped the threads, the clear below lets go of the rest.
    }
    m_works.clear();
}

void OperationScope::restore() noexcept
{
    // Ids first: the lists key their works by id.
    for (const WorkState &work : m_works)
        work.restore();
    for (const WorkState &work : m_works)
        work.restoreChildren();
    for (const ListState &list : m_lists)
        restoreList(list);
    m_state.CurrentTask = m_current;
    m_state.ClipboardTasks = m_clipboard;
    m_state.OperationDone = m_operationDone;
    m_state.FlowSelection = m_flowSelection;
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

OperationScope::ListState OperationScope::listState(const CTasksPtr &list)
{
    return ListState {list, list->works(), list->WorkTask()};
}

void OperationScope::restoreList(const ListState &saved)
{
    CTasks &list = *saved.list;
    list.Destroy();
    for (const CTaskPtr &work : saved.works)
        list.Add(work);
    list.setWorkTask(saved.workTask);
}

} // namespace varo
