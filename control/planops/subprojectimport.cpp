#include "planops/subprojectimport.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "planops/importedworks.h"
#include "planops/workids.h"
#include "planops/operationscope.h"
#include "planops/worklists.h"
#include "db/database.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "store/workrecords.h"

#include <QFileInfo>
#include <limits>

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
    // Ids step by two above the highest in use: refuse before anything
    // changes when they would leave the 32-bit range.
    if (int64_t(HighestIdInUse(state, interaction)) + 2 * int64_t(loaded->Count()) > std::numeric_limits<int32_t>::max())
        throw VbError(VbError::Overflow);

    HeldMessages messages;
    OperationScope scope(state, interaction);
    RemoveSubworks(state, interaction, target);
    MergeImportedWorks(state, interaction, loaded, target);
    // A plan the calculation refuses (a cycle) keeps its works out of the
    // table: the scope puts the plan and the table back.
    if (OperationScope::calculateWithSaving(state))
        scope.commit();
}

} // namespace varo
