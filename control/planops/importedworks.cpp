/*
 * Clears the place for an import and files the imported works into the plan. MergeImportedWorks
 * drops foreign relations while the source ids still stand, then gives new ids, settles codes,
 * levels and parents, and finally inserts and marks the works. LastTopLevelWork and
 * ChainAfterTopLevel serve to link new top-level works behind the existing ones. Changes are
 * touched for the scope of the caller, which these routines do not open themselves.
 */
#include "planops/importedworks.h"

#include "planops/clipboardoperations.h"
#include "planops/newids.h"
#include "planops/operationscope.h"
#include "planops/workids.h"
#include "planops/worklists.h"
#include "db/database.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "store/workcodes.h"

#include "base/vbnumbers.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace varo {

namespace {

// Drops the entries naming no work of \a works; the ids they named, by work.
QStringList dropForeignRelations(PlanDocument &state, const std::vector<CTaskPtr> &works)
{
    QSet<int32_t> ids;
    for (const CTaskPtr &work : works)
        ids.insert(work->Id);
    QStringList dropped;
    for (const CTaskPtr &work : works) {
        QStringList named;
        // True drops the entry. One without a readable id is dropped too, but cannot be named in
        // the report.
        DropRelations(state, {work}, [&](std::optional<int32_t> id) {
            if (id && ids.contains(*id))
                return false;
            if (id)
                named.append(QString::number(*id));
            return true;
        });
        named.removeDuplicates();
        if (!named.isEmpty())
            dropped.append(QStringLiteral("工作") + QString::number(work->Id) + u'[' + work->Name + QStringLiteral("]：")
                           + named.join(u'、'));
    }
    return dropped;
}

// Settles an imported work under its new id and, given a target, files it below it.
void settle(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, const CTaskPtr &target)
{
    // The old key is kept because the parent's child list still files the work under it: an Id of
    // -12 becomes 12, and rekey must look for "-12".
    const QString temporaryKey = QString::number(work->Id);
    work->Id = std::abs(work->Id);
    work->join.remove(u'@');
    work->join1.remove(u'@');
    const CTaskPtr parent = work->Parent();
    if (parent)
        parent->childTasks->rekey(temporaryKey);
    work->drawNum = -1;
    if (!target)
        return;
    // Under a target 003 on level 1, the code 001.002 on level 2 becomes 003.001.002 on level 3.
    work->WBS = target->WBS + u'.' + work->WBS;
    work->BLevel = int16_t(work->BLevel + target->BLevel);
    // Only top works join the target's children; the others already sit in their own parent's
    // list.
    if (!parent) {
        OperationScope::touchList(state, interaction, target->childTasks);
        target->childTasks->Add(work);
        work->setParent(target);
    }
}

} // namespace

void RemoveSubworks(PlanDocument &state, InteractionState &interaction, const CTaskPtr &target)
{
    Database &db = state.liveDatabase();
    const QString below = target->WBS + u'.';
    const QVariantList subtree {below.size(), below};
    const std::vector<CTaskPtr> children = target->childTasks->works();
    QSet<int32_t> childIds;
    for (const CTaskPtr &child : children)
        childIds.insert(child->Id);
    touchWithPartners(state, children);
    touchWorksNaming(state, childIds);
    state.Tasks->RemoveLink(*target->childTasks);
    std::vector<int32_t> rowIds;
    // The ids are read before the loop below, which deletes rows through RemoveTaskTree.
    Recordset rows = db.openRecordset(QStringLiteral("SELECT ID FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), subtree);
    while (rows.next())
        rowIds.push_back(rows.value(0).toInt());
    QSet<int32_t> gone;
    for (const CTaskPtr &child : target->childTasks->works()) {
        CollectIds(*child, gone);
        RemoveTaskTree(state, interaction, child, DeleteWorks);
    }
    for (int32_t id : rowIds) {
        // A stored id that the plan still holds belongs to a work elsewhere, whose relations must
        // stay.
        if (!state.Tasks->contains(QString::number(id)))
            gone.insert(id);
    }
    DropRelationsTo(state, *state.Tasks, gone);
    // Also clears rows below the code that had no work in memory.
    db.execute(QStringLiteral("DELETE FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), subtree);
}

QStringList MergeImportedWorks(PlanDocument &state, InteractionState &interaction, CTasksPtr &loaded,
                               const CTaskPtr &target)
{
    const std::vector<CTaskPtr> works = loaded->works();
    const QStringList dropped = dropForeignRelations(state, works);
    std::vector<int64_t> newIds;
    newIds.reserve(works.size());
    // With 10 as the highest id in use, three works get 12, 14 and 16. Counting in 64 bits keeps
    // the sum from overflowing near the 32-bit limit.
    for (int64_t next = int64_t(HighestIdInUse(state, interaction)) + 2; newIds.size() < works.size(); next += 2)
        newIds.push_back(next);
    ChangeTaskIds(state, interaction, works, newIds, loaded);
    for (const CTaskPtr &work : works)
        settle(state, interaction, work, target);
    OperationScope::touchList(state, interaction, state.Tasks);
    state.Tasks->insertAfter(target ? state.Tasks->positionOf(target->Id) : state.Tasks->Count(), works);
    // Marked after settle, when the ids are final.
    for (const CTaskPtr &work : works)
        state.changes().mark(work->Id);
    if (target) {
        OperationScope::touch(state, *target);
        target->childNum = int16_t(target->childTasks->Count());
        target->kind = 摘要工作;
    }
    return dropped;
}

std::pair<CTaskPtr, double> LastTopLevelWork(const CTasks &plan)
{
    CTaskPtr last;
    double highest = 0;
    for (const CTaskPtr &work : plan) {
        if (work->BLevel != 1)
            continue;
        // The number and the last work are found independently: the number by value, the work by
        // WorkCodes::precedes. Codes 001 and 003 give the work 003 and the number 3.
        highest = std::max(highest, vb::Round(vb::Val(work->WBS)));
        if (!last || WorkCodes::precedes(last->WBS, work->WBS))
            last = work;
    }
    return {last, highest};
}

void ChainAfterTopLevel(PlanDocument &state, const CTaskPtr &last, const CTaskPtr &first)
{
    if (!last || !first)
        return;
    OperationScope::touchOutline(state, *last);
    last->setNextTask(first);
    first->setPreviousTask(last);
}

} // namespace varo
