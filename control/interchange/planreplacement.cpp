#include "interchange/planreplacement.h"

#include "base/heldmessages.h"
#include "db/database.h"
#include "document/plandocument.h"
#include "model/nodestreams.h"
#include "store/readcalculation.h"
#include "store/readworkssink.h"
#include "store/workstablesink.h"

#include <optional>
#include <utility>

namespace varo {

namespace {

/*!
 * Calculates the works read, saving them into the emptied works table of
 * \a state in one transaction, each row added without a search as a plan
 * file read adds them (the works read have unique ids), or over the rows
 * \a written; a table that cannot be written raises and leaves it and the
 * change set as they were.
 */
void writeWorks(PlanDocument &state, const PlanReadAside &read, WorkRowsWritten *written)
{
    Database &working = state.liveDatabase();
    WorkChanges &changes = state.changes();
    const WorkChanges before = changes;
    try {
        std::optional<Transaction> own;
        if (written) {
            changes.clear();
            for (const int32_t id : written->unlike)
                changes.mark(id);
        } else {
            own.emplace(working);
            working.execute(QStringLiteral("DELETE FROM 工作表"));
            changes.markAll();
        }
        ScheduleModel model = state.scheduleModel();
        model.Tasks = read.works;
        model.Project = read.project;
        model.Calendar = read.calendar;
        if (written)
            model.Store = std::make_shared<ReadWorksSink>(state, written->rows);
        else
            model.Store = std::make_shared<WorksTableSink>(state, WorksTableSink::Rows::Appended);
        ReadCalculation::calculateOrStore(state, std::move(model));
        (written ? written->transaction : *own).commit();
    } catch (...) {
        changes = before;
        throw;
    }
}

void takeOver(PlanDocument &state, const PlanReadAside &read)
{
    CProject &project = *state.Project;
    project.Name = read.project->Name;
    project.StartDate = read.project->StartDate;
    project.taskMaxID = std::max(project.taskMaxID, read.project->taskMaxID);
    ReadCalculation::takeCalculated(project, *read.project);
    state.Calendar->Copy(*read.calendar);
    state.takeWorks(*read.works);
    *state.dNodes = std::move(*read.nodes);
    *state.dFws = std::move(*read.dummyWorks);
    if (state.keptTables)
        state.keptTables = state.keptTables->withoutWorks();
}

} // namespace

void ReplacePlanWith(PlanDocument &state, const PlanReadAside &read, const std::function<void()> &more,
                     WorkRowsWritten *written)
{
    // The calculation's report waits until the plan read is the control's; a read that fails reports nothing.
    state.holdReports();
    // So do its messages: they tell of the plan read, and of a replacement that fails only the failure is told.
    HeldMessages messages;
    try {
        writeWorks(state, read, written);
        takeOver(state, read);
        if (more)
            more();
        BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
    } catch (...) {
        messages.drop();
        ReadCalculation::releaseUnreported(state);
        throw;
    }
    state.releaseReports();
}

} // namespace varo
