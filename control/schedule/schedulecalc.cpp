#include "schedule/schedulecalc.h"

#include "base/heldmessages.h"
#include "base/vbnumbers.h"
#include "base/vberror.h"
#include "schedule/networkcalculation.h"

#include <utility>

namespace varo {

namespace {

QString gatheredLists(const CTaskPtr &work, RelationText CTask::*list)
{
    QString lists;
    for (CTaskPtr task = work; task; task = task->BLevel > 1 ? task->Parent() : nullptr)
        lists += (*task).*list;
    return lists;
}

} // namespace

ScheduleCalc::ScheduleCalc(ScheduleModel model) : m_model(std::move(model)) {}

bool ScheduleCalc::CalcKeyPath(bool save)
{
    return calculate(save, 0, true);
}

bool ScheduleCalc::CalcNetworkTimes(bool save, int32_t startId)
{
    return calculate(save, startId, false);
}

bool ScheduleCalc::FindCycle()
{
    requireModel(false);
    HeldMessages messages;
    return NetworkCalculation(*m_model.Tasks, *m_model.Project, *m_model.Calendar, *m_model.Scratch).findCycle();
}

void ScheduleCalc::UpdateProjectEndDate()
{
    requireModel(false);
    CProject &project = *m_model.Project;
    project.Calendar = m_model.Calendar;
    project.Tasks = m_model.Tasks;
    project.CalDrwTime();
    project.endDate = project.endDateFor(project.restTime);
}

QString ScheduleCalc::GetAllPredecessors(const CTaskPtr &work)
{
    return gatheredLists(work, &CTask::join);
}

QString ScheduleCalc::GetAllSuccessors(const CTaskPtr &work)
{
    return gatheredLists(work, &CTask::join1);
}

// Everything is computed before anything is written. The works are saved
// with their new network times and the drawing times they had, as the
// drawing times follow the save; any failure from there on puts every work,
// the project, the store and the set of changed works back. An overrun
// saves nothing, but the editors check the trial times against the window,
// so the works take them. Whatever a calculation changes in the works is
// marked for the next save, the drawing times it saved before they changed
// included. The messages wait until the calculation let go of the works:
// the host may edit the plan while a message box is open.
bool ScheduleCalc::calculate(bool save, int32_t startId, bool withEndDate)
{
    requireModel(save);
    WorkChanges &changes = *m_model.Changes;
    HeldMessages messages;
    NetworkCalculation calculation(*m_model.Tasks, *m_model.Project, *m_model.Calendar, *m_model.Scratch);
    if (!calculation.run(startId)) {
        if (calculation.overrun()) {
            calculation.exchange(true, false);
            calculation.markChanged(true, false, changes);
        }
        return false;
    }
    if (withEndDate)
        calculation.draw(m_model.Tasks, m_model.Calendar);
    if (!save) {
        calculation.exchange(true, withEndDate);
        calculation.markChanged(true, withEndDate, changes);
        return true;
    }
    markChildCounts(changes);
    const WorkChanges before = changes;
    WorkRecordSink &store = *m_model.Store;
    calculation.exchange(true, false);
    bool drawn = false;
    try {
        calculation.markChanged(true, false, changes);
        store.begin();
        store.SaveTaskRecords(*m_model.Tasks, changes);
        if (withEndDate) {
            calculation.exchange(false, true);
            drawn = true;
        }
        store.commit();
    } catch (...) {
        store.rollback();
        changes = before;
        if (drawn)
            calculation.exchange(false, true);
        calculation.exchange(true, false);
        throw;
    }
    changes.clear();
    if (drawn)
        calculation.markChanged(false, true, changes);
    return true;
}

// A record holds its work's count of children, which the save sets.
void ScheduleCalc::markChildCounts(WorkChanges &changes) const
{
    for (const CTaskPtr &work : *m_model.Tasks) {
        const auto count = int16_t(vb::CInt(double(work->childTasks->Count())));
        if (work->childNum != count) {
            work->childNum = count;
            changes.mark(work->Id);
        }
    }
}

void ScheduleCalc::requireModel(bool save) const
{
    if (!m_model.Tasks || !m_model.Project || !m_model.Calendar || !m_model.Scratch || !m_model.Changes
        || (save && !m_model.Store))
        throw VbError(VbError::ObjectNotSet);
}

} // namespace varo
