#include "store/workrecords.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "netdraw/nodestreams.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/tablecursor.h"
#include "store/controlstate.h"
#include "store/workcolumns.h"

#include <QDate>

namespace varo {

namespace {

// The code of the work a row with \a code lies under: the code less its last
// "." and three characters; empty for a top-level code.
QString parentCodeOf(const QString &code)
{
    const qsizetype dot = code.size() - 4;
    return dot > 0 && code[dot] == u'.' ? code.left(dot) : QString();
}

int16_t levelOfCode(const QString &code)
{
    return int16_t((code.size() - 3) / 4 + 1);
}

void loadSiblings(const std::vector<int> &rowsInOrder, CTasks &list, const WorkRows &rows, const CTaskPtr &parent)
{
    CTaskPtr previous;
    for (int row : rowsInOrder) {
        CTaskPtr work = LoadTaskRecord(previous, list, rows, row, parent);
        if (!work)
            continue;
        if (parent) {
            parent->childTasks->Add(work);
            work->setParent(parent);
        }
        previous = work;
    }
}

} // namespace

void SaveTaskRecord(TableCursor &works, CTask &work)
{
    works.seek(work.Id);
    if (works.noMatch())
        works.addNew();
    else
        works.edit();
    work.childNum = vb::CInt(double(work.childTasks->Count()));
    static const QStringList names = [] {
        QStringList result;
        for (const WorkColumn &column : workColumns())
            result << QString::fromUtf16(column.name);
        return result;
    }();
    qsizetype i = 0;
    for (const WorkColumn &column : workColumns())
        works.setValue(names[i++], column.valueOf(work));
    works.update();
}

QVariant FieldValueOrDefault(const QVariant &value, DbType type)
{
    if (!value.isNull())
        return value;
    switch (type) {
    case DbType::Text:
    case DbType::Memo:
        return QStringLiteral("");
    case DbType::Date:
        return vb::toSerial(QDate::currentDate());
    case DbType::Boolean:
        return false;
    default:
        return 0;
    }
}

WorkRows WorkRows::read(Database &db, Levels levels, Ids ids)
{
    QString loadable = QStringLiteral(" FROM 工作表 WHERE WBS <> '' AND substr(WBS, 1, 3) <> 'cut'");
    if (ids == Ids::Negated)
        loadable += QStringLiteral(" AND ID < 0");

    // Sorting whole rows by code costs SQLite far more than sorting their
    // rowids alone; the rows are then read in table order and put in place.
    QHash<qint64, int> positionOfRowid;
    {
        Recordset order = db.openRecordset(QStringLiteral("SELECT rowid") + loadable + QStringLiteral(" ORDER BY WBS, rowid"));
        while (order.next())
            positionOfRowid.emplace(order.value(0).toLongLong(), int(positionOfRowid.size()));
    }

    Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid, *") + loadable);
    const std::span<const WorkColumn> columns = workColumns();
    std::vector<int> positions;
    for (const WorkColumn &column : columns)
        positions.push_back(column.form == WorkColumn::Derived ? -1 : rs.column(QString::fromUtf16(column.name)));

    WorkRows rows;
    rows.m_works.resize(positionOfRowid.size());
    while (rs.next()) {
        const auto position = positionOfRowid.constFind(rs.value(0).toLongLong());
        if (position == positionOfRowid.cend())
            continue;
        auto work = std::make_shared<CTask>();
        for (size_t i = 0; i < columns.size(); ++i) {
            const QVariant value = rs.value(positions[i]);
            if (!value.isNull())
                columns[i].assign(*work, value);
        }
        if (ids == Ids::Negated)
            work->Id = -work->Id;
        if (levels == Levels::FromCode)
            work->BLevel = levelOfCode(work->WBS);
        rows.m_works[size_t(*position)] = std::move(work);
    }
    for (int row = 0; row < int(rows.m_works.size()); ++row) {
        if (!rows.m_works[size_t(row)])
            throw DbError(DbError::EngineFailure, QStringLiteral("The works table changed while it was read."));
        const CTask &work = *rows.m_works[size_t(row)];
        if (work.BLevel == 1)
            rows.m_top.push_back(row);
        const QString parent = parentCodeOf(work.WBS);
        if (!parent.isEmpty())
            rows.m_children[parent].push_back(row);
    }
    rows.m_taken.assign(rows.m_works.size(), false);
    return rows;
}

const std::vector<int> &WorkRows::childRowsOf(const QString &code) const
{
    static const std::vector<int> none;
    const auto found = m_children.constFind(code);
    return found == m_children.cend() ? none : *found;
}

CTaskPtr WorkRows::take(int row) const
{
    if (m_taken[row])
        return nullptr;
    m_taken[row] = true;
    return m_works[row];
}

CTaskPtr LoadTaskRecord(const CTaskPtr &previous, CTasks &list, const WorkRows &rows, int row, const CTaskPtr &parent)
{
    CTaskPtr work = rows.take(row);
    if (!work)
        return nullptr;
    work->setPreviousTask(previous);
    if (previous)
        previous->setNextTask(work);
    if (work->BLevel >= 2)
        work->setParent(parent);
    list.Add(work);
    loadSiblings(rows.childRowsOf(work->WBS), list, rows, work);
    work->childNum = int16_t(work->childTasks->Count());
    if (work->PlanTime == 0)
        work->kind = 里程碑;
    return work;
}

bool LoadTaskTree(ControlState &state, CTasksPtr &list, const QString &fileName)
{
    try {
        if (!fileName.isEmpty()) {
            list->Destroy();
            Database file = Database::open(fileName);
            const WorkRows rows = WorkRows::read(file, WorkRows::Levels::Stored);
            loadSiblings(rows.topRows(), *list, rows, nullptr);
            return true;
        }
        list = state.Tasks;
        const WorkRows rows = WorkRows::read(state.liveDatabase(), WorkRows::Levels::FromCode);
        loadSiblings(rows.topRows(), *list, rows, nullptr);
        BuildNodeStreams(*state.Tasks, *state.dNodes, *state.dFws);
        return true;
    } catch (const VbError &error) {
        Prompt::current().message(error.description());
        return false;
    }
}

} // namespace varo
