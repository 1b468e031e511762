#include "interchange/xmlplanreplacement.h"

#include "base/vbnumbers.h"
#include "db/database.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "interchange/planreplacement.h"
#include "interchange/xmlplanreader.h"
#include "store/workcodes.h"
#include "store/workrecords.h"
#include "store/workrowswriter.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <algorithm>

namespace varo {

namespace {

//! \a work and its subtree take the code \a code in place of the one \a work has; their ids go into \a recoded.
void recode(CTask &work, const QString &code, std::vector<int32_t> &recoded)
{
    const qsizetype old = work.WBS.size();
    std::vector<CTask *> open {&work};
    while (!open.empty()) {
        CTask *const at = open.back();
        open.pop_back();
        at->WBS = code + QStringView(at->WBS).mid(old);
        recoded.push_back(at->Id);
        for (const CTaskPtr &child : *at->childTasks)
            open.push_back(child.get());
    }
}

/*!
 * Numbers the top-level works 001, 002, ... in the outline order of their
 * codes (999 before 1000), recoding their subtrees, and chains them in that
 * order; flow works and works cut to the clipboard take no number. Done on
 * the plan read before its calculation, whose save writes the rows of the
 * works recoded (their ids go into \a recoded) again.
 */
void renumberTopLevel(const CTasks &works, std::vector<int32_t> &recoded)
{
    std::vector<CTaskPtr> top;
    for (const CTaskPtr &work : works)
        if (work->BLevel == 1 && work->Flow < 99 && !work->WBS.startsWith(u"cut"))
            top.push_back(work);
    std::stable_sort(top.begin(), top.end(),
                     [](const CTaskPtr &a, const CTaskPtr &b) { return WorkCodes::precedes(a->WBS, b->WBS); });
    CTaskPtr previous;
    for (size_t i = 0; i < top.size(); ++i) {
        const QString code = vb::Format(qint64(i + 1), u"000");
        if (top[i]->WBS != code)
            recode(*top[i], code, recoded);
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

//! The works whose rows, written as they were read, do not hold them as they stand, or that have none.
std::vector<int32_t> unlikeTheirRows(const XmlPlanRead &read, std::vector<int32_t> recoded)
{
    std::vector<int32_t> unlike = std::move(recoded);
    unlike.insert(unlike.end(), read.unnumbered.begin(), read.unnumbered.end());
    for (const CTaskPtr &work : *read.works)
        if (!HoldsItsChildCount(*work))
            unlike.push_back(work->Id);
    return unlike;
}

} // namespace

XmlPlanRead ReplacePlanFromXml(PlanDocument &state, ViewSettings &view, XmlElementStream &in, bool ShowXH)
{
    // The works rows are written into the emptied works table as the works are made; a read that fails takes them back.
    Database &working = state.liveDatabase();
    Transaction transaction(working);
    working.execute(QStringLiteral("DELETE FROM 工作表"));
    WorkRowsWriter rows(working, state.worksCursor());
    XmlPlanRead read = ReadXmlPlan(in, *state.Project, ShowXH, &rows);
    std::vector<int32_t> recoded;
    renumberTopLevel(*read.works, recoded);
    WorkRowsWritten written {transaction, rows, unlikeTheirRows(read, std::move(recoded))};
    ReplacePlanWith(
        state, {read.project, read.calendar, read.works, read.nodes, read.dummyWorks},
        [&state, &view, &read] {
            replaceNotes(*view.printSet->mHDT->DTXTS, read.barChartNotes);
            replaceNotes(*view.printSet->mDWLT->DTXTS, read.networkNotes);
            // The nodes and dummy works read were laid out from the relations read with them.
            view.printSet->mDWLT->LaidOutRelations.madeFrom(*state.Tasks);
        },
        &written);
    return read;
}

} // namespace varo
