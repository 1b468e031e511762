#include "schedule/schedulecalc.h"

#include "base/vberror.h"
#include "schedule/networkcalculation.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

QString gatheredLists(const CTaskPtr &work, QString CTask::*list)
{
    QString lists;
    for (CTaskPtr task = work; task; task = task->BLevel > 1 ? task->Parent() : nullptr)
        lists += (*task).*list;
    return lists;
}

/*!
 * What UpdateProjectEndDate changes, held so that a calculation that fails
 * after it can put the plan back: the project's references, length and end
 * date, and with \a withWorks the drawing times of every work.
 */
class DrawingBackup
{
public:
    DrawingBackup(const CProject &project, const CTasks &tasks, bool withWorks)
        : m_tasks(project.Tasks), m_calendar(project.Calendar), m_restTime(project.restTime),
          m_endDate(project.endDate)
    {
        if (!withWorks)
            return;
        m_works.reserve(size_t(tasks.Count()));
        for (const CTaskPtr &t : tasks)
            m_works.push_back({t.get(), t->drwES, t->drwEF, t->drwLS, t->drwLF, t->drwFF, t->drwPS, t->drwPF,
                               t->waitTime1, t->drwCF});
    }

    void restore(CProject &project) const
    {
        project.Tasks = m_tasks;
        project.Calendar = m_calendar;
        project.restTime = m_restTime;
        project.endDate = m_endDate;
        for (const Drawn &d : m_works) {
            CTask &t = *d.task;
            t.drwES = d.drwES;
            t.drwEF = d.drwEF;
            t.drwLS = d.drwLS;
            t.drwLF = d.drwLF;
            t.drwFF = d.drwFF;
            t.drwPS = d.drwPS;
            t.drwPF = d.drwPF;
            t.waitTime1 = d.waitTime1;
            t.drwCF = d.drwCF;
        }
    }

private:
    struct Drawn
    {
        CTask *task;
        float drwES, drwEF, drwLS, drwLF, drwFF, drwPS, drwPF, waitTime1, drwCF;
    };

    CTasksPtr m_tasks;
    CCalendarPtr m_calendar;
    float m_restTime;
    double m_endDate;
    std::vector<Drawn> m_works;
};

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

void ScheduleCalc::UpdateProjectEndDate()
{
    requireModel(false);
    CProject &project = *m_model.Project;
    project.Calendar = m_model.Calendar;
    project.Tasks = m_model.Tasks;
    project.CalDrwTime();
    project.endDate = project.restTime >= 1 ? project.StartDate + double(project.restTime) - 1 : project.StartDate;
}

QString ScheduleCalc::GetAllPredecessors(const CTaskPtr &work)
{
    return gatheredLists(work, &CTask::join);
}

QString ScheduleCalc::GetAllSuccessors(const CTaskPtr &work)
{
    return gatheredLists(work, &CTask::join1);
}

// The works are saved, and the drawing times computed, after the new times
// are in the works; any failure from there on puts everything back.
bool ScheduleCalc::calculate(bool save, int32_t startId, bool withEndDate)
{
    requireModel(save);
    NetworkCalculation calculation(*m_model.Tasks, *m_model.Project, *m_model.Calendar);
    if (!calculation.run(startId))
        return false;
    calculation.exchange();
    WorkRecordSink *store = save ? m_model.Store.get() : nullptr;
    std::optional<DrawingBackup> drawn;
    try {
        if (store) {
            store->begin();
            saveWorks(*store);
        }
        if (withEndDate) {
            drawn.emplace(*m_model.Project, *m_model.Tasks, store != nullptr);
            UpdateProjectEndDate();
        }
        if (store)
            store->commit();
    } catch (...) {
        if (store)
            store->rollback();
        if (drawn)
            drawn->restore(*m_model.Project);
        calculation.exchange();
        throw;
    }
    return true;
}

void ScheduleCalc::requireModel(bool save) const
{
    if (!m_model.Tasks || !m_model.Project || !m_model.Calendar || (save && !m_model.Store))
        throw VbError(VbError::ObjectNotSet);
}

void ScheduleCalc::saveWorks(WorkRecordSink &store) const
{
    for (const CTaskPtr &task : *m_model.Tasks)
        store.SaveTaskRecord(*task);
}
