#include "wbsrenumber.h"

#include "base/vberror.h"
#include "operationscope.h"
#include "outlinehelpers.h"
#include "db/database.h"
#include "db/rowreader.h"
#include "sorthelpers.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "store/workcodes.h"
#include "store/workrecords.h"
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
 * The rows of one level, and the rows below it by their parent's code when
 * the renumbering goes down: all read before any code changes. The top
 * level is chosen by the stored level; the rows of the whole table are read
 * only when a top-level work's subtree is renumbered too.
 */
class LevelRows
{
public:
    LevelRows(Database &db, const QString &parentCode, const CTasks &plan, int32_t subtreeId)
    {
        if (!parentCode.isEmpty()) {
            const QString prefix = parentCode + u'.';
            const SqlValue under[] = {int64_t(prefix.size()), prefix};
            index(RowReader(db, QStringLiteral("SELECT ID, WBS, Flow FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), under));
            return;
        }
        RowReader top(db, QStringLiteral("SELECT ID, WBS, Flow FROM 工作表 WHERE BLevel = 1"));
        while (top.next())
            m_top.push_back(rowOf(top));
        if (subtreeId == -1 || std::any_of(m_top.begin(), m_top.end(), [&](const Row &row) {
                const CTaskPtr work = plan.Item(QString::number(row.id));
                return work && work->Id == subtreeId;
            }))
            index(RowReader(db, QStringLiteral("SELECT ID, WBS, Flow FROM 工作表")));
    }

    //! The rows of the top level or of \a parentCode's children that take numbers, in code order.
    std::vector<Row> numbered(const QString &parentCode) const
    {
        std::vector<Row> level;
        for (const Row &row : parentCode.isEmpty() ? m_top : childrenOf(parentCode))
            if (row.flow < 99 && !row.code.startsWith(QStringLiteral("cut")))
                level.push_back(row);
        std::stable_sort(level.begin(), level.end(),
                         [](const Row &a, const Row &b) { return WorkCodes::precedes(a.code, b.code); });
        return level;
    }

    qsizetype childCount(const QString &code) const { return qsizetype(childrenOf(code).size()); }

private:
    static Row rowOf(const RowReader &rows)
    {
        return Row {rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt()};
    }

    void index(RowReader rows)
    {
        while (rows.next()) {
            Row row = rowOf(rows);
            const qsizetype cut = row.code.size() - 4;
            if (cut >= 3 && row.code.at(cut) == u'.')
                m_byParent[row.code.left(cut)].push_back(std::move(row));
        }
    }

    const std::vector<Row> &childrenOf(const QString &code) const
    {
        static const std::vector<Row> none;
        const auto found = m_byParent.constFind(code);
        return found == m_byParent.cend() ? none : *found;
    }

    std::vector<Row> m_top;
    QHash<QString, std::vector<Row>> m_byParent;
};

//! \a parent's children in code order, when they are not in it already.
void orderChildren(PlanDocument &state, InteractionState &interaction, CTask &parent)
{
    std::vector<CTaskPtr> children = parent.childTasks->works();
    const auto byCode = [](const CTaskPtr &a, const CTaskPtr &b) { return a->WBS < b->WBS; };
    if (std::is_sorted(children.begin(), children.end(), byCode))
        return;
    std::stable_sort(children.begin(), children.end(), byCode);
    OperationScope::touchList(state, interaction, parent.childTasks);
    parent.childTasks->Destroy();
    parent.childTasks->insertAfter(0, children);
}

//! Links \a work to its neighbours in its level, touching it only when they change.
void chain(PlanDocument &state, CTask &work, const CTaskPtr &previous, const CTaskPtr &next)
{
    if (work.PreviousTask() == previous && work.NextTask() == next)
        return;
    OperationScope::touchOutline(state, work);
    work.setPreviousTask(previous);
    work.setNextTask(next);
}

// The rows of a level are found under the parent's stored code, while the
// works take their numbers under its code as renumbered. A row whose work
// is not in the plan takes no number.
void renumberLevel(PlanDocument &state, InteractionState &interaction, const LevelRows &rows,
                   const QString &storedParentCode, const QString &parentCode, int32_t subtreeId,
                   std::vector<CTask *> &recoded)
{
    const QString prefix = parentCode.isEmpty() ? QString() : parentCode + u'.';
    const std::vector<Row> numbered = rows.numbered(storedParentCode);
    std::vector<const Row *> held;
    std::vector<Recoding> level;
    for (const Row &row : numbered) {
        if (CTaskPtr work = state.Tasks->Item(QString::number(row.id))) {
            held.push_back(&row);
            level.push_back({std::move(work), prefix + wbs::segment(int32_t(level.size()) + 1)});
        }
    }
    RecodeSubtrees(state, level, recoded);
    CTaskPtr previous;
    for (size_t i = 0; i < level.size(); ++i) {
        const CTaskPtr &work = level[i].work;
        chain(state, *work, previous, i + 1 < level.size() ? level[i + 1].work : nullptr);
        if (work->Id == subtreeId || subtreeId == -1) {
            if (const qsizetype children = rows.childCount(held[i]->code); children > 0) {
                if (work->childNum != int16_t(children)) {
                    OperationScope::touch(state, *work);
                    work->childNum = int16_t(children);
                }
                renumberLevel(state, interaction, rows, held[i]->code, work->WBS, -1, recoded);
            }
        }
        previous = work;
    }
    if (const CTaskPtr parent = previous ? previous->Parent() : nullptr)
        orderChildren(state, interaction, *parent);
}

// The rows are written together at the end: one by one, each would cost
// far more. A work recoded with its parent and again in its own level is
// written once.
void writeCodes(PlanDocument &state, std::vector<CTask *> &recoded)
{
    std::sort(recoded.begin(), recoded.end());
    recoded.erase(std::unique(recoded.begin(), recoded.end()), recoded.end());
    UpdateTaskCodes(state.worksCursor(), recoded);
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

void RenumberWbsFromDatabase(PlanDocument &state, InteractionState &interaction, const QString &parentCode,
                             int32_t subtreeId)
{
    const LevelRows rows(state.liveDatabase(), parentCode, *state.Tasks, subtreeId);
    OperationScope scope(state, interaction);
    std::vector<CTask *> recoded;
    renumberLevel(state, interaction, rows, parentCode, parentCode, subtreeId, recoded);
    writeCodes(state, recoded);
    scope.commit();
}

void SortTasksByWbs(CTasks &list)
{
    requireKeyedByIds(list);
    sortByCodes(list);
}

} // namespace varo
