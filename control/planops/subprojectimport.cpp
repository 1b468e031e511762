#include "planops/subprojectimport.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "planops/clipboardoperations.h"
#include "planops/newids.h"
#include "planops/operationscope.h"
#include "planops/workids.h"
#include "planops/worklists.h"
#include "db/database.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "store/workrecords.h"

#include <QFileInfo>
#include <QSet>
#include <cstdlib>
#include <limits>
#include <vector>

namespace varo {

namespace {

const QString ErrorTitle = QStringLiteral("错误");

bool sameFile(const QString &chosen, const QString &open)
{
    if (open.isEmpty())
        return false;
    const QFileInfo a(chosen);
    const QFileInfo b(open);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// The plan open in the control: the live database's file (an opened plan
// file, or the working database) and the working database.
bool isOpenPlan(const PlanDocument &state, const QString &fileName)
{
    return sameFile(fileName, state.liveDatabase().path()) || sameFile(fileName, state.WorkingDatabasePath());
}

/*!
 * The works of the plan file \a fileName, checked as a read checks the file
 * and their relations free of cycles; null after the message that refuses
 * the file.
 */
CTasksPtr loadChecked(PlanDocument &state, const QString &fileName)
{
    auto loaded = std::make_shared<CTasks>();
    try {
        LoadCheckedTaskTree(state, *loaded, fileName);
    } catch (const VbError &error) {
        Prompt::current().message(error.description(), Prompt::Critical, ErrorTitle);
        return nullptr;
    }
    if (state.FindCycle(loaded))
        return nullptr;
    return loaded;
}

// Removes the target's earlier subworks: the works below it in memory with
// their rows, the rows stored below its code, and every relation naming
// them. Rows are told by the target's code and the "." after it, so no row
// outside its subtree goes; a stored row whose id names a work elsewhere in
// the plan takes that work along neither.
void removeSubworks(PlanDocument &state, InteractionState &interaction, const CTaskPtr &target)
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
    Recordset rows = db.openRecordset(QStringLiteral("SELECT ID FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), subtree);
    while (rows.next())
        rowIds.push_back(rows.value(0).toInt());
    QSet<int32_t> gone;
    for (const CTaskPtr &child : target->childTasks->works()) {
        CollectIds(*child, gone);
        RemoveTaskTree(state, interaction, child, DeleteWorks);
    }
    for (int32_t id : rowIds) {
        if (!state.Tasks->contains(QString::number(id)))
            gone.insert(id);
    }
    DropRelationsTo(state, *state.Tasks, gone);
    db.execute(QStringLiteral("DELETE FROM 工作表 WHERE substr(WBS, 1, ?) = ?"), subtree);
}

// Settles an imported work under its new id and files it below the target.
void settle(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, const CTaskPtr &target)
{
    const QString temporaryKey = QString::number(work->Id);
    work->Id = std::abs(work->Id);
    work->join.remove(u'@');
    work->join1.remove(u'@');
    const CTaskPtr parent = work->Parent();
    if (parent)
        parent->childTasks->rekey(temporaryKey);
    work->drawNum = -1;
    work->WBS = target->WBS + u'.' + work->WBS;
    work->BLevel = int16_t(work->BLevel + target->BLevel);
    if (!parent) {
        OperationScope::touchList(state, interaction, target->childTasks);
        target->childTasks->Add(work);
        work->setParent(target);
    }
}

} // namespace

void ImportSubProject(PlanDocument &state, InteractionState &interaction, const QString &fileName)
{
    Prompt &prompt = Prompt::current();
    const CTaskPtr target = interaction.CurrentTask;
    if (!target) {
        prompt.message(QStringLiteral("请指定要导入到哪个工序上！"), Prompt::Information);
        return;
    }
    if (fileName.isEmpty())
        return;
    if (isOpenPlan(state, fileName)) {
        prompt.message(QStringLiteral("被导入的工程不能是当前工程本身！"), Prompt::Critical, ErrorTitle);
        return;
    }
    if (!QFileInfo(fileName).isFile()) {
        prompt.message(u"找不到您选定的文件：" + fileName + u"！", Prompt::Critical, ErrorTitle);
        return;
    }
    if (!heldUnderId(*state.Tasks, target))
        throw VbError(VbError::InvalidArgument);
    CTasksPtr loaded = loadChecked(state, fileName);
    if (!loaded)
        return;
    const std::vector<CTaskPtr> works = loaded->works();
    // Ids step by two above the highest in use: refuse before anything
    // changes when they would leave the 32-bit range.
    if (int64_t(HighestIdInUse(state, interaction)) + 2 * int64_t(works.size()) > std::numeric_limits<int32_t>::max())
        throw VbError(VbError::Overflow);

    HeldMessages messages;
    OperationScope scope(state, interaction);
    removeSubworks(state, interaction, target);
    QSet<int32_t> loadedIds;
    for (const CTaskPtr &work : works)
        loadedIds.insert(work->Id);
    // An entry naming a work the file lacks would name a work of this plan.
    DropRelations(state, works, [&](std::optional<int32_t> id) { return !id || !loadedIds.contains(*id); });
    int32_t next = HighestIdInUse(state, interaction) + 2;
    for (const CTaskPtr &work : works) {
        ChangeTaskId(state, interaction, work, QString::number(next), true, loaded);
        next += 2;
    }
    for (const CTaskPtr &work : works)
        settle(state, interaction, work, target);
    // Right after the target in the plan's work list, as their codes come.
    OperationScope::touchList(state, interaction, state.Tasks);
    state.Tasks->insertAfter(state.Tasks->positionOf(target->Id), works);
    for (const CTaskPtr &work : works)
        state.changes().mark(work->Id);
    OperationScope::touch(state, *target);
    target->childNum = int16_t(target->childTasks->Count());
    target->kind = 摘要工作;
    OperationScope::touchCalculated(state);
    // A plan the calculation refuses (a cycle) keeps its works out of the
    // table: the scope puts the plan and the table back.
    if (state.CalcKeyPath(true))
        scope.commit();
}

} // namespace varo
