/*
 * Builds the in-memory plan the schedule tests share: works are filed into one task tree, and
 * links and lookups then find them by id.
 */
#include "scheduleplan.h"

#include "base/dayserial.h"
#include "worktree.h"

#include <QDate>
#include <gtest/gtest.h>

namespace varo {

SchedulePlan::SchedulePlan()
{
    project->StartDate = vb::toSerial(QDate(2024, 1, 8));
    project->keyChange = true;
}

CTask &SchedulePlan::work(int32_t id, float planTime, int32_t parentId)
{
    auto task = std::make_shared<CTask>();
    task->Id = id;
    task->Name = QStringLiteral("W%1").arg(id);
    task->PlanTime = planTime;
    // Callers that need another kind, such as a window, set it afterwards.
    task->kind = planTime == 0 ? 里程碑 : 一般工作;
    fileWork(*tasks, task, parentId);
    return *task;
}

void SchedulePlan::link(int32_t from, int32_t to, QString type, float lag)
{
    // The successor list of one work and the predecessor list of the other must agree.
    at(from).addJoin1(QString::number(to), type, lag);
    at(to).addJoin(QString::number(from), type, lag);
}

CTask &SchedulePlan::at(int32_t id) const
{
    const CTaskPtr task = tasks->Item(QString::number(id));
    // Throwing makes a mistyped id fail the test instead of dereferencing null.
    if (!task)
        throw std::logic_error("no such work in the test plan");
    return *task;
}

void SchedulePlan::restOn(std::initializer_list<int16_t> flags)
{
    for (int16_t i : flags)
        calendar->SetWeeklyRest(i, true);
}

} // namespace varo
