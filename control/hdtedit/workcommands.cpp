/*
 * Carries out the commands on works by changing the plan document and the interaction state, and
 * leaves cut, delete and level changes to the plan operations. A new work gets its id, level and
 * code here, then the siblings behind it are recoded so that no two share a code. OperationDone
 * tells whether a command changed the plan; marks in the document's changes name the works
 * affected. The page model supplies the selection, which several commands clear once the works
 * have changed.
 */
#include "hdtedit/workcommands.h"

#include "base/prompt.h"
#include "hdtedit/editdialogs.h"
#include "hdtedit/newworkkind.h"
#include "model/nodestreams.h"
#include "planops/clipboardcommand.h"
#include "planops/clipboardoperations.h"
#include "planops/outlinehelpers.h"
#include "planops/outlinemoves.h"
#include "planops/wbscodes.h"
#include "planops/wbsrenumber.h"
#include "planops/workids.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "schedule/schedulecalc.h"
#include "views/chdt.h"

#include <algorithm>
#include <utility>

namespace varo {

namespace {

const QString HasChildrenWarning =
    u"该工作包含子工作，请展开该工作后在要插入子工作的位置使用增加任务功能！"_qs;

// Works whose code starts with "cut" take no part in finding the last top-level code.
bool isCut(const QString &code) { return code.startsWith(u"cut"_qs); }

void clearSelection(const PrintSet &pageModel)
{
    if (const CTasksPtr selection = pageModel.mHDT->SelTasks)
        selection->Clear();
}

bool hasSelection(const PrintSet &pageModel)
{
    const CTasksPtr selection = pageModel.mHDT->SelTasks;
    return selection && selection->Count() > 0;
}

} // namespace

WorkCommands::WorkCommands(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel,
                           Host host, EditDialogs &dialogs)
    : m_state(state), m_interaction(interaction), m_pageModel(pageModel), m_host(std::move(host)), m_dialogs(dialogs)
{
}

CTaskPtr WorkCommands::makeWork(const QString &name) const
{
    auto work = CTask::create();
    work->Id = NewTaskIdBefore(m_state, m_interaction);
    work->Name = name;
    work->PlanTime = 1;
    work->BLevel = 1;
    // Uncalculated, it would show the dialog a plan end a day before its start, which
    // the dialog refuses for a fixed window: it spans its one day from the project start.
    work->drwPS = work->drwES = 0;
    work->drwPF = work->drwEF = work->PlanTime;
    GiveNewWorkKind(*work, m_host.defaultTaskType(), m_state.Project->StartDate);
    return work;
}

QString WorkCommands::nextTopLevelCode() const
{
    // Codes are compared as text and gaps are not filled: after 001 and 003 comes the segment for
    // 4. Without a top-level work it is the segment for 1.
    QString greatest;
    for (const CTaskPtr &work : *m_state.Tasks) {
        if (work->BLevel == 1 && !isCut(work->WBS) && work->WBS > greatest)
            greatest = work->WBS;
    }
    return greatest.isEmpty() ? wbs::segment(1) : wbs::segment(wbs::positionOf(greatest) + 1);
}

// Moves \a work and its later siblings one code further down the level.
void WorkCommands::shiftFollowing(CTaskPtr work)
{
    // Inserting at 002 turns 002 and 003 into 003 and 004. Each step recodes a whole subtree, so
    // subworks follow their parent. A null work ends the loop at once, which callers rely on when
    // nothing follows.
    for (; work; work = work->NextTask()) {
        const QString code = work->WBS;
        RecodeWbsSubtree(m_state, m_interaction, work, code,
                         wbs::prefixOf(code) + wbs::segment(wbs::positionOf(code) + 1), 0, true);
    }
}

// The new work is attached to its parent and made current before the dialog opens, but joins the
// plan's list only when confirmed. Whatever is changed before the dialog must therefore be undone
// in the cancel branch.
bool WorkCommands::WTAdd(bool bnChild, bool bnInsert)
{
    const int32_t row = m_host.gridRow();
    const CTaskPtr neighbour = m_interaction.CurrentTask;
    if (!neighbour && bnChild)
        return false;
    if (bnChild && neighbour->childTasks && neighbour->childTasks->Count() > 0) {
        Prompt::current().message(HasChildrenWarning, Prompt::Warning);
        return false;
    }
    // Read before makeWork() draws an id, so that cancelling can put the counter back.
    const int32_t keptMaxId = m_state.Project->taskMaxID;
    const CTaskPtr work = makeWork(u"New"_qs);
    // With the grid on row 5 an insertion gets 5 and an addition 6; without a row it is 1.
    work->drawNum = row == 0 ? 1 : (bnInsert ? row : row + 1);
    CTaskPtr parent;
    if (!neighbour) {
        work->WBS = nextTopLevelCode();
    } else if (bnChild) {
        parent = neighbour;
        work->BLevel = int16_t(neighbour->BLevel + 1);
        work->WBS = neighbour->WBS + u".001"_qs;
    } else {
        parent = neighbour->Parent();
        work->BLevel = neighbour->BLevel;
        const QString &code = neighbour->WBS;
        // Beside 001.002 an insertion takes 001.002 itself and an addition 001.003. Either may
        // duplicate an existing code until shiftFollowing() runs after confirmation.
        work->WBS = bnInsert ? code : wbs::prefixOf(code) + wbs::segment(wbs::positionOf(code) + 1);
    }
    if (parent) {
        work->setParent(parent);
        parent->childTasks->Add(work);
    }
    m_interaction.CurrentTask = work;
    const bool confirmed = m_dialogs.editWork(work);
    if (confirmed) {
        m_state.Tasks->Add(work);
        // The counter never falls: from 12, an id of 13 raises it to 13, while an id of 5 leaves
        // it at 12.
        m_state.Project->taskMaxID = std::max(keptMaxId, work->Id);
        m_state.Project->keyChange = true;
        clearSelection(*m_pageModel);
        m_pageModel->mHDT->SelTasks->Add(work);
        m_state.changes().mark(work->Id);
        m_state.CalcKeyPath(true);
        // An insertion pushes the neighbour itself on, an addition only the works after it. A
        // first subwork has no siblings to move.
        if (neighbour && !bnChild)
            shiftFollowing(bnInsert ? neighbour : neighbour->NextTask());
        RenumberWbsFromDatabase(m_state, m_interaction, parent ? parent->WBS : QString(), -1);
        m_interaction.OperationDone = true;
    } else {
        if (parent) {
            parent->childTasks->Remove(QString::number(work->Id));
            parent->childNum = int16_t(parent->childTasks->Count());
        }
        m_state.Project->taskMaxID = keptMaxId;
        m_interaction.OperationDone = false;
        m_interaction.CurrentTask = neighbour;
    }
    m_host.ShowHDT();
    // After a cancelled dialog this is the neighbour again, so the grid returns to its row.
    if (m_interaction.CurrentTask)
        m_host.setGridRow(m_interaction.CurrentTask->drawNum);
    return confirmed;
}

bool WorkCommands::AddTask(const CTaskPtr &oldTask, const CTaskPtr &NewTask)
{
    CTasks &plan = *m_state.Tasks;
    NewTask->Id = NewTaskIdBefore(m_state, m_interaction);
    if (!oldTask) {
        NewTask->drawNum = 1;
        NewTask->BLevel = 1;
        NewTask->WBS = nextTopLevelCode();
        // Chained behind the last top-level work, so that a later insertion before it shifts it too.
        CTaskPtr last;
        for (const CTaskPtr &work : plan) {
            if (work->BLevel == 1 && !isCut(work->WBS) && (!last || work->WBS > last->WBS))
                last = work;
        }
        if (last) {
            last->setNextTask(NewTask);
            NewTask->setPreviousTask(last);
        }
        plan.Add(NewTask);
    } else {
        NewTask->drawNum = oldTask->drawNum == 0 ? 1 : oldTask->drawNum;
        const CTaskPtr parent = oldTask->Parent();
        NewTask->setParent(parent);
        if (parent)
            parent->childTasks->Add(NewTask);
        NewTask->BLevel = oldTask->BLevel;
        // Both works share this code until shiftFollowing(oldTask) moves the old one and its
        // followers on.
        NewTask->WBS = oldTask->WBS;
        // Filed in the plan's own list, just before the old work, so every view keeps seeing the plan.
        if (const int32_t position = plan.positionOf(oldTask->Id); position > 0)
            plan.insertAfter(position - 1, {NewTask});
        else
            plan.Add(NewTask);
        // Read before the old work's back link is overwritten below, or the chain would lose its
        // earlier part.
        const CTaskPtr previous = oldTask->PreviousTask();
        NewTask->setPreviousTask(previous);
        if (previous)
            previous->setNextTask(NewTask);
        NewTask->setNextTask(oldTask);
        oldTask->setPreviousTask(NewTask);
    }
    m_state.Project->keyChange = true;
    m_state.changes().mark(NewTask->Id);
    // Starts at the old work, so the new one keeps its code; without an old work nothing moves.
    shiftFollowing(oldTask);
    const CTaskPtr parent = NewTask->Parent();
    // Sorting has to follow the recoding, as the codes decide the order.
    SortTasksByWbs(parent ? *parent->childTasks : plan);
    m_interaction.OperationDone = true;
    return false;
}

CTaskPtr WorkCommands::NewTask(int32_t iID, const QString &name, float duration)
{
    auto work = CTask::create();
    work->Id = iID;
    work->Name = name;
    work->PlanTime = duration;
    work->BLevel = 1;
    return work;
}

CTaskPtr WorkCommands::getTaskFromWBS(const QString &strWBS) const
{
    for (const CTaskPtr &work : *m_state.Tasks) {
        if (work->WBS == strWBS)
            return work;
    }
    return nullptr;
}

CTaskPtr WorkCommands::getTaskFromID(int32_t id) const { return m_state.Tasks->Item(QString::number(id)); }

void WorkCommands::DelTask()
{
    if (!hasSelection(*m_pageModel))
        return;
    // Cleared first, so that a true left by an earlier command cannot trigger the recalculation
    // below.
    m_interaction.OperationDone = false;
    CutCopyDelTasks(m_state, m_interaction, m_pageModel, DeleteWorks);
    clearSelection(*m_pageModel);
    if (m_interaction.OperationDone)
        RecalculateAfterOperation(m_state, m_interaction);
    m_host.ShowHDT();
}

void WorkCommands::UpgradeTask()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    varo::UpgradeTask(m_state, m_interaction, m_pageModel);
}

void WorkCommands::DegradeTask()
{
    varo::DegradeTask(m_state, m_interaction, m_pageModel);
}

void WorkCommands::TaskClipboardCommand(int16_t code)
{
    m_interaction.OperationDone = false;
    varo::TaskClipboardCommand(m_state, m_interaction, m_pageModel, code);
}

void WorkCommands::redrawTaskID()
{
    const PlanDocument::ReportHold hold(m_state);
    // A new number may still belong to a later work: with ids 2 and 1, the first is given 1 while
    // the second has it. The finishing step therefore waits until every work is renumbered. Works
    // with an id of 0 or less are skipped and use up no number.
    std::vector<CTaskPtr> renumbered;
    int32_t n = 0;
    for (const CTaskPtr &work : m_state.Tasks->works()) {
        if (work->Id <= 0)
            continue;
        CTasksPtr list;
        ChangeTaskId(m_state, m_interaction, work, QString::number(++n), false, list);
        renumbered.push_back(work);
    }
    for (const CTaskPtr &work : renumbered)
        FinishTaskIdChange(m_state, m_interaction, work);
    // n is the highest id given out: ids 4, 0, 9 become 1, 0, 2 and the counter 2.
    m_state.Project->taskMaxID = n;
    // The network's nodes list their works by id.
    BuildNodeStreams(*m_state.Tasks, *m_state.dNodes, *m_state.dFws);
    clearSelection(*m_pageModel);
    // Every shown id and relation list changed.
    m_state.changes().markStructure();
}

bool WorkCommands::ShowWorkInfoDialog()
{
    // Holding the work itself keeps the mark on the one edited, even if the current work changes
    // while the dialog is open.
    const CTaskPtr work = m_interaction.CurrentTask;
    if (!work || work->readOnly || m_workDialogOpen)
        return false;
    // Stops a second request that arrives while the dialog is running from opening another.
    m_workDialogOpen = true;
    const bool confirmed = m_dialogs.editWork(work);
    m_workDialogOpen = false;
    if (confirmed)
        m_state.changes().mark(work->Id);
    return confirmed;
}

} // namespace varo
