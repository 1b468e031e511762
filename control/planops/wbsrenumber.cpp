#include "wbsrenumber.h"

#include "base/vberror.h"
#include "operationscope.h"
#include "outlinehelpers.h"
#include "platform/db/database.h"
#include "platform/db/rowreader.h"
#include "sorthelpers.h"
#include "store/controlstate.h"
#include "wbscodes.h"
#include "worklists.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace varo {

namespace {

struct Row
{
    int32_t id;
    QString code;
    int flow;
};

/*!
 * The rows below one code (or the whole table), read in one pass: the
 * top-level rows by their stored level, and every row by its parent's code.
 * Only a renumbering that goes down a level needs rows by their parent, so
 * that index is made when first asked for.
 */
class LevelRows
{
public:
    LevelRows(Database &db, const QString &parentCode)
    {
        const QString prefix = parentCode + u'.';
        const SqlValue under[] = {int64_t(prefix.size()), prefix};
        RowReader rows = parentCode.isEmpty()
            ? RowReader(db, QStringLiteral("SELECT ID, WBS, Flow, BLevel FROM 工作表"))
            : RowReader(db, QStringLiteral("SELECT ID, WBS, Flow, BLevel FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), under);
        while (rows.next()) {
            m_rows.push_back(Row {rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt()});
            if (rows.value(3).toInt() == 1)
                m_top.push_back(m_rows.back());
        }
    }

    //! The rows of the top level or of \a parentCode's children that take numbers, in code order.
    std::vector<Row> numbered(const QString &parentCode) const
    {
        std::vector<Row> level;
        for (const Row &row : parentCode.isEmpty() ? m_top : childrenOf(parentCode))
            if (row.flow < 99 && !row.code.startsWith(QStringLiteral("cut")))
                level.push_back(row);
        std::stable_sort(level.begin(), level.end(), [](const Row &a, const Row &b) { return a.code < b.code; });
        return level;
    }

    qsizetype childCount(const QString &code) const { return qsizetype(childrenOf(code).size()); }

private:
    const std::vector<Row> &childrenOf(const QString &code) const
    {
        if (!m_indexed) {
            for (const Row &row : m_rows) {
                const qsizetype cut = row.code.size() - 4;
                if (cut >= 3 && row.code.at(cut) == u'.')
                    m_byParent[row.code.left(cut)].push_back(row);
            }
            m_indexed = true;
        }
        static const std::vector<Row> none;
        const auto found = m_byParent.constFind(code);
        return found == m_byParent.cend() ? none : *found;
    }

    std::vector<Row> m_rows;
    std::vector<Row> m_top;
    mutable QHash<QString, std::vector<Row>> m_byParent;
    mutable bool m_indexed = false;
};

//! \a parent's children in code order, when they are not in it already.
void orderChildren(CTask &parent)
{
    std::vector<CTaskPtr> children = worksOf(*parent.childTasks);
    const auto byCode = [](const CTaskPtr &a, const CTaskPtr &b) { return a->WBS < b->WBS; };
    if (std::is_sorted(children.begin(), children.end(), byCode))
        return;
    std::stable_sort(children.begin(), children.end(), byCode);
    parent.childTasks->Destroy();
    parent.childTasks->insertAfter(0, children);
}

// The rows of a level are found under the parent's stored code, while the
// works take their numbers under its code as renumbered.
void renumberLevel(ControlState &state, const LevelRows &rows, const QString &storedParentCode,
                   const QString &parentCode, int32_t subtreeId)
{
    const QString prefix = parentCode.isEmpty() ? QString() : parentCode + u'.';
    int position = 1;
    CTaskPtr previous;
    for (const Row &row : rows.numbered(storedParentCode)) {
        const CTaskPtr work = state.Tasks->Item(QString::number(row.id));
        if (!work)
            continue;
        const QString code = prefix + wbs::segment(position);
        if (work->WBS.compare(code, Qt::CaseInsensitive) != 0)
            RecodeWbsSubtree(state, work, work->WBS, code, 0, true);
        work->setPreviousTask(previous);
        work->setNextTask(nullptr);
        if (previous)
            previous->setNextTask(work);
        if (work->Id == subtreeId || subtreeId == -1) {
            if (const qsizetype children = rows.childCount(row.code); children > 0) {
                work->childNum = int16_t(children);
                renumberLevel(state, rows, row.code, work->WBS, -1);
            }
        }
        previous = work;
        ++position;
    }
    if (const CTaskPtr parent = previous ? previous->Parent() : nullptr)
        orderChildren(*parent);
}

void requireKeyedByIds(const CTasks &list)
{
    for (const CTaskPtr &work : list) {
        if (!heldUnderId(list, work))
            throw VbError(VbError::InvalidArgument);
        requireKeyedByIds(*work->childTasks);
    }
}

void sortByCodes(CTasks &list)
{
    if (list.Count() == 0)
        return;
    QStringList codes;
    std::vector<int32_t> ids;
    for (const CTaskPtr &work : list) {
        codes << work->WBS;
        ids.push_back(work->Id);
    }
    SortKeysWithIds(codes, ids, QStringLiteral("UP"));
    std::vector<CTaskPtr> sorted;
    for (int32_t id : ids) {
        const CTaskPtr work = list.Item(QString::number(id));
        sortByCodes(*work->childTasks);
        sorted.push_back(work);
    }
    const CTaskPtr workTask = list.WorkTask();
    list.Destroy();
    list.insertAfter(0, sorted);
    list.setWorkTask(workTask);
}

} // namespace

void RenumberWbsFromDatabase(ControlState &state, const QString &parentCode, int32_t subtreeId)
{
    const LevelRows rows(state.liveDatabase(), parentCode);
    OperationScope scope(state);
    renumberLevel(state, rows, parentCode, parentCode, subtreeId);
    scope.commit();
}

void SortTasksByWbs(CTasks &list)
{
    requireKeyedByIds(list);
    sortByCodes(list);
}

} // namespace varo
