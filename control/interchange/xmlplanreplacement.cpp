#include "interchange/xmlplanreplacement.h"

#include "base/vbnumbers.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "interchange/planreplacement.h"
#include "interchange/xmlplanreader.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <algorithm>

namespace varo {

namespace {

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

} // namespace

XmlPlanRead ReplacePlanFromXml(PlanDocument &state, ViewSettings &view, XmlElementStream &in, bool ShowXH)
{
    XmlPlanRead read = ReadXmlPlan(in, *state.Project, ShowXH);
    renumberTopLevel(*read.works);
    ReplacePlanWith(state, {read.project, read.calendar, read.works, read.nodes, read.dummyWorks}, [&view, &read] {
        replaceNotes(*view.printSet->mHDT->DTXTS, read.barChartNotes);
        replaceNotes(*view.printSet->mDWLT->DTXTS, read.networkNotes);
    });
    return read;
}

} // namespace varo
