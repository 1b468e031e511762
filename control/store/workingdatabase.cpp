#include "store/workingdatabase.h"

#include "base/dayserial.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/failurecause.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "store/newplansettings.h"
#include "store/planschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace varo {

const char16_t *const DefaultFormatString = u"|^ID|<工作名称|>计划工期|>人数|< 备注 |<紧前工作|>计划开始|>计划结束|>完成率";

namespace {

// The working database is private to this control and dropped with it: it
// needs no flush to disk, and the journal that takes a change back can stay
// in memory. A large page cache keeps a whole plan's works table there.
void setUp(Database &db)
{
    db.execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    db.execute(QStringLiteral("PRAGMA cache_size = -262144"));
}

} // namespace

QString FullTemporaryFolder(const PlanDocument &state, const VbError &error)
{
    const QString working = state.WorkingDatabasePath();
    if (working.isEmpty())
        return {};
    // Any file of the control's own folder: the working database, an old Jet plan's converted copy.
    // The engine names the file as it opened it, which may be the canonical path.
    const QString detail = DbError::detailOf(error);
    const QFileInfo folder(QFileInfo(working).absolutePath());
    for (const QString &path : {folder.absoluteFilePath(), folder.canonicalFilePath()}) {
        if (!path.isEmpty() && detail.contains(FailureCause::ofSystem(ENOSPC, path + u'/')))
            return QStringLiteral("临时文件夹 %1 已满（磁盘空间不足）").arg(QDir::toNativeSeparators(QDir::tempPath()));
    }
    return {};
}

std::unique_ptr<Database> OpenWorkingDatabase(const QString &path)
{
    auto db = std::make_unique<Database>(Database::open(path));
    setUp(*db);
    return db;
}

void CreateWorkingDatabase(PlanDocument &state, ViewSettings &view, const QDateTime &now)
{
    const QString path = QDir(state.privateFolder()).filePath(now.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".mdb"));
    state.closeLiveDatabase();
    if (QFile file(path); file.exists() && !file.remove()) {
        const int error = errno;
        throw DbError(DbError::EngineFailure, QStringLiteral("不能删除已有的工作数据库：") + path,
                      FailureCause::ofSystem(error, path));
    }
    state.setWorkingDatabasePath(path);
    auto db = std::make_unique<Database>(Database::create(path));
    setUp(*db);
    PlanSchema::createTables(*db);
    state.setLiveDatabase(std::move(db));
    state.keptTables.reset();
    view.FormatString = QString::fromUtf16(DefaultFormatString);
    state.Project->StartDate = vb::toSerial(now.date());
    SetDefaultSettings(view);
}

} // namespace varo
