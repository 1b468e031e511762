/*
 * Files a plan of works into a control's work list and reads it back as plain strings, so that a
 * test can compare a whole tree or table with one literal. Works and relations exist in memory
 * first and reach the works table with save(), so a test that looks at the table links before it
 * saves. outline() and listed() read the memory, rows() and tableRows() the table, picture() both.
 */
#include "opsplan.h"

#include "db/database.h"
#include "db/recordset.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "worktree.h"

#include <QDateTime>

namespace varo {

namespace {

QString idOf(const CTaskPtr &work)
{
    return work ? QString::number(work->Id) : QStringLiteral("-");
}

void addOutline(const CTaskPtr &work, QStringList &out)
{
    out << QStringLiteral("%1 %2 %3").arg(work->Id).arg(work->WBS).arg(work->BLevel);
    for (const CTaskPtr &child : *work->childTasks)
        addOutline(child, out);
}

} // namespace

OpsPlan::OpsPlan()
{
    CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
}

void OpsPlan::build(const std::vector<std::pair<int32_t, int32_t>> &works)
{
    // Nothing is emptied first, so a further call adds to the plan: after {20, 10}, a second
    // build({{100, 20}}) files 100 under 20.
    for (auto [id, parentId] : works) {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->Name = QStringLiteral("工作 %1").arg(id);
        work->PlanTime = 1;
        work->drawNum = 1;
        fileCodedWork(*state.Tasks, work, parentId);
    }
}

void OpsPlan::clear()
{
    state.Tasks->Destroy();
    state.liveDatabase().execute(QStringLiteral("DELETE FROM 工作表"));
}

void OpsPlan::select(const std::vector<int32_t> &ids, int32_t current)
{
    CTasks &selection = *state.printSet->mHDT->SelTasks;
    selection.Clear();
    for (int32_t id : ids)
        selection.Add(at(id));
    state.CurrentTask = current ? at(current) : nullptr;
}

void OpsPlan::link(int32_t from, int32_t to)
{
    QString type = QStringLiteral("FS");
    // link(30, 50) puts 50 into join1 of 30 and 30 into join of 50.
    at(from)->addJoin1(QString::number(to), type, 0);
    at(to)->addJoin(QString::number(from), type, 0);
}

void OpsPlan::save()
{
    for (const CTaskPtr &work : *state.Tasks)
        SaveTaskRecord(state.worksCursor(), *work);
}

CTaskPtr OpsPlan::at(int32_t id) const
{
    const CTaskPtr work = state.Tasks->Item(QString::number(id));
    // ADD_FAILURE marks the test failed but does not leave the function, so an unknown id still
    // gives the caller null.
    if (!work)
        ADD_FAILURE() << "no work " << id;
    return work;
}

QStringList OpsPlan::outline() const
{
    QStringList out;
    for (const CTaskPtr &work : *state.Tasks)
        if (!work->Parent())
            addOutline(work, out);
    return out;
}

QList<int32_t> OpsPlan::listed() const
{
    QList<int32_t> ids;
    for (const CTaskPtr &work : *state.Tasks)
        ids << work->Id;
    return ids;
}

QStringList OpsPlan::rows()
{
    return tableRows(QStringLiteral("ID, WBS, BLevel"), QStringLiteral("WBS, ID"));
}

QStringList OpsPlan::tableRows(const QString &columns, const QString &order)
{
    // Two commas make three columns; an expression with a comma of its own would be counted as
    // two.
    const qsizetype count = columns.count(u',') + 1;
    QStringList out;
    Recordset rs
        = state.liveDatabase().openRecordset(QStringLiteral("SELECT %1 FROM 工作表 ORDER BY %2").arg(columns, order));
    while (rs.next()) {
        QStringList values;
        for (int c = 0; c < count; ++c)
            values << rs.value(c).toString();
        out << values.join(u' ');
    }
    return out;
}

QStringList OpsPlan::picture()
{
    QStringList out;
    for (const CTaskPtr &work : *state.Tasks) {
        QStringList children;
        for (const CTaskPtr &child : *work->childTasks)
            children << QString::number(child->Id);
        // After the four single arguments six markers are left, %5 to %10, which the last call
        // fills in one pass; %10 is marker ten, not %1 and a zero.
        out << QStringLiteral("%1 %2 %3 kind %4 up %5 prev %6 next %7 [%8] join %9 join1 %10")
                   .arg(work->Id)
                   .arg(work->WBS)
                   .arg(work->BLevel)
                   .arg(int(work->kind))
                   .arg(idOf(work->Parent()), idOf(work->PreviousTask()), idOf(work->NextTask()), children.join(u' '),
                        work->join, work->join1);
    }
    // Taken by rowid, so a row written anew under another rowid shows as a change even if its
    // values are equal.
    for (const QString &row : tableRows(QStringLiteral("rowid, ID, WBS, BLevel, [join], join1, PlanTime"),
                                        QStringLiteral("rowid")))
        out << QStringLiteral("row ") + row;
    return out;
}

} // namespace varo
