/*
 * Keeps box corners as text records and writes them back, the latest first. An automatic layout
 * replaces the list with one snapshot, and each later move appends its own record, so undoing
 * walks back through the moves to that snapshot. Both recording calls must come before the boxes
 * change. Ids count up from 1 and the last record is looked up with the count as its key, which
 * works because records leave only from the end or all at once.
 */
#include "nodewindow/swltundo.h"

#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodeedit/swltshown.h"

namespace varo {

namespace {

//! Puts the work of one "id,x,y" entry back; null when it names no work or no two numbers.
CTaskPtr restore(const CTasks &works, QStringView entry)
{
    const QList<QStringView> parts = entry.split(u',');
    if (parts.size() < 3)
        return nullptr;
    bool xOk = false;
    bool yOk = false;
    const int32_t x = parts[1].trimmed().toInt(&xOk);
    const int32_t y = parts[2].trimmed().toInt(&yOk);
    const CTaskPtr work = works.Item(parts[0].trimmed().toString());
    // Everything is checked before either corner is written, so a bad entry leaves its box
    // untouched. A good one such as "7,120,80" puts work 7 at Cx2 120 and Cy2 80.
    if (!work || !xOk || !yOk)
        return nullptr;
    work->Cx2 = x;
    work->Cy2 = y;
    return work;
}

} // namespace

SwltUndo::SwltUndo() : mResumes(std::make_shared<CresumeS>()) {}

void SwltUndo::ResumeAutoChange(const CTasks &works)
{
    clear();
    add(works, 1, true);
}

void SwltUndo::ResumeMove(const CTasks &selection)
{
    if (selection.Count() == 0 || bnResuming)
        return;
    add(selection, 0, false);
}

void SwltUndo::add(const CTasks &works, uint8_t type, bool shownOnly)
{
    auto record = std::make_shared<Cresume>();
    record->Id = mResumes->Count() + 1;
    record->CType = type;
    for (const CTaskPtr &w : works)
        if (!shownOnly || SwltShown(*w))
            record->WorkID += QStringLiteral("%1,%2,%3;").arg(w->Id).arg(w->Cx2).arg(w->Cy2);
    mResumes->Add(record);
}

void SwltUndo::DwltResume(const CTasks &works, CTasks &selection)
{
    const QString key = QString::number(mResumes->Count());
    const CresumePtr last = mResumes->Item(key);
    if (!last)
        return;
    // While this is set ResumeMove records nothing, so putting works back is not itself taken for
    // a move.
    bnResuming = true;
    const QList<QStringView> entries = QStringView(last->WorkID).split(u';');
    // The piece after the last ";" is empty in a well-formed record.
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const CTaskPtr work = restore(works, entries[i]);
        // Works are added to what the selection already holds; nothing here empties it first.
        if (work && last->CType == 0)
            selection.Add(work);
    }
    mResumes->Remove(key);
    bnResuming = false;
}

void SwltUndo::clear()
{
    // A fresh list replaces the old one, so a reference obtained from records() must not be kept
    // across this call.
    mResumes = std::make_shared<CresumeS>();
}

} // namespace varo
