#include "interchange/xmlplanreplacement.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "db/database.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "interchange/xmlplanreader.h"
#include "model/nodestreams.h"
#include "store/readcalculation.h"
#include "store/workstablesink.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <utility>

namespace varo {

namespace {

/*!
 * Calculates the works read, saving them into the emptied works table of
 * \a state in one transaction, each row added without a search as a plan
 * file read adds them (the document's ids are unique); a table that cannot
 * be written raises and leaves it and the change set as they were.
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
        model.Store = std::make_shared<WorksTableSink>(state, WorksTableSink::Rows::Appended);
        ReadCalculation::calculateOrStore(state, std::move(model), notCalculated);
        transaction.commit();
    } catch (...) {
        changes = before;
        throw;
    }
}

//! \a work and its subtree take the code \a code in place of the one \a work has.
void recode(CTask &work, const QString &code)
{
    const qsizetype old = work.WBS.size();
    std::vector<CTask *> open {&work};
    while (!open.empty()) {
        CTask *const at = open.back();
        open.pop_back();
        at->WBS = code + QStringView(at->WBS).mid(old);
        for (const CTaskPtr &child : *at->childTasks)
            open.push_back(child.get());
    }
}

/*!
 * Numbers the top-level works 001, 002, ... in the order of their codes,
 * recoding their subtrees, and chains them in that order; flow works and
 * works cut to the clipboard take no number. Done on the plan read, before
 * its rows are written, so each row is written once.
 */
void renumberTopLevel(const CTasks &works)
{
    std::vector<CTaskPtr> top;
    for (const CTaskPtr &work : works)
        if (work->BLevel == 1 && work->Flow < 99 && !work->WBS.startsWith(u"cut"))
            top.push_back(work);
    std::stable_sort(top.begin(), top.end(), [](const CTaskPtr &a, const CTaskPtr &b) { return a->WBS < b->WBS; });
    CTaskPtr previous;
    for (size_t i = 0; i < top.size(); ++i) {
        const QString code = vb::Format(qint64(i + 1), u"000");
        if (top[i]->WBS != code)
            recode(*top[i], code);
        top[i]->setPreviousTask(previous);
        if (previous)
            previous->setNextTask(top[i]);
        previous = top[i];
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

XmlPlanRead ReplacePlanFromXml(PlanDocument &state, ViewSettings &view, XmlElementStream &in, bool ShowXH)
{
    XmlPlanRead read = ReadXmlPlan(in, *state.Project, ShowXH);
    renumberTopLevel(*read.works);
    std::optional<QString> notCalculated;
    // The calculation's report waits until the plan read is the control's; a read that fails reports nothing.
    state.holdReports();
    try {
        // The calculation's messages wait as well.
        HeldMessages messages;
        writeWorks(state, read, notCalculated);
        takeOver(state, view, read);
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
