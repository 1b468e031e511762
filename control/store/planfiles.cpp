#include "store/planfiles.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "device/printset.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/failurecause.h"
#include "db/tablecursor.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "schedule/schedulecalc.h"
#include "store/calendartables.h"
#include "store/dummyworktable.h"
#include "store/jetplanimport.h"
#include "store/keptplantables.h"
#include "store/liveplanfile.h"
#include "store/nodetable.h"
#include "store/planfilecheck.h"
#include "store/planparts.h"
#include "store/plantakeover.h"
#include "store/plannotes.h"
#include "store/planschema.h"
#include "store/projectinfo.h"
#include "store/readworkssink.h"
#include "store/rulertables.h"
#include "store/settingsstore.h"
#include "store/stagedplanfile.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"
#include "store/workingdatabase.h"
#include "views/cdwlt.h"
#include "store/workrowscopy.h"
#include "store/worktreeload.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

namespace {

using ProjectFields = PlanParts::ProjectFields;

//! Readies the common dialog for a plan file; its other properties keep their values.
FileChooser &planDialog(FileChooser &dialog, const QString &title)
{
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = title;
    dialog.Filter = QStringLiteral("*.npl|*.npl");
    return dialog;
}

/*!
 * Readies the live works table of \a state, emptied and holding the rows
 * \a copy copied, for the plan read (\a read, a document of its own) and
 * puts the file's notes (\a notes) in the live database's note tables. The
 * works whose rows in the plan file read (read into \a rows) hold other
 * than a save writes are marked, and the calculation's save (ReadWorksSink)
 * writes those and the works it changed over the rows copied, or writes
 * every work. So does the save when the calculation refuses the plan (a
 * loop), which fails no read.
 */
std::shared_ptr<WorkRecordSink> readyWorks(PlanDocument &state, PlanDocument &read, WorkRowsCopy &copy,
                                           const WorkRows &rows, const PlanNotes &notes)
{
    WorkChanges &changes = state.changes();
    copy.wait();
    notes.write(state.liveDatabase());
    changes.markAll();
    if (rows.count() == read.Tasks->Count()) {
        // The views will show every work; only these rows need writing over copied ones.
        changes.clear();
        for (const int32_t id : rows.worksUnlikeTheirRows())
            changes.mark(id);
    }
    return std::make_shared<ReadWorksSink>(state, copy);
}

//! The SQLite plan file to read for \a path: an old Jet plan file is read through its converted copy in the control's private folder.
QString readablePlanFile(PlanDocument &state, const QString &path)
{
    return ReadablePlanFile(path, QDir(state.privateFolder()).filePath(QStringLiteral("converted.npl")));
}

/*!
 * Reads the plan file at \a path in place of the current plan. The file is
 * first read whole into a document of its own: that proves it a readable
 * plan file before anything of the current plan changes, and brings its
 * works, which are calculated and written into the working table there.
 * Only once that table is committed does the plan take over what was read,
 * so a table that cannot be written (a full disk) leaves the current plan,
 * its view and its working table whole. An old Jet plan file is read through
 * its converted copy. False when the works failed to load, after
 * LoadTaskTree's message; raises for anything else.
 *
 * Everything is read through one connection in one read transaction, so
 * it comes from one state of the file even while another program saves it;
 * the works rows read alongside by other connections (a large table's later
 * parts), and the works table's rows copied, are taken only from that very
 * state of the file (WorkRowsCopy::Stamp).
 */
bool loadPlanFile(PlanDocument &state, ViewSettings &view, const QString &path, ProjectFields fields)
{
    const QString readable = readablePlanFile(state, path);
    PlanDocument staged;
    const std::optional<WorkRowsCopy::Stamp> opened = WorkRowsCopy::Stamp::of(readable);
    auto file = std::make_unique<Database>(Database::open(readable));
    file->execute(QStringLiteral("BEGIN"));
    PlanFileCheck::requirePlanFile(*file, path);
    // A file put in place of the one opened, or written meanwhile, is read whole but not copied.
    std::optional<WorkRowsCopy::Stamp> read = WorkRowsCopy::Stamp::of(readable);
    if (read != opened)
        read.reset();
    // The works rows are copied into the emptied working table while the file is read and checked;
    // a read that fails takes both back.
    Database &working = state.liveDatabase();
    WorkRowsCopy copy(working, readable, read);
    Transaction transaction(working);
    // Rows of the plan before would otherwise stay beside the new works.
    working.execute(QStringLiteral("DELETE FROM 工作表"));
    const WorkRowsCopy::Started copying = copy.start();
    // The works rows are checked as they are read, so the file's largest table is read once.
    PlanFileCheck check;
    const WorkRows rows = WorkRows::read(*file, WorkRows::Levels::FromCode, WorkRows::Ids::All, &check,
                                         UnreadWorkColumns::Values::Kept, read);
    // The tree loads while the rest of the file is checked and read; a file refused is refused as before.
    WorkTreeLoad tree(*staged.Tasks, rows);
    check.worksChecked(*file);
    check.requireNone(path);
    auto kept = std::make_shared<const KeptPlanTables>(KeptPlanTables::read(*file, rows));
    const PlanNotes notes = PlanNotes::read(*file, path);
    staged.setLiveDatabase(std::move(file));
    const PlanParts parts = PlanParts::read(staged, fields, path);
    // The node streams are built once the plan read is the control's, over the nodes it takes then.
    if (!LoadShowingFailure([&tree] { tree.finish(); }))
        return false;
    TakeOverPlan(state, {staged.Project, staged.Calendar, staged.Tasks, staged.dNodes, staged.dFws},
                 {.readyWorks = [&] { return readyWorks(state, staged, copy, rows, notes); },
                  .transaction = transaction,
                  .project = [&parts](CProject &project) { parts.takeProject(project); },
                  .keptTables = std::move(kept),
                  .more = [&] { parts.takeView(state, view); }});
    return true;
}

// The database's own message names the file it opened, a Jet plan's converted copy perhaps, or the
// working database of \a state the read writes into; this one names \a path.
QString readFailure(const PlanDocument &state, const VbError &error, const QString &path)
{
    if (const QString full = FullTemporaryFolder(state, error); !full.isEmpty())
        return QStringLiteral("没有成功的打开文件:") + path + u'\n' + full;
    if (error.number() == DbError::UnrecognizedFormat)
        return PlanFileCheck::notAPlanFile(path, DbError::detailOf(error));
    if (error.number() == DbError::CannotOpen || error.number() == DbError::DatabaseDamaged)
        return QStringLiteral("没有成功的打开文件:") + path + u'\n' + DbError::detailOf(error);
    return error.description();
}

//! Every column a works row is written with, in the order AppendTaskRecords gives their values.
const std::vector<const WorkColumn *> &writtenWorkColumns()
{
    static const std::vector<const WorkColumn *> columns = [] {
        std::vector<const WorkColumn *> all;
        for (const WorkColumn &column : workColumns())
            all.push_back(&column);
        return all;
    }();
    return columns;
}

/*!
 * Fails, naming \a target, when the staged file \a db would not read back
 * as the plan written: the read's own whole-file check, ended here for the
 * works rows \a check was given as they were written (up to the rowid
 * \a lastWork), and no row after them that a read would take for a work.
 * The file's structure is not checked again: SQLite wrote it, a read does
 * not check it either, and reading every page again cost a sixth of the save.
 */
void checkStaged(Database &db, PlanFileCheck &check, const QString &target, int64_t lastWork)
{
    check.worksChecked(db);
    check.requireNone(target, QStringLiteral(" 有读不回来的数据，没有保存："));
    // Rows kept from the file read (works cut to the clipboard) are no works.
    Recordset more = db.openRecordset(QStringLiteral("SELECT count(*) FROM 工作表") + WorkRows::loadable()
                                          + QStringLiteral(" AND rowid > ?"),
                                      {qint64(lastWork)});
    if (!more.next() || more.value(0).toLongLong() != 0)
        throw DbError(DbError::EngineFailure, target + QStringLiteral(" 写入不完整，没有保存。"));
}

//! The network's nodes and dummy works, and what the file read last held besides the plan, into the live plan file.
void saveBesidesTheWorks(PlanDocument &state)
{
    Database &file = state.liveDatabase();
    SaveWnode(*state.dNodes, file);
    SaveFworks(*state.dFws, file);
    if (state.keptTables)
        state.keptTables->write(file, *state.Project, *state.Tasks);
}

/*!
 * The view's settings into the live database. A network laid out before its
 * relations changed is laid out afresh when the file is opened again; the
 * plan shown keeps its layout, and the network window its undo list, until
 * the network is next drawn.
 */
void saveSettingsOf(PlanDocument &state, ViewSettings &view)
{
    const bool asked = view.bnAutoDwlt;
    const auto restore = qScopeGuard([&view, asked] { view.bnAutoDwlt = asked; });
    view.bnAutoDwlt = asked || view.printSet->mDWLT->LaidOutRelations.changed(*state.Tasks, state.Project->DwltChange);
    SaveSettings(state, view, false);
}

/*!
 * Writes the plan into the empty file at \a path, staged for \a target:
 * what the plan model holds, the notes a host saved into the working
 * database, and what the file read last held besides the plan. Fails
 * unless a read would take the file back as that plan (checkStaged).
 */
void writeStaged(PlanDocument &state, ViewSettings &view, const QString &path, const QString &target)
{
    auto file = std::make_unique<Database>(Database::open(path));
    // The staged file is dropped on any failure and flushed once before it
    // replaces the target: it needs neither a journal on disk nor a flush per step.
    file->execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    PlanSchema::createTables(*file);
    PlanNotes::read(state.liveDatabase(), state.liveDatabase().path()).write(*file);
    LivePlanFile live(state, std::move(file));
    SaveProjectInfo(*state.Project, state.liveDatabase());
    saveSettingsOf(state, view);
    SaveCalendar(state);
    SaveTimeRulers(state, *view.printSet->mHDT->RulerSet, 0);
    // The new file holds no works yet, and the plan no id twice. Each row
    // is checked as it is written, as a read would check it, so the file
    // need not be read back.
    PlanFileCheck check;
    check.checkWorksOf(writtenWorkColumns());
    Transaction transaction(state.liveDatabase());
    AppendTaskRecords(state.worksCursor(), *state.Tasks,
                      [&check](int64_t row, int32_t id, std::span<const SqlValue> values) {
                          check.checkWritten(row, id, values);
                      });
    transaction.commit();
    const int64_t lastWork = state.worksCursor().row();
    saveBesidesTheWorks(state);
    checkStaged(state.liveDatabase(), check, target, lastWork);
}

/*!
 * What the user is shown for a save of \a target that failed: the store's
 * own refusals say so already; what the engine or the system said is the
 * detail of the store's message.
 */
QString saveFailure(const VbError &error, const QString &target)
{
    if (error.description().contains(QStringLiteral("没有保存")))
        return error.description();
    return target + QStringLiteral(" 写入失败，没有保存。\n") + DbError::detailOf(error);
}

void writePlanFile(PlanDocument &state, ViewSettings &view, const QString &target)
{
    StagedPlanFile staged(target);
    try {
        writeStaged(state, view, staged.path(), target);
    } catch (const VbError &error) {
        // The engine names the file it failed on; the user knows only the target.
        throw DbError(error.number(), saveFailure(error, target).replace(staged.path(), target));
    }
    staged.replaceTarget();
}

} // namespace

bool SaveToNPL(PlanDocument &state, ViewSettings &view, FileChooser &chooser)
{
    FileChooser &dialog = planDialog(chooser, QStringLiteral("保存为npl文件"));
    dialog.ShowSave();
    const QString target = dialog.FileName;
    if (target.isEmpty())
        return false;
    // What is no file (a FIFO, a folder) is refused without the question.
    if (QFileInfo(target).isFile()
        && Prompt::current().ask(QStringLiteral("   文件已经存在,覆盖吗?"), Prompt::NoIcon, Prompt::YesNo,
                                 QStringLiteral("提示"))
               != Prompt::AnswerYes)
        return false;
    return SavePlanFile(state, view, target);
}

bool SavePlanFile(PlanDocument &state, ViewSettings &view, const QString &target)
{
    try {
        writePlanFile(state, view, target);
    } catch (const VbError &error) {
        Prompt::current().message(saveFailure(error, target), Prompt::Critical);
        return false;
    }
    Prompt::current().message(QStringLiteral("保存完毕！"), Prompt::Information);
    return true;
}

bool ReadNPL(PlanDocument &state, ViewSettings &view, FileChooser &chooser)
{
    FileChooser &dialog = planDialog(chooser, QStringLiteral("请选择TEVO进度计划文件"));
    dialog.ShowOpen();
    const QString path = dialog.FileName;
    if (path.isEmpty())
        return false;
    try {
        return loadPlanFile(state, view, path, ProjectFields::Read);
    } catch (const VbError &error) {
        Prompt::current().message(readFailure(state, error, path), Prompt::Critical);
        return false;
    }
}

bool OpenFile(PlanDocument &state, ViewSettings &view, QString &mfile)
{
    if (mfile.isEmpty())
        return false;
    // A file in a folder the user may not enter is not told missing: the read says why it cannot open it.
    if (FailureCause::lookupError(mfile) == ENOENT) {
        Prompt::current().message(QStringLiteral("找不到文件：") + mfile + u'!', Prompt::Warning);
        return false;
    }
    try {
        return loadPlanFile(state, view, mfile, ProjectFields::Open);
    } catch (const VbError &error) {
        // A file the user may not read is told so; what else keeps it shut, the system does not say.
        if (error.number() == DbError::CannotOpen && DbError::detailOf(error) != FailureCause::ofSystem(EACCES, mfile)) {
            Prompt::current().message(QStringLiteral("没有成功的打开文件:") + mfile
                                      + QStringLiteral("\n名称中包含空格或标点符号,或者已经被别的程序打开！"));
            mfile.clear();
        } else {
            Prompt::current().message(readFailure(state, error, mfile), Prompt::Critical);
        }
        return false;
    }
}

} // namespace varo
