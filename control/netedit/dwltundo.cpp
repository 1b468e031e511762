/*
 * Writes the undo records of the network view as text. Rows are stored as number and row pairs, so
 * work 7 on row 3 becomes "7,3;". Layout changes and added works start a new list holding just
 * their own snapshot, which drops earlier records, while a duration change is added to the list
 * already there.
 */
#include "netedit/dwltundo.h"

#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "views/cdwlt.h"

namespace varo {

namespace {

enum ResumeKind : uint8_t { LayoutSnapshot = 1, DurationChange = 2, WorkAdded = 3 };

void appendEntry(QString &text, int32_t id, int32_t row)
{
    text += QString::number(id) + u',' + QString::number(row) + u';';
}

QString workRows(const CTasks &works)
{
    QString text;
    for (const CTaskPtr &work : works)
        appendEntry(text, work->Id, work->drawY);
    return text;
}

QString dummyRows(const CFworks &dummies)
{
    QString text;
    for (const CFworkPtr &dummy : dummies)
        appendEntry(text, dummy->Id, dummy->Y);
    return text;
}

QString nodeRows(const CNodes &nodes)
{
    QString text;
    for (const CNodePtr &node : nodes)
        appendEntry(text, node->n, node->Ny);
    return text;
}

void append(CDWLT &view, const CresumePtr &record)
{
    // Numbers run from 1 in list order, so the number is taken before the record is added.
    record->Id = view.dResumes->Count() + 1;
    view.dResumes->Add(record);
}

//! The rows of the network's dummy works and nodes, in a new list holding only the record.
void snapshot(CDWLT &view, const CresumePtr &record, const QString &nodePrefix)
{
    view.dResumes = std::make_shared<CresumeS>();
    record->FWorkID = dummyRows(*view.dFws);
    record->NodeID = nodePrefix + nodeRows(*view.dNodes);
    append(view, record);
}

} // namespace

void ResumeAutoChange(CDWLT &view, const CTasks &displayed)
{
    auto record = std::make_shared<Cresume>();
    record->CType = LayoutSnapshot;
    record->WorkID = workRows(displayed);
    snapshot(view, record, QString());
}

void AddTaskChange(CDWLT &view, const CTasks &displayed, const QString &newId)
{
    auto record = std::make_shared<Cresume>();
    record->CType = WorkAdded;
    // New work 12 beside work 7 on row 3 gives "12;7,3;". The node text likewise begins with the
    // selected nodes, set off by a bar from the full list.
    record->WorkID = newId + u';' + workRows(displayed);
    snapshot(view, record, nodeRows(*view.SeleNodes) + u'|');
}

void AddDurationChange(CDWLT &view, const CTasks &plan)
{
    const CTaskPtr work = plan.Item(view.CatchName);
    if (!work)
        return;
    auto record = std::make_shared<Cresume>();
    record->CType = DurationChange;
    record->WorkID = QString::number(work->Id) + u',' + vb::singleText(work->PlanTime);
    append(view, record);
}

} // namespace varo
