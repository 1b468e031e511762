#include "store/plantakeover.h"

#include "base/heldmessages.h"
#include "base/vberror.h"
#include "db/database.h"
#include "db/dberror.h"
#include "document/plandocument.h"
#include "model/nodestreams.h"

#include <algorithm>
#include <utility>

namespace varo {

namespace {

/*!
 * Calculates the plan read, \a plan, with its save, marking in \a document;
 * false when the calculation refused it (a loop, no works): the works then
 * keep the times they were read with. A plan the calculation cannot take
 * is refused, as are database failures (CalculateOrRefuse).
 */
bool calculate(PlanDocument &document, ScheduleModel plan)
{
    return CalculateOrRefuse([&] { return document.CalcKeyPathOf(std::move(plan)); });
}

//! calculate, and where the calculation refuses the plan, its works saved as read through \a plan's store.
void calculateOrStore(PlanDocument &document, ScheduleModel plan)
{
    const auto store = plan.Store;
    const auto works = plan.Tasks;
    if (calculate(document, std::move(plan)))
        return;
    store->SaveTaskRecords(*works, document.changes());
    document.changes().clear();
}

//! Ends a hold of the reports without a report: what was marked before stays for the next one.
void releaseUnreported(PlanDocument &document)
{
    const WorkChanges pending = document.changes();
    document.changes().takeReport();
    document.releaseReports();
    document.changes() = pending;
}

//! The works read, calculated and saved through the store \a how readies; a failure leaves the change set as it was.
void writeWorks(PlanDocument &state, const PlanReadAside &read, const PlanTakeOver &how)
{
    WorkChanges &changes = state.changes();
    const WorkChanges before = changes;
    try {
        std::shared_ptr<WorkRecordSink> store = how.readyWorks();
        ScheduleModel model = state.scheduleModel();
        model.Tasks = read.works;
        model.Project = read.project;
        model.Calendar = read.calendar;
        model.Store = std::move(store);
        calculateOrStore(state, std::move(model));
        how.transaction.commit();
    } catch (...) {
        changes = before;
        throw;
    }
}

void takeOver(PlanDocument &state, const PlanReadAside &read, const PlanTakeOver &how)
{
    CProject &project = *state.Project;
    project.Name = read.project->Name;
    project.StartDate = read.project->StartDate;
    project.taskMaxID = std::max(project.taskMaxID, read.project->taskMaxID);
    if (how.project)
        how.project(project);
    // What the calculation of the plan read gave its project.
    project.keyChange = read.project->keyChange;
    project.pjtime = read.project->pjtime;
    project.restTime = read.project->restTime;
    project.endDate = read.project->endDate;
    state.Calendar->Copy(*read.calendar);
    state.takeWorks(*read.works);
    *state.dNodes = std::move(*read.nodes);
    *state.dFws = std::move(*read.dummyWorks);
    state.keptTables = how.keptTables;
}

} // namespace

QString CalculationRefusal(const VbError &error)
{
    // A plan whose values each pass the read's check can still run past the last date together.
    const bool bare = error.description() == VbError(error.number()).description();
    const QString why = bare ? QStringLiteral("工作的时间超出了日期范围（%1）。").arg(error.description())
                             : error.description();
    return QStringLiteral("进度计划不能计算：") + why;
}

bool CalculateOrRefuse(const std::function<bool()> &calculation)
{
    try {
        return calculation();
    } catch (const DbError &) {
        throw;
    } catch (const VbError &error) {
        throw VbError(error.number(), CalculationRefusal(error));
    }
}

void TakeOverPlan(PlanDocument &state, const PlanReadAside &read, const PlanTakeOver &how)
{
    // The calculation's report waits until the plan read is the control's; a read that fails reports nothing.
    state.holdReports();
    // So do its messages: they tell of the plan read, and of a replacement that fails only the failure is told.
    HeldMessages messages;
    try {
        writeWorks(state, read, how);
        takeOver(state, read, how);
        if (how.more)
            how.more();
        BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
    } catch (...) {
        messages.drop();
        releaseUnreported(state);
        throw;
    }
    state.releaseReports();
}

} // namespace varo
