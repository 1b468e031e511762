#include "opsplan.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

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

void OpsPlan::build(std::initializer_list<std::pair<int32_t, int32_t>> works)
{
    CTasks &all = *state.Tasks;
    CTaskPtr lastTop;
    for (auto [id, parentId] : works) {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->Name = QStringLiteral("工作 %1").arg(id);
        work->PlanTime = 1;
        work->BLevel = 1;
        work->drawNum = 1;
        if (parentId == 0) {
            if (lastTop) {
                lastTop->setNextTask(work);
                work->setPreviousTask(lastTop);
            }
            int topCount = 0;
            for (const CTaskPtr &w : all)
                topCount += w->BLevel == 1 ? 1 : 0;
            work->WBS = QStringLiteral("%1").arg(topCount + 1, 3, 10, QLatin1Char('0'));
            lastTop = work;
            all.Add(work);
            continue;
        }
        const CTaskPtr parent = at(parentId);
        CTasks &siblings = *parent->childTasks;
        work->BLevel = int16_t(parent->BLevel + 1);
        work->WBS = parent->WBS + QStringLiteral(".%1").arg(siblings.Count() + 1, 3, 10, QLatin1Char('0'));
        work->setParent(parent);
        if (siblings.Count() > 0) {
            const CTaskPtr last = siblings.Item(siblings.Count());
            last->setNextTask(work);
            work->setPreviousTask(last);
        }
        siblings.Add(work);
        parent->kind = 摘要工作;
        parent->childNum = int16_t(siblings.Count());
        all.Add(work);
    }
}

void OpsPlan::clear()
{
    state.Tasks->Destroy();
    state.liveDatabase().execute(QStringLiteral("DELETE FROM 工作表"));
}

void OpsPlan::link(int32_t from, int32_t to)
{
    QString type = QStringLiteral("FS");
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
    QStringList out;
    Recordset rs
        = state.liveDatabase().openRecordset(QStringLiteral("SELECT ID, WBS, BLevel FROM 工作表 ORDER BY WBS, ID"));
    while (rs.next())
        out << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toString()).arg(rs.value(2).toInt());
    return out;
}

QStringList OpsPlan::picture()
{
    QStringList out;
    for (const CTaskPtr &work : *state.Tasks) {
        QStringList children;
        for (const CTaskPtr &child : *work->childTasks)
            children << QString::number(child->Id);
        out << QStringLiteral("%1 %2 %3 kind %4 up %5 prev %6 next %7 [%8] join %9 join1 %10")
                   .arg(work->Id)
                   .arg(work->WBS)
                   .arg(work->BLevel)
                   .arg(int(work->kind))
                   .arg(idOf(work->Parent()), idOf(work->PreviousTask()), idOf(work->NextTask()), children.join(u' '),
                        work->join, work->join1);
    }
    Recordset rs
        = state.liveDatabase().openRecordset(QStringLiteral("SELECT rowid, ID, WBS, BLevel, [join], join1, PlanTime "
                                                            "FROM 工作表 ORDER BY rowid"));
    while (rs.next()) {
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << rs.value(c).toString();
        out << QStringLiteral("row ") + row.join(u' ');
    }
    return out;
}

} // namespace varo
