#include "store/plantakeover.h"

#include "base/heldmessages.h"
#include "db/database.h"
#include "document/plandocument.h"
#include "model/nodestreams.h"
#include "store/readcalculation.h"

#include <algorithm>
#include <utility>

namespace varo {

namespace {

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
        ReadCalculation::calculateOrStore(state, std::move(model));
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
    ReadCalculation::takeCalculated(project, *read.project);
    state.Calendar->Copy(*read.calendar);
    state.takeWorks(*read.works);
    *state.dNodes = std::move(*read.nodes);
    *state.dFws = std::move(*read.dummyWorks);
    state.keptTables = how.keptTables;
}

} // namespace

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
        ReadCalculation::releaseUnreported(state);
        throw;
    }
    state.releaseReports();
}

} // namespace varo
