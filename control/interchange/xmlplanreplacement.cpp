#include "interchange/xmlplanreplacement.h"

#include "interchange/xmlplanreader.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "db/database.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "model/nodestreams.h"
#include "planops/wbsrenumber.h"
#include "store/readcalculation.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

namespace varo {

namespace {

/*!
 * Calculates the works read, saving them into the emptied works table of
 * \a state in one transaction; a table that cannot be written raises and
 * leaves it and the change set as they were.
 */
void writeWorks(PlanDocument &state, XmlPlanRead &read, std::optional<QString> &notCalculated)
{
    Database &working = state.liveDatabase();
    WorkChanges &changes = state.changes();
    const WorkChanges before = changes;
    try {
        Transaction transaction(working);
        working.execute(QStringLiteral("DELETE FROM 工作表"));
        changes.markAll();
        ScheduleModel model = state.scheduleModel();
        model.Tasks = read.works;
        model.Project = read.project;
        model.Calendar = read.calendar;
        if (!ReadCalculation::calculate(state, model, notCalculated)) {
            model.Store->SaveTaskRecords(*read.works, changes);
            changes.clear();
        }
        transaction.commit();
    } catch (...) {
        changes = before;
        throw;
    }
}

//! Set 1 of \a notes becomes \a read; a note keeps its id unless another holds it or it has none.
void replaceNotes(CTxtS &notes, const std::vector<CTxtPtr> &read)
{
    while (notes.Count() > 0)
        notes.Remove(notes.Count());
    for (const CTxtPtr &note : read) {
        if (note->Id > 0 && !notes.Item(QString::number(note->Id))) {
            notes.AddEx(note);
            continue;
        }
        notes.Add(note->mText, note->Mleft, note->Mtop, note->MWIDTH, note->MHEIGHT, note->Mcolor, note->MFONT,
                  note->MFSIZE, NoteStyle {0, note->bnItalic, note->bnbold});
    }
}

//! Everything of the plan read but its works' rows, into the plan of \a state and the charts of \a view.
void takeOver(PlanDocument &state, ViewSettings &view, XmlPlanRead &read)
{
    CProject &project = *state.Project;
    project.Name = read.project->Name;
    project.StartDate = read.project->StartDate;
    project.taskMaxID = std::max(project.taskMaxID, read.project->taskMaxID);
    ReadCalculation::takeCalculated(project, *read.project);
    state.Calendar->Copy(*read.calendar);
    state.Tasks->TakeWorks(*read.works);
    *state.dNodes = std::move(*read.nodes);
    *state.dFws = std::move(*read.dummyWorks);
    state.keptTables.reset();
    replaceNotes(*view.printSet->mHDT->DTXTS, read.barChartNotes);
    replaceNotes(*view.printSet->mDWLT->DTXTS, read.networkNotes);
    BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
}

} // namespace

XmlPlanRead ReplacePlanFromXml(PlanDocument &state, InteractionState &interaction, ViewSettings &view,
                               XmlElementStream &in, bool ShowXH)
{
    XmlPlanRead read = ReadXmlPlan(in, *state.Project, ShowXH);
    std::optional<QString> notCalculated;
    // The calculation's report waits until the plan read is the control's; a read that fails reports nothing.
    state.holdReports();
    try {
        // The calculation's messages wait as well.
        HeldMessages messages;
        writeWorks(state, read, notCalculated);
        takeOver(state, view, read);
        RenumberWbsFromDatabase(state, interaction, QString(), 0);
    } catch (...) {
        ReadCalculation::releaseUnreported(state);
        throw;
    }
    state.releaseReports();
    if (notCalculated)
        Prompt::current().message(*notCalculated, Prompt::Warning);
    return read;
}

} // namespace varo
