#include "planops/subprojectimport.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "planops/importedworks.h"
#include "planops/workids.h"
#include "planops/operationscope.h"
#include "planops/worklists.h"
#include "db/database.h"
#include "db/dberror.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "store/plantakeover.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <limits>
#include <sys/stat.h>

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
 * Whether no file is at \a fileName: nothing there, or no regular file. A file the
 * user may not reach (a folder on its way that may not be entered) is there,
 * and the read tells why it cannot be taken.
 */
bool notThere(const QString &fileName)
{
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) == 0)
        return !S_ISREG(status.st_mode);
    return errno == ENOENT || errno == ENOTDIR;
}

QString notImported(const QString &fileName, const QString &why)
{
    return fileName + QStringLiteral(" 没有导入：\n") + why;
}

//! What the user is told of the import of \a fileName that failed with \a error.
QString importFailure(const PlanDocument &state, const QString &fileName, const VbError &error)
{
    const QString full = FullTemporaryFolder(state, error);
    if (full.isEmpty() && !dynamic_cast<const DbError *>(&error))
        return error.description();
    return notImported(fileName, full.isEmpty() ? error.description() : full);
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
        // A temporary folder too full for an old Jet plan's converted copy is told as the import's.
        const bool full = !FullTemporaryFolder(state, error).isEmpty();
        Prompt::current().message(full ? importFailure(state, fileName, error) : error.description(), Prompt::Critical,
                                  ErrorTitle);
        return nullptr;
    }
    if (state.FindCycle(loaded))
        return nullptr;
    return loaded;
}

/*!
 * Puts \a loaded in place of the subworks of \a target, calculated and
 * saved, all or nothing: a calculation that refuses the plan (a cycle), or
 * anything raised, puts the plan and the table back. A plan the calculation
 * cannot take raises with the message a plan file read gives it.
 */
void fileImported(PlanDocument &state, InteractionState &interaction, CTasksPtr &loaded, const CTaskPtr &target)
{
    OperationScope scope(state, interaction);
    RemoveSubworks(state, interaction, target);
    MergeImportedWorks(state, interaction, loaded, target);
    if (CalculateOrRefuse([&state] { return OperationScope::calculateWithSaving(state); }))
        scope.commit();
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
    if (notThere(fileName)) {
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
    if (int64_t(HighestIdInUse(state, interaction)) + 2 * int64_t(loaded->Count()) > std::numeric_limits<int32_t>::max()) {
        prompt.message(notImported(fileName, VbError(VbError::Overflow).description()), Prompt::Critical, ErrorTitle);
        return;
    }

    HeldMessages messages;
    try {
        fileImported(state, interaction, loaded, target);
    } catch (const VbError &error) {
        // What the calculation said of works that were taken back goes with them.
        messages.drop();
        Prompt::current().message(importFailure(state, fileName, error), Prompt::Critical, ErrorTitle);
    }
}

} // namespace varo
