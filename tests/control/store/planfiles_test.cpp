#include "base/dayserial.h"
#include "device/printerinfo.h"
#include "device/printerpagemetrics.h"
#include "filesizelimit.h"
#include "readonlyfolder.h"
#include "model/rate.h"
#include "notroot.h"
#include "planstate.h"
#include "qstringprinter.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "schedule/schedulecalc.h"
#include "scriptedfilechooser.h"
#include "failingcommit.h"
#include "planfiletables.h"
#include "scriptedprompt.h"
#include "planops/subprojectimport.h"
#include "state/controlstate.h"
#include "store/keptplantables.h"
#include "store/notecollections.h"
#include "store/planfilecheck.h"
#include "store/planfiles.h"
#include "store/planschema.h"
#include "store/workcolumns.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "storeplan.h"
#include "unreadablefile.h"
#include "wholetexts.h"
#include "views/cpics.h"
#include "views/ctxts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <map>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <variant>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace varo {
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! Every row of \a table, each as its values joined, in the order of \a order.
QStringList rowsOf(const QString &path, const QString &table, const QString &order = QStringLiteral("rowid"))
{
    QStringList rows;
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + order);
    while (rs.next()) {
        QStringList values;
        for (int column = 0; rs.value(column).isValid(); ++column)
            values << rs.value(column).toString();
        rows << values.join(u'|');
    }
    return rows;
}

/*!
 * Runs \a act on a thread of its own: false when it has not ended within a
 * few seconds. A hung one is then freed by opening the FIFOs \a fifos from
 * the other end and writing into them until it ends, so that the test fails
 * rather than waits; one that cannot be freed ends the run.
 */
bool endsInTime(const std::function<void()> &act, const QStringList &fifos)
{
    std::packaged_task<void()> task(act);
    std::future<void> ended = task.get_future();
    std::thread runner(std::move(task));
    const bool inTime = ended.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() > givenUp) {
            std::fprintf(stderr, "a read or save on a FIFO hangs for good\n");
            std::abort();
        }
        for (const QString &fifo : fifos) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            const char zeros[512] = {};
            [[maybe_unused]] const ssize_t written = ::write(fd, zeros, sizeof zeros);
            ::close(fd);
        }
    }
    runner.join();
    ended.get();
    return inTime;
}

//! A FIFO at \a path.
void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
}

//! A Unix socket's file at \a path, left when the socket is closed.
void makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
}

//! The kind of what is at \a path, not followed through a link (S_IFIFO, S_IFDIR, ...); 0 when nothing is there.
mode_t kindAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

//! A control with its working database, a scripted file dialog and what it holds.
struct Control
{
    std::shared_ptr<ScriptedFileChooser> dialog = std::make_shared<ScriptedFileChooser>();
    ControlState state {{dialog}};

    Control()
    {
        CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 13), QTime(9, 18, 39)));
    }
    void take(const CTasksPtr &plan)
    {
        for (const CTaskPtr &work : *plan)
            state.Tasks->Add(work);
    }
    //! Saves to \a path, answering the overwrite question with \a overwrite when one is asked; returns what was shown.
    QStringList save(const QString &path, Prompt::Answer overwrite = Prompt::AnswerYes)
    {
        ScriptedPrompt prompt;
        if (QFile::exists(path))
            prompt.answerNext(overwrite);
        dialog->answerNext(path);
        SaveToNPL(state);
        return prompt.texts();
    }
    QStringList workingIds()
    {
        QStringList ids;
        Recordset rs = state.liveDatabase().openRecordset(QStringLiteral("SELECT ID FROM 工作表 ORDER BY ID"));
        while (rs.next())
            ids << rs.value(0).toString();
        return ids;
    }
    bool workingDatabaseIsLive() const
    {
        return state.liveDatabase().path() == state.WorkingDatabasePath();
    }
};

class PlanFiles : public ::testing::Test
{
protected:
    QString file(const QString &name) const { return dir.filePath(name); }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    //! A file \a name in the folder holding \a bytes, no database.
    QString notADatabase(const QString &name, const QByteArray &bytes) const
    {
        const QString path = file(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    //! An empty database \a name in the folder, without any table.
    QString emptyDatabase(const QString &name) const
    {
        const QString path = file(name);
        Database::create(path);
        return path;
    }

    //! A saved plan of \a works generated works named \a name at \a path.
    void savePlan(const QString &path, int works, const QString &name)
    {
        Control control;
        control.take(filledPlan(works));
        control.state.Project->Name = name;
        const QStringList shown = control.save(path);
        ASSERT_EQ(shown.value(shown.size() - 1), QStringLiteral("保存完毕！"));
    }

    //! Changes the plan file at \a path by the statements \a changes, in order.
    static void changeFile(const QString &path, const QStringList &changes)
    {
        Database db = Database::open(path);
        for (const QString &change : changes)
            db.execute(change);
    }

    //! A copy of the plan file \a plan named \a name in the folder, changed by the statements \a changes.
    QString changedCopy(const QString &plan, const QString &name, const QStringList &changes) const
    {
        const QString path = file(name);
        QFile::remove(path);
        QFile::copy(plan, path);
        changeFile(path, changes);
        return path;
    }

    //! What is no plan file, each in the folder: a FIFO, a link to it, a socket, a folder, and two saved plans
    //! whose journal or write-ahead log is a FIFO.
    struct NoPlanFiles
    {
        QString fifo, link, socket, folder, journalled, journal, logged, log;
        //! The FIFOs a hung call waits on.
        QStringList fifos() const { return {fifo, journal, log}; }
    };
    NoPlanFiles noPlanFiles()
    {
        NoPlanFiles made;
        made.fifo = file(QStringLiteral("fifo.npl"));
        makeFifo(made.fifo);
        made.link = file(QStringLiteral("link.npl"));
        EXPECT_TRUE(QFile::link(made.fifo, made.link));
        made.socket = file(QStringLiteral("socket.npl"));
        makeSocket(made.socket);
        made.folder = file(QStringLiteral("folder.npl"));
        EXPECT_TRUE(QDir().mkdir(made.folder));
        made.journalled = file(QStringLiteral("journalled.npl"));
        savePlan(made.journalled, 20, QStringLiteral("日志"));
        made.journal = made.journalled + QStringLiteral("-journal");
        makeFifo(made.journal);
        made.logged = file(QStringLiteral("logged.npl"));
        savePlan(made.logged, 20, QStringLiteral("日志"));
        changeFile(made.logged, {QStringLiteral("PRAGMA journal_mode = WAL")});
        made.log = made.logged + QStringLiteral("-wal");
        makeFifo(made.log);
        return made;
    }

    //! The three-level plan, calculated, saved at \a path.
    static void saveCalculatedPlan(const QString &path)
    {
        Control source;
        source.take(threeLevelPlan());
        ASSERT_TRUE(ScheduleCalc(source.state.scheduleModel()).CalcKeyPath(true));
        ASSERT_EQ(source.save(path), QStringList {QStringLiteral("保存完毕！")});
    }

    QTemporaryDir dir;
};

TEST_F(PlanFiles, ASavedPlanReadsBackWholeAndCalculatesTheSame)
{
    Control source;
    source.take(threeLevelPlan());
    ControlState &s = source.state;
    s.Project->Name = QStringLiteral("示例工程");
    s.Project->StartDate = 46000.375;
    s.Calendar->SetWeeklyRest(0, true);
    s.Calendar->SetWeeklyRest(13, true);
    s.Calendar->AddRestDay(46010.5);
    s.Calendar->AddRestDay(46003);
    CRulerSet &rulers = *s.printSet->mHDT->RulerSet;
    rulers.Ruler(0)->setUnitX(12.5f);
    rulers.Ruler(0)->setStartDate(s.Project->StartDate);
    const auto segment = rulers.InsertRuler(46020, 30);
    ASSERT_TRUE(segment);
    segment->setUnitX(3.25f);
    rulers.MainRuler()->setScales(QStringLiteral("季度"));
    s.printSet->mHDT->RowHeight = 420;
    s.printSet->PaperSize = 256;
    s.printSet->pHcm = 33.3f;
    s.printSet->pWcm = 44.4f;
    s.printSet->setOrientation(1);
    s.dwltLineWidth = 2.5f;
    s.printSet->mCurQFXDate = 46005.5;
    ASSERT_TRUE(ScheduleCalc(s.scheduleModel()).CalcKeyPath(true));
    const PlanState calculated = PlanState::of(*s.Tasks, *s.Project);
    const QString path = file(QStringLiteral("plan.npl"));
    ASSERT_EQ(source.save(path), QStringList{QStringLiteral("保存完毕！")});
    EXPECT_TRUE(source.workingDatabaseIsLive());
    const QByteArray saved = bytesOf(path);

    Control target;
    ControlState &t = target.state;
    t.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS) VALUES (9999, '009')"));
    target.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(t));
    EXPECT_EQ(bytesOf(path), saved) << "reading wrote into the file";
    EXPECT_TRUE(target.workingDatabaseIsLive());
    EXPECT_EQ(target.workingIds(), source.workingIds()) << "the working works table holds the read plan only";

    EXPECT_EQ(t.Project->Name, s.Project->Name);
    EXPECT_EQ(t.Project->StartDate, 46000.375);
    const PlanState read = PlanState::of(*t.Tasks, *t.Project);
    EXPECT_EQ(read, calculated) << firstDifference(read, calculated).toStdString();
    ASSERT_EQ(t.Tasks->Count(), s.Tasks->Count());
    for (const CTaskPtr &work : *s.Tasks) {
        const CTaskPtr back = t.Tasks->Item(QString::number(work->Id));
        ASSERT_TRUE(back) << work->Id;
        EXPECT_EQ(storedMembers(*back), storedMembers(*work)) << "work " << work->Id;
    }
    for (int16_t day = 0; day < 14; ++day)
        EXPECT_EQ(t.Calendar->GetWeeklyRest(day), s.Calendar->GetWeeklyRest(day)) << day;
    EXPECT_EQ(QList<double>(t.Calendar->RestDays().begin(), t.Calendar->RestDays().end()),
              QList<double>(s.Calendar->RestDays().begin(), s.Calendar->RestDays().end()));
    const CRulerSet &back = *t.printSet->mHDT->RulerSet;
    ASSERT_EQ(back.Count(), rulers.Count());
    for (int i = 0; i <= rulers.Count(); ++i) {
        EXPECT_EQ(back.Ruler(i)->UnitX(), rulers.Ruler(i)->UnitX()) << i;
        EXPECT_EQ(back.Ruler(i)->StartDate(), rulers.Ruler(i)->StartDate()) << i;
        EXPECT_EQ(back.Ruler(i)->Length(), rulers.Ruler(i)->Length()) << i;
    }
    EXPECT_EQ(back.MainRuler()->Scales(), QStringLiteral("季度"));
    EXPECT_EQ(t.printSet->mDWLT->RulerSet, t.printSet->mHDT->RulerSet);
    EXPECT_EQ(t.printSet->mZYT->RulerSet, t.printSet->mHDT->RulerSet);
    EXPECT_EQ(t.printSet->mHDT->RowHeight, 420);
    EXPECT_EQ(std::tuple(t.printSet->PaperSize, t.printSet->pHcm, t.printSet->pWcm, t.printSet->Orientation()),
              std::tuple(int16_t(256), 33.3f, 44.4f, int16_t(1)))
        << "the plan's own paper and orientation";
    EXPECT_EQ(t.dwltLineWidth, 2.5f);

    // The read's calculation may have moved works: the network's nodes are placed again before it is drawn.
    EXPECT_TRUE(t.Project->DwltChange);
    t.Project->DwltChange = s.Project->DwltChange;
    // Written again, the plan gives the same tables.
    const QString again = file(QStringLiteral("again.npl"));
    ASSERT_EQ(target.save(again), QStringList{QStringLiteral("保存完毕！")});
    for (const QString &table : {QStringLiteral("工程信息表"), QStringLiteral("环境参数"), QStringLiteral("环境参数文本"),
                                 QStringLiteral("周休日历"), QStringLiteral("休息日历"), QStringLiteral("时间标尺")})
        EXPECT_EQ(rowsOf(again, table).join(u'\n').toStdString(), rowsOf(path, table).join(u'\n').toStdString())
            << table.toStdString();
    EXPECT_EQ(rowsOf(again, QStringLiteral("工作表"), QStringLiteral("ID")), rowsOf(path, QStringLiteral("工作表"), QStringLiteral("ID")));
    for (const QString &table : {QStringLiteral("节点表"), QStringLiteral("虚工作"), QStringLiteral("文字标注"),
                                 QStringLiteral("图形打印"), QStringLiteral("直线集")})
        EXPECT_TRUE(rowsOf(path, table).isEmpty()) << table.toStdString();
}

//! A value of \a field's type for row \a row, distinct per column and row, exactly what the column keeps.
QVariant filledValue(const FieldDef &field, int column, int row)
{
    const int n = 3 + column + 40 * row;
    switch (field.type) {
    case DbType::Boolean:
        return -1;
    // Within a byte: "虚工作".VH, a Long column, is read into a byte.
    case DbType::Byte:
    case DbType::Integer:
    case DbType::Long:
        return n % 250 + 1;
    case DbType::Single:
        return n + 0.5;
    case DbType::Currency:
    case DbType::Double:
        return n + 0.1;
    case DbType::Date:
        return 46000.25 + n;
    default:
        break;
    }
    const QString text = QStringLiteral("文%1").arg(n);
    return field.size > 0 ? text.right(field.size) : text;
}

// A plan file holding a value in every column of every table is read and
// saved again: the new file holds every table as the old one did. The one
// tolerance: rows are compared as sorted lists, since a save writes a
// table in the order of the plan it holds (settings by key, works by list).
TEST_F(PlanFiles, OpeningAndSavingAPlanLosesNothingTheFileHeld)
{
    const QString path = file(QStringLiteral("full.npl"));
    {
        Control source;
        source.take(threeLevelPlan());
        CProject &p = *source.state.Project;
        p.Name = QStringLiteral("全");
        p.pjCode = QStringLiteral("P-9");
        p.dataPath = QStringLiteral("data");
        p.dePath = QStringLiteral("de");
        p.StartDate = 46000.25;
        p.endDate = 46400.5;
        p.pjtime = 11.5f;
        p.htTime = 300.5f;
        p.factS = 46001.5;
        p.factE = 46200.75;
        p.factTime = 150.5f;
        p.shortTime = 3.5f;
        p.keyChange = true;
        p.RsChange = true;
        p.DwltChange = true;
        p.IndirectRate = 0.25f;
        p.Bounty = 1000.5f;
        p.Punish = 2000.5f;
        p.adjustFlag = 2;
        p.adjustTime = 4.5f;
        p.FareRate = std::make_shared<rate>(rate {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f});
        QString node = QStringLiteral("7");
        source.state.dNodes->Add(12.5f, 3, node)->Text = QStringLiteral("n7");
        source.state.dFws->Add(7, 8, 9, 10, QStringLiteral("FS"), 2);
        // A read puts the bar chart's axis at the project start, and the
        // check date is a day of the plan.
        source.state.printSet->mHDT->RulerSet->Ruler(0)->setStartDate(p.StartDate);
        source.state.printSet->mCurQFXDate = 46005.5;
        ASSERT_TRUE(ScheduleCalc(source.state.scheduleModel()).CalcKeyPath(true));
        ASSERT_EQ(source.save(path), QStringList{QStringLiteral("保存完毕！")});
    }
    {
        // Every column left empty gets a value, and every table one row more
        // than the save gave it: works cut to the clipboard, nodes, dummy
        // works, rest days, settings of keys the store does not know,
        // another ruler set, notes and the tables the plan does not read.
        Database db = Database::open(path);
        int row = 0;
        for (const TableDef &table : PlanSchema::tables()) {
            const QString name = u'"' + table.name + u'"';
            QStringList columns;
            QVariantList values;
            for (int column = 0; column < int(table.fields.size()); ++column) {
                const FieldDef &field = table.fields[size_t(column)];
                const QString quoted = u'"' + field.name + u'"';
                db.execute(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") + quoted + QStringLiteral(" = ? WHERE ")
                               + quoted + QStringLiteral(" IS NULL"),
                           {filledValue(field, column, row)});
                columns << quoted;
                values << filledValue(field, column, row + 1);
            }
            if (table.name == QStringLiteral("周休日历"))
                continue;
            QVariantList added = values;
            if (table.name == QStringLiteral("工作表"))
                added[2] = QStringLiteral("cut.001");
            if (table.name == QStringLiteral("时间标尺"))
                added[0] = 1;
            // A node's row is a whole number: the model keeps it as one.
            if (table.name == QStringLiteral("节点表"))
                added[1] = 12;
            db.execute(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + columns.join(u',')
                           + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(u',')
                           + u')',
                       added);
            row += 2;
        }
    }
    const std::map<QString, QStringList> held = everyTable(path);
    for (const auto &[table, rows] : held)
        EXPECT_FALSE(rows.isEmpty()) << table.toStdString();

    Control control;
    control.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(control.state));
    const QString again = file(QStringLiteral("again.npl"));
    ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
    const std::map<QString, QStringList> saved = everyTable(again);
    ASSERT_EQ(saved.size(), held.size());
    for (const auto &[table, rows] : held) {
        const QStringList &back = saved.at(table);
        EXPECT_EQ(back.size(), rows.size()) << table.toStdString();
        for (qsizetype i = 0; i < std::min(back.size(), rows.size()); ++i)
            EXPECT_EQ(back[i].toStdString(), rows[i].toStdString()) << table.toStdString() << " row " << i;
    }
}

// A column no work member holds comes back for the works whose rows held
// other than a new row's default in it, each under its own work, and the
// other works keep the default.
TEST_F(PlanFiles, ColumnsNoWorkHoldsAreKeptForTheWorksHoldingThem)
{
    const QString path = file(QStringLiteral("some.npl"));
    savePlan(path, 6, QStringLiteral("部分"));
    changeFile(path, {QStringLiteral("UPDATE 工作表 SET 分部 = 'A' || ID, minTime = ID + 0.5 "
                                     "WHERE rowid IN (SELECT rowid FROM 工作表 ORDER BY rowid LIMIT 2 OFFSET 1)"),
                      QStringLiteral("UPDATE 工作表 SET Tag = 3 WHERE rowid = (SELECT max(rowid) - 1 FROM 工作表)")});
    const QString kept = QStringLiteral("(SELECT ID, 分部, minTime, Tag FROM 工作表)");
    const QStringList held = rowsOf(path, kept, QStringLiteral("ID"));

    Control control;
    control.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(control.state));
    const QString again = file(QStringLiteral("again.npl"));
    ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
    EXPECT_EQ(rowsOf(again, kept, QStringLiteral("ID")), held);
}

// What another program wrote into a plan file beyond what a save writes
// comes back from a read and a save, also when a work was edited between.
TEST_F(PlanFiles, WhatAnotherProgramAddedComesBackFromAReadAndASave)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    ASSERT_NO_FATAL_FAILURE(saveCalculatedPlan(plan));
    const struct
    {
        const char *what;
        QStringList fileChanges;
        QString kept; // a query of what must come back
    } cases[] = {
        {"a column added to a table the plan does not read",
         {QStringLiteral("ALTER TABLE 资源表 ADD COLUMN 产地 TEXT"),
          QStringLiteral("INSERT INTO 资源表 (ID, Name, 产地) VALUES ('R1', '钢筋', '唐山'), ('R2', '水泥', NULL)")},
         QStringLiteral("SELECT ID, Name, quote(产地) FROM 资源表")},
        {"a column added to the works table",
         {QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 监理意见 TEXT"),
          QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 检查次数 INTEGER DEFAULT 0"),
          QStringLiteral("UPDATE 工作表 SET 监理意见 = '合格' || ID, 检查次数 = ID / 10 WHERE ID IN (10, 30)")},
         QStringLiteral("SELECT ID, quote(监理意见), quote(检查次数) FROM 工作表")},
        {"a column added to the project record",
         {QStringLiteral("ALTER TABLE 工程信息表 ADD COLUMN 监理单位 TEXT"),
          QStringLiteral("UPDATE 工程信息表 SET 监理单位 = '某监理公司'")},
         QStringLiteral("SELECT quote(监理单位) FROM 工程信息表")},
        {"columns added to the other tables a save writes",
         {QStringLiteral("ALTER TABLE 休息日历 ADD COLUMN 说明 TEXT"),
          QStringLiteral("INSERT INTO 休息日历 (日期, 说明) VALUES (46010, '春节'), (46011.5, NULL)"),
          QStringLiteral("ALTER TABLE 周休日历 ADD COLUMN 说明 TEXT"),
          QStringLiteral("UPDATE 周休日历 SET 说明 = '周' || 日 WHERE 日 IN (0, 13)"),
          QStringLiteral("ALTER TABLE 节点表 ADD COLUMN 说明 TEXT"),
          QStringLiteral("INSERT INTO 节点表 (Nx, Ny, N, color, text, tag, stype, 说明) "
                         "VALUES (1.5, 2, 7, 3, 't', 1, 0, '起点')"),
          QStringLiteral("ALTER TABLE 虚工作 ADD COLUMN 说明 TEXT"),
          QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, REL, VH, 说明) VALUES (7, 8, 3, 4, 'FS', 1, '虚')"),
          QStringLiteral("ALTER TABLE 环境参数 ADD COLUMN 说明 TEXT"),
          QStringLiteral("UPDATE 环境参数 SET 说明 = '行高' WHERE 参数 = 'HDT_ROWHEIGHT'"),
          QStringLiteral("INSERT INTO 环境参数 (参数, 值, 说明) VALUES ('别的程序', 5, '它的')"),
          QStringLiteral("ALTER TABLE 环境参数文本 ADD COLUMN 说明 TEXT"),
          QStringLiteral("UPDATE 环境参数文本 SET 说明 = '文本' WHERE rowid = 1"),
          QStringLiteral("ALTER TABLE 时间标尺 ADD COLUMN 说明 TEXT"),
          QStringLiteral("UPDATE 时间标尺 SET 说明 = '主标尺' WHERE Ruler = -1")},
         QStringLiteral("SELECT '休息日历', 日期, quote(说明) FROM 休息日历 UNION ALL SELECT '周休日历', 日, quote(说明) FROM 周休日历 "
                        "UNION ALL SELECT '节点表', N, quote(说明) FROM 节点表 UNION ALL SELECT '虚工作', E, quote(说明) FROM 虚工作 "
                        "UNION ALL SELECT '环境参数', 参数, quote(说明) FROM 环境参数 "
                        "UNION ALL SELECT '环境参数文本', 参数, quote(说明) FROM 环境参数文本 "
                        "UNION ALL SELECT '时间标尺', Ruler, quote(说明) FROM 时间标尺")},
        {"a table made without rowids",
         {QStringLiteral("CREATE TABLE 外部 (键 TEXT PRIMARY KEY, 值) WITHOUT ROWID"),
          QStringLiteral("INSERT INTO 外部 VALUES ('b', 2), ('a', 1.5)")},
         QStringLiteral("SELECT 键, quote(值) FROM 外部")},
        {"a view, an index and a trigger",
         {QStringLiteral("CREATE VIEW 工作名称 AS SELECT ID, Name FROM 工作表"),
          QStringLiteral("CREATE INDEX 资源名称 ON 资源表 (Name)"),
          QStringLiteral("CREATE TRIGGER 资源改动 AFTER UPDATE ON 资源表 BEGIN SELECT 1; END")},
         QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name IN ('工作名称', '资源名称', '资源改动') "
                        "UNION ALL SELECT 'view', ID, Name FROM 工作名称")},
        {"a virtual table, with the tables it keeps its index in",
         {QStringLiteral("CREATE VIRTUAL TABLE 全文 USING fts5(标题, 内容)"),
          QStringLiteral("INSERT INTO 全文 VALUES ('钢筋', '绑扎 钢筋'), ('模板', '支 模板'), ('混凝土', '浇筑')"),
          QStringLiteral("DELETE FROM 全文 WHERE 标题 = '模板'")},
         QStringLiteral("SELECT rowid, 标题, 内容 FROM 全文 WHERE 全文 MATCH '钢筋 OR 浇筑' "
                        "UNION ALL SELECT 'rows', count(*), NULL FROM 全文")},
        {"generated columns",
         {QStringLiteral("ALTER TABLE 资源表 ADD COLUMN 名称长 INTEGER GENERATED ALWAYS AS (length(Name)) VIRTUAL"),
          QStringLiteral("INSERT INTO 资源表 (ID, Name) VALUES ('R1', '钢筋')"),
          QStringLiteral("CREATE TABLE 计量 (量 REAL, 双倍 REAL GENERATED ALWAYS AS (量 * 2) STORED)"),
          QStringLiteral("INSERT INTO 计量 (量) VALUES (1.5), (4)"),
          QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 双号 INTEGER GENERATED ALWAYS AS (ID * 2) VIRTUAL")},
         QStringLiteral("SELECT 'R', Name, 名称长 FROM 资源表 UNION ALL SELECT 'M', 量, 双倍 FROM 计量 "
                        "UNION ALL SELECT 'W', ID, 双号 FROM 工作表")},
        {"the counter of a table numbering its rows itself",
         {QStringLiteral("CREATE TABLE 日志 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 内容 TEXT)"),
          QStringLiteral("INSERT INTO 日志 (内容) VALUES ('一'), ('二'), ('三')"),
          QStringLiteral("DELETE FROM 日志 WHERE 内容 = '三'")},
         QStringLiteral("SELECT name, seq FROM sqlite_sequence UNION ALL SELECT 编号, 内容 FROM 日志")},
        {"a row cut to the clipboard under the id of a work",
         {QStringLiteral("UPDATE 工作表 SET 分部 = '主体' WHERE ID = 20"),
          QStringLiteral("INSERT INTO 工作表 (ID, WBS, Name, 分部) VALUES (20, 'cut.001', '剪下', '基础')")},
         QStringLiteral("SELECT ID, WBS, quote(分部) FROM 工作表")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = changedCopy(plan, QStringLiteral("variant.npl"), c.fileChanges);
        auto keptIn = [&](const QString &planFile) {
            QStringList rows = rowsOf(planFile, u'(' + c.kept + u')', QStringLiteral("1"));
            rows.sort();
            return rows.join(u'\n').toStdString();
        };
        const std::string held = keptIn(path);
        ASSERT_FALSE(held.empty());
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(edited ? "a work edited" : "as read");
            Control control;
            control.dialog->answerNext(path);
            ASSERT_TRUE(ReadNPL(control.state));
            if (edited) {
                control.state.Tasks->Item(QStringLiteral("50"))->PlanTime = 9;
                ASSERT_TRUE(ScheduleCalc(control.state.scheduleModel()).CalcKeyPath(true));
            }
            const QString again = file(QStringLiteral("again.npl"));
            QFile::remove(again);
            ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
            EXPECT_EQ(keptIn(again), held);
        }
    }
}

// What a plan keeps of a file holds another program's works column however
// the works were read: a read that did not keep its values (unchecked, or
// checked only, as the sub-project import reads) leaves them to be read
// with the rest of what the file holds.
TEST_F(PlanFiles, AnotherProgramsWorksColumnIsKeptHoweverTheWorksWereRead)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    ASSERT_NO_FATAL_FAILURE(saveCalculatedPlan(plan));
    changeFile(plan, {QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 监理意见 TEXT"),
                      QStringLiteral("UPDATE 工作表 SET 监理意见 = '合格' || ID WHERE ID IN (10, 30)")});
    const QString kept = QStringLiteral("(SELECT ID, quote(监理意见) FROM 工作表)");
    const QStringList held = rowsOf(plan, kept, QStringLiteral("ID"));
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        Control control;
        control.dialog->answerNext(plan);
        ASSERT_TRUE(ReadNPL(control.state));
        {
            Database db = Database::open(plan);
            PlanFileCheck check;
            const WorkRows rows =
                WorkRows::read(db, WorkRows::Levels::FromCode, WorkRows::Ids::All, checked ? &check : nullptr);
            control.state.keptTables = std::make_shared<const KeptPlanTables>(KeptPlanTables::read(db, rows));
        }
        const QString again = file(QStringLiteral("again.npl"));
        QFile::remove(again);
        ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
        EXPECT_EQ(rowsOf(again, kept, QStringLiteral("ID")), held);
    }
}

// An index another program made that the edited works no longer allow does
// not keep the plan from being saved: it is left out.
TEST_F(PlanFiles, AnIndexTheEditedWorksBreakIsLeftOutOfTheSave)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 5, QStringLiteral("唯一"));
    Database(Database::open(path)).execute(QStringLiteral("CREATE UNIQUE INDEX 名称唯一 ON 工作表 (Name)"));
    Control control;
    control.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(control.state));
    for (const CTaskPtr &work : *control.state.Tasks)
        work->Name = QStringLiteral("同名");
    const QString again = file(QStringLiteral("again.npl"));
    ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
    EXPECT_EQ(rowsOf(again, QStringLiteral("(SELECT DISTINCT Name FROM 工作表)"), QStringLiteral("1")),
              QStringList{QStringLiteral("同名")});
    EXPECT_TRUE(
        rowsOf(again, QStringLiteral("(SELECT name FROM sqlite_master WHERE name = '名称唯一')"), QStringLiteral("1"))
            .isEmpty());
}

// The codes of the works rows are checked alike in outline order, as a save
// writes them, and in any other: each fault named at its row, a repeated
// code at the first row holding it.
TEST_F(PlanFiles, CodeFaultsAreNamedInEveryOrderOfTheRows)
{
    Database db = Database::create(file(QStringLiteral("codes.npl")));
    PlanSchema::createTables(db);
    const QStringList codes = {u"001"_qs,     u"001.001"_qs,  u"001.001"_qs,     u"001.002.001"_qs, u"002"_qs,
                               u"002.0023"_qs, u"003.001"_qs, u"003.001.001"_qs, u"004"_qs};
    const QString missing = QStringLiteral("找不到上级工作 ");
    const QString twice = QStringLiteral("出现 2 次");
    const QString underNone = QStringLiteral("不能放在任何工作之下");
    const auto named = [&codes](int row, const QString &why) {
        return QStringLiteral("工作表 第%1行 WBS = %2：%3").arg(QString::number(row), codes[row - 1], why);
    };
    const struct
    {
        const char *order;
        std::vector<int> rows;
        QStringList faults;
    } cases[] = {
        {"outline order",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {named(2, twice), named(4, missing + u"001.002"), named(6, underNone), named(7, missing + u"003")}},
        {"reversed",
         {9, 8, 7, 6, 5, 4, 3, 2, 1},
         {named(7, missing + u"003"), named(6, underNone), named(4, missing + u"001.002"), named(3, twice)}},
    };
    const std::vector<const WorkColumn *> columns = {&workColumnOf(u"WBS")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        PlanFileCheck check;
        check.checkWorksOf(columns);
        for (const int row : c.rows) {
            const SqlValue code(codes[row - 1]);
            check.checkWork(row, row * 10, std::span(&code, 1));
        }
        check.worksChecked(db);
        EXPECT_EQ(check.faults(), c.faults);
    }
}

// A plan a host changed through the works list into one no read would take
// back is not saved: the save says why, naming the file saved into and not
// its staged copy, and the old file and the plan stay as they were.
TEST_F(PlanFiles, ASaveRefusesWhatAReadWouldNotTakeBack)
{
    const QString path = file(QStringLiteral("plan.npl"));
    ASSERT_NO_FATAL_FAILURE(saveCalculatedPlan(path));
    const QByteArray old = bytesOf(path);
    const struct
    {
        const char *what;
        const char *work;
        bool predecessors;
        QString value;
        QString says;
    } cases[] = {
        {"a code twice", "50", false, QStringLiteral("001"), QStringLiteral("WBS = 001：出现 2 次")},
        {"a padded code", "40", false, QStringLiteral("001.0002"), QStringLiteral("WBS = 001.0002：不能放在任何工作之下")},
        {"a lag beyond a single", "50", true, QStringLiteral("40SS4e38;"), QStringLiteral("40SS4e38 的搭接时间超出范围")},
        {"an empty code", "50", false, QString(), QStringLiteral("WBS = ：读不回工作")},
        {"a code of the clipboard's", "50", false, QStringLiteral("cut.002"), QStringLiteral("WBS = cut.002：读不回工作")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Control control;
        control.dialog->answerNext(path);
        ASSERT_TRUE(ReadNPL(control.state));
        CTask &work = *control.state.Tasks->Item(QString::fromLatin1(c.work));
        if (c.predecessors)
            work.join = c.value;
        else
            work.WBS = c.value;
        std::vector<decltype(storedMembers(std::declval<CTask>()))> plan;
        for (const CTaskPtr &work : *control.state.Tasks)
            plan.push_back(storedMembers(*work));
        const QStringList shown = control.save(path);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].startsWith(path + QStringLiteral(" ")) && shown[1].contains(QStringLiteral("没有保存"))
                    && shown[1].contains(c.says) && !shown[1].contains(QStringLiteral(".tmp")))
            << shown[1].toStdString();
        EXPECT_EQ(bytesOf(path), old);
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
        EXPECT_TRUE(control.workingDatabaseIsLive());
        std::vector<decltype(storedMembers(std::declval<CTask>()))> after;
        for (const CTaskPtr &work : *control.state.Tasks)
            after.push_back(storedMembers(*work));
        EXPECT_TRUE(after == plan);
    }
}

// The save checks each works row as it writes it: it refuses what a read
// of the file it would write refuses, naming the same rows and values, and
// takes what a read takes (a NaN is stored, and read, as Null).
TEST_F(PlanFiles, ASaveRefusesWhatAReadOfItsFileWouldNamingTheSameRows)
{
    const QString path = file(QStringLiteral("plan.npl"));
    ASSERT_NO_FATAL_FAILURE(saveCalculatedPlan(path));
    // The faults a refusal lists after its first line; none for a plan saved or read.
    const auto faultsOf = [](const QStringList &shown, const QString &done) {
        return shown.value(shown.size() - 1) == done ? QString() : shown.value(shown.size() - 1).section(u'\n', 1);
    };
    const struct
    {
        const char *what;
        std::function<void(CTasks &)> edit;
        QString sameInTheFile;
        bool refused;
    } cases[] = {
        {"a code twice", [](CTasks &plan) { plan.Item(QStringLiteral("50"))->WBS = QStringLiteral("001.001"); },
         QStringLiteral("UPDATE 工作表 SET WBS = '001.001' WHERE ID = 50"), true},
        {"an id twice", [](CTasks &plan) { plan.Item(QStringLiteral("40"))->Id = 20; },
         QStringLiteral("UPDATE 工作表 SET ID = 20 WHERE ID = 40"), true},
        {"lags beyond a single",
         [](CTasks &plan) {
             plan.Item(QStringLiteral("40"))->join1 = QStringLiteral("50SS4e38;");
             plan.Item(QStringLiteral("50"))->join = QStringLiteral("40FF-4e38;");
         },
         QStringLiteral("UPDATE 工作表 SET Join1 = iif(ID = 40, '50SS4e38;', Join1), \"Join\" = iif(ID = 50, "
                        "'40FF-4e38;', \"Join\")"),
         true},
        {"a NaN duration",
         [](CTasks &plan) { plan.Item(QStringLiteral("30"))->PlanTime = std::numeric_limits<float>::quiet_NaN(); },
         QStringLiteral("UPDATE 工作表 SET PlanTime = NULL WHERE ID = 30"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString saved = file(QStringLiteral("saved.npl"));
        QFile::remove(saved);
        Control control;
        control.dialog->answerNext(path);
        ASSERT_TRUE(ReadNPL(control.state));
        c.edit(*control.state.Tasks);
        const QString savedFaults = faultsOf(control.save(saved), QStringLiteral("保存完毕！"));

        const QString changed = changedCopy(path, QStringLiteral("changed.npl"), {c.sameInTheFile});
        Control reader;
        ScriptedPrompt prompt;
        reader.dialog->answerNext(changed);
        EXPECT_EQ(ReadNPL(reader.state), !c.refused);
        EXPECT_EQ(savedFaults, faultsOf(prompt.texts(), QString()));
        EXPECT_EQ(savedFaults.isEmpty(), !c.refused) << savedFaults.toStdString();
    }
}

// The notes a host keeps in the control's database (each chart's under its
// tag) are what a save writes: a note added after a read is in the file
// saved, one removed is not, and pictures come back from the file's folder.
TEST_F(PlanFiles, TheNotesAHostSavedAreWhatTheSaveWrites)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = file(QStringLiteral("pictures/site.png"));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("pictures"))));
    ASSERT_TRUE(image.save(picture));
    auto note = [](CTxtS &notes, const QString &text) {
        notes.Add(text, 46001.5f, 2.5f, 80, 20, 255, QStringLiteral("宋体"), 9);
    };
    const QString path = file(QStringLiteral("plan.npl"));
    {
        Control source;
        source.take(threeLevelPlan());
        CTxtS notes;
        GetTxt(notes, QStringLiteral("HDT"), source.state.liveDatabase());
        note(notes, QStringLiteral("开工"));
        Save(notes, source.state.liveDatabase());
        CPics pictures;
        GetPic(pictures, QStringLiteral("HDT"), source.state.liveDatabase());
        ASSERT_TRUE(pictures.Add(picture, 46002, 3, 40, 30));
        Save(pictures, source.state.liveDatabase());
        ASSERT_EQ(source.save(path), QStringList {QStringLiteral("保存完毕！")});
    }
    const QString again = file(QStringLiteral("copy/again.npl"));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("copy"))));
    {
        Control control;
        control.dialog->answerNext(path);
        ASSERT_TRUE(ReadNPL(control.state));
        Database &db = control.state.liveDatabase();
        CTxtS notes;
        ASSERT_TRUE(GetTxt(notes, QStringLiteral("HDT"), db));
        ASSERT_EQ(notes.Count(), 1);
        note(notes, QStringLiteral("验收"));
        Save(notes, db);
        CPics pictures;
        ASSERT_TRUE(GetPic(pictures, QStringLiteral("HDT"), db));
        ASSERT_EQ(pictures.Count(), 1);
        EXPECT_EQ(pictures.Item(1)->pSourec, picture);
        CTxtS network;
        GetTxt(network, QStringLiteral("DWLT"), db);
        note(network, QStringLiteral("网络"));
        Save(network, db);
        ASSERT_EQ(control.save(again), QStringList {QStringLiteral("保存完毕！")});
        pictures.Remove(1);
        Save(pictures, db);
        ASSERT_EQ(control.save(path).value(1), QStringLiteral("保存完毕！"));
    }
    const struct
    {
        QString file;
        QStringList texts;
        int pictures;
    } saved[] = {
        {again, {QStringLiteral("DWLT 网络"), QStringLiteral("HDT 开工"), QStringLiteral("HDT 验收")}, 1},
        {path, {QStringLiteral("DWLT 网络"), QStringLiteral("HDT 开工"), QStringLiteral("HDT 验收")}, 0},
    };
    for (const auto &s : saved) {
        SCOPED_TRACE(s.file.toStdString());
        EXPECT_EQ(rowsOf(s.file, QStringLiteral("(SELECT tname || ' ' || text FROM 文字标注)"), QStringLiteral("1")),
                  s.texts);
        Control control;
        control.dialog->answerNext(s.file);
        ASSERT_TRUE(ReadNPL(control.state));
        CPics pictures;
        EXPECT_EQ(GetPic(pictures, QStringLiteral("HDT"), control.state.liveDatabase()), s.pictures > 0);
        ASSERT_EQ(pictures.Count(), s.pictures);
        if (s.pictures > 0) {
            EXPECT_EQ(pictures.Item(1)->pSourec, picture);
        }
    }
}

// A work's value that a save would write otherwise than the file holds it
// (a text longer than a save keeps, blanks around a name, a real a single
// cannot hold, a real in a whole-number column, a text in a number column,
// Null) is written as held while the work still holds what reading it gives;
// an edited member is written as a save writes it.
TEST_F(PlanFiles, ValuesASaveWritesOtherwiseComeBackAsHeldUntilEdited)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    ASSERT_NO_FATAL_FAILURE(saveCalculatedPlan(plan));
    const struct
    {
        const char *what;
        QString values; // set in the row of work 20
        QString columns;
    } cases[] = {
        {"long texts",
         QStringLiteral("Dept = printf('%.60c', 'D'), Wdirt = printf('%.15c', 'W'), Qaim = printf('%.40c', '质'), "
                        "Name = printf('%.120c', '名')"),
         QStringLiteral("Dept, Wdirt, Qaim, Name")},
        {"blanks around a name", QStringLiteral("Name = '  外墙  '"), QStringLiteral("Name")},
        {"reals a single cannot hold", QStringLiteral("WkAmount = 0.1, RationCount = 1.23456789, MinSpace = 1e-40"),
         QStringLiteral("WkAmount, RationCount, MinSpace")},
        {"reals in whole-number columns", QStringLiteral("LayerID = 2.5, Cx2 = 7.75, MaxWker = -3.5"),
         QStringLiteral("LayerID, Cx2, MaxWker")},
        {"flags stored as other than -1", QStringLiteral("Break = 1, ReadOnly = 2"), QStringLiteral("Break, ReadOnly")},
        {"Null in columns of every kind",
         QStringLiteral("Remark = NULL, Unit = NULL, FactS = NULL, WkAmount = NULL, LayerID = NULL, Break = NULL"),
         QStringLiteral("Remark, Unit, FactS, WkAmount, LayerID, Break")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString change = QStringLiteral("UPDATE 工作表 SET ") + c.values + QStringLiteral(" WHERE ID = 20");
        const QString path = changedCopy(plan, QStringLiteral("variant.npl"), {change});
        QStringList quoted;
        for (const QString &column : c.columns.split(QStringLiteral(", ")))
            quoted << QStringLiteral("quote(") + column + u')';
        auto heldIn = [&](const QString &planFile) {
            return rowsOf(planFile, QStringLiteral("(SELECT ") + quoted.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM 工作表 WHERE ID = 20)"), QStringLiteral("1"))
                .join(u'\n')
                .toStdString();
        };
        const std::string held = heldIn(path);
        enum class Edit { None, AnotherWork, TheseMembers };
        for (const Edit edit : {Edit::None, Edit::AnotherWork, Edit::TheseMembers}) {
            SCOPED_TRACE(int(edit));
            Control control;
            control.dialog->answerNext(path);
            ASSERT_TRUE(ReadNPL(control.state));
            CTask &work = *control.state.Tasks->Item(QStringLiteral("20"));
            if (edit == Edit::AnotherWork) {
                control.state.Tasks->Item(QStringLiteral("50"))->PlanTime = 9;
                ASSERT_TRUE(ScheduleCalc(control.state.scheduleModel()).CalcKeyPath(true));
            }
            if (edit == Edit::TheseMembers) {
                for (const QString &column : c.columns.split(QStringLiteral(", ")))
                    std::visit([&](auto member) {
                        using Value = std::remove_reference_t<decltype(work.*member)>;
                        if constexpr (std::is_base_of_v<QString, Value>)
                            work.*member = QStringLiteral("改");
                        else if constexpr (std::is_same_v<Value, bool>)
                            work.*member = !(work.*member);
                        else
                            work.*member = Value(work.*member + 1);
                    }, workColumnOf(column).member);
            }
            const QString again = file(QStringLiteral("again.npl"));
            QFile::remove(again);
            ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
            if (edit != Edit::TheseMembers) {
                EXPECT_EQ(heldIn(again), held);
                continue;
            }
            QStringList written;
            for (const QString &column : c.columns.split(QStringLiteral(", ")))
                written << workColumnOf(column).valueOf(work).toString();
            EXPECT_EQ(rowsOf(again, QStringLiteral("(SELECT ") + c.columns + QStringLiteral(" FROM 工作表 WHERE ID = 20)"),
                             QStringLiteral("1")).join(u'\n').toStdString(),
                      written.join(u'|').toStdString());
        }
    }
}

// So are the project record's: a long name and code, reals a single cannot
// hold, Null; the start and end OpenFile reads as whole days are written so.
TEST_F(PlanFiles, ProjectValuesASaveWritesOtherwiseComeBackAsHeldUntilEdited)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 5, QStringLiteral("工程"));
    changeFile(plan, {QStringLiteral("UPDATE 工程信息表 SET pjName = printf('%.60c', '名'), pjcode = printf('%.30c', 'C'), "
                                     "bounty = 0.1, SR = 0.3, datapath = NULL, factS = NULL, RsChange = 1")});
    const QString held = QStringLiteral("(SELECT quote(pjName), quote(pjcode), quote(bounty), quote(SR), "
                                        "quote(datapath), quote(factS), quote(RsChange) FROM 工程信息表)");
    const QString edited = QStringLiteral("(SELECT pjcode, bounty FROM 工程信息表)");
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "OpenFile" : "ReadNPL");
        for (const bool edit : {false, true}) {
            Control control;
            QString mfile = plan;
            if (!opened)
                control.dialog->answerNext(plan);
            ASSERT_TRUE(opened ? OpenFile(control.state, mfile) : ReadNPL(control.state));
            if (edit) {
                control.state.Project->pjCode = QStringLiteral("改");
                control.state.Project->Bounty = 2.5f;
            }
            const QString again = file(QStringLiteral("again.npl"));
            QFile::remove(again);
            ASSERT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
            if (edit)
                EXPECT_EQ(rowsOf(again, edited, QStringLiteral("1")), QStringList{QStringLiteral("改|2.5")});
            else
                EXPECT_EQ(rowsOf(again, held, QStringLiteral("1")).join(u'\n').toStdString(),
                          rowsOf(plan, held, QStringLiteral("1")).join(u'\n').toStdString());
        }
    }
}

// A project record holding Null, or lacking a column, as an older program
// left it: what a read brings is the file's, never the plan read before.
TEST_F(PlanFiles, AReadTakesNothingOfTheProjectReadBefore)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 5, QStringLiteral("空的"));
    changeFile(path, {QStringLiteral("UPDATE 工程信息表 SET pjcode = NULL, datapath = NULL, bounty = NULL, factS = NULL, "
                                     "keychange = NULL, AdjustFlag = NULL, SR = NULL, wkRate = NULL, clRate = NULL, "
                                     "jxRate = NULL, deviceRate = NULL, otherRate = NULL, planIndirectR = NULL"),
                      QStringLiteral("ALTER TABLE 工程信息表 DROP COLUMN dePath")});
    auto savedAfterReading = [&](Control &control, const QString &name) {
        control.dialog->answerNext(path);
        EXPECT_TRUE(ReadNPL(control.state));
        const QString again = file(name);
        EXPECT_EQ(control.save(again), QStringList{QStringLiteral("保存完毕！")});
        return everyTable(again).at(QStringLiteral("工程信息表"));
    };
    Control fresh;
    const QStringList expected = savedAfterReading(fresh, QStringLiteral("fresh.npl"));
    Control used;
    CProject &before = *used.state.Project;
    before.pjCode = QStringLiteral("旧代码");
    before.dataPath = QStringLiteral("旧数据");
    before.dePath = QStringLiteral("旧定额");
    before.Bounty = 7.5f;
    before.factS = 46001;
    before.keyChange = true;
    before.adjustFlag = 3;
    before.FareRate = std::make_shared<rate>(rate {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f});
    EXPECT_EQ(savedAfterReading(used, QStringLiteral("used.npl")).join(u'\n').toStdString(),
              expected.join(u'\n').toStdString());
}

// The works of the plan read before are freed on a thread of their own
// while the plan read is calculated, saved and read over; the control's end
// waits until they are.
TEST_F(PlanFiles, TheWorksOfThePlanBeforeAreFreedWhileTheNewOneIsUsed)
{
    const QString first = file(QStringLiteral("first.npl"));
    const QString second = file(QStringLiteral("second.npl"));
    savePlan(first, 6000, QStringLiteral("一"));
    savePlan(second, 3000, QStringLiteral("二"));
    std::vector<std::weak_ptr<CTask>> before;
    {
        Control control;
        for (const QString &path : {first, second, first}) {
            for (const CTaskPtr &work : *control.state.Tasks)
                before.push_back(work);
            control.dialog->answerNext(path);
            ASSERT_TRUE(ReadNPL(control.state));
            EXPECT_TRUE(control.state.CalcKeyPath(true));
            EXPECT_EQ(control.save(file(QStringLiteral("saved.npl"))).last(), QStringLiteral("保存完毕！"));
        }
        EXPECT_EQ(control.state.Tasks->Count(), 6000);
        EXPECT_EQ(before.size(), 9000u);
    }
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](const auto &work) { return work.expired(); }));
}

TEST_F(PlanFiles, CancelledDialogsAndNoToOverwritingChangeNothing)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 20, QStringLiteral("旧"));
    const QByteArray old = bytesOf(path);

    Control control;
    control.take(threeLevelPlan());
    control.state.Project->Name = QStringLiteral("当前");
    control.dialog->FileName = QStringLiteral("left from before");
    control.dialog->CancelError = true;
    const PlanState before = PlanState::of(*control.state.Tasks, *control.state.Project);
    const QStringList ids = control.workingIds();
    {
        ScriptedPrompt prompt;
        SaveToNPL(control.state);
        EXPECT_FALSE(ReadNPL(control.state));
        EXPECT_EQ(control.save(path, Prompt::AnswerNo), QStringList{QStringLiteral("   文件已经存在,覆盖吗?")});
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
    EXPECT_EQ(PlanState::of(*control.state.Tasks, *control.state.Project), before);
    EXPECT_EQ(control.state.Project->Name, QStringLiteral("当前"));
    EXPECT_EQ(control.workingIds(), ids);

    using Mode = FileChooser::Mode;
    const QString filter = QStringLiteral("*.npl|*.npl");
    const QList<std::tuple<Mode, QString, QString, QString, bool>> expected = {
        {Mode::Save, QStringLiteral("保存为npl文件"), filter, QString(), false},
        {Mode::Open, QStringLiteral("请选择TEVO进度计划文件"), filter, QString(), false},
        {Mode::Save, QStringLiteral("保存为npl文件"), filter, QString(), false},
    };
    QList<std::tuple<Mode, QString, QString, QString, bool>> shown;
    for (const auto &s : control.dialog->shown())
        shown.append({s.mode, s.title, s.filter, s.fileName, s.cancelError});
    EXPECT_EQ(shown, expected);
}

TEST_F(PlanFiles, OverwritingReplacesTheOldPlanWhole)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 300, QStringLiteral("旧"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path);
    savePlan(path, 20, QStringLiteral("新"));
    EXPECT_EQ(rowsOf(path, QStringLiteral("工作表")).size(), 20);
    EXPECT_EQ(rowsOf(path, QStringLiteral("工程信息表")).size(), 1);
    EXPECT_TRUE(rowsOf(path, QStringLiteral("工程信息表")).value(0).startsWith(QStringLiteral("新|")));
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
}

// A target that is a link to the plan file (say, in a shared folder) is
// saved into the file it names: the link stays a link, and no staged file
// is left beside either.
TEST_F(PlanFiles, ASaveThroughALinkWritesTheFileItNames)
{
    QDir(dir.path()).mkdir(QStringLiteral("shared"));
    const QString real = file(QStringLiteral("shared/plan.npl"));
    savePlan(real, 20, QStringLiteral("旧"));
    const QString link = file(QStringLiteral("link.npl"));
    ASSERT_TRUE(QFile::link(real, link));
    savePlan(link, 7, QStringLiteral("新"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(rowsOf(real, QStringLiteral("工作表")).size(), 7);
    EXPECT_TRUE(rowsOf(real, QStringLiteral("工程信息表")).value(0).startsWith(QStringLiteral("新|")));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("link.npl")});
    EXPECT_EQ(QDir(file(QStringLiteral("shared"))).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("plan.npl")});
}

TEST_F(PlanFiles, ASaveThatFailsLeavesTheOldFileAsItWas)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 50, QStringLiteral("旧"));
    const QByteArray old = bytesOf(path);
    Control control;
    control.take(filledPlan(3000));

    // The folder of a new file missing: nothing is made.
    const QStringList missing = control.save(file(QStringLiteral("missing/plan.npl")));
    ASSERT_EQ(missing.size(), 1);
    EXPECT_NE(missing[0], QStringLiteral("保存完毕！"));
    EXPECT_TRUE(control.workingDatabaseIsLive());

    enum class Failure { DiskFullAtOnce, DiskFullMidway, ReadOnlyFolder };
    for (Failure failure : {Failure::DiskFullAtOnce, Failure::DiskFullMidway, Failure::ReadOnlyFolder}) {
        SCOPED_TRACE(int(failure));
        QStringList shown;
        if (failure == Failure::ReadOnlyFolder) {
            ReadOnlyFolder folder(dir.path());
            if (!folder.done())
                GTEST_SKIP() << "this file system cannot make a folder read-only";
            shown = control.save(path);
        } else {
            FileSizeLimit limit(failure == Failure::DiskFullAtOnce ? 16 * 1024 : 400 * 1024);
            shown = control.save(path);
        }
        ASSERT_EQ(shown.size(), 2);
        EXPECT_FALSE(shown.contains(QStringLiteral("保存完毕！")));
        EXPECT_EQ(bytesOf(path), old);
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
        EXPECT_TRUE(control.workingDatabaseIsLive());
        control.state.worksCursor().seek(1);
    }
}

// What a user is shown of a read or save that failed is the system's own
// message, and on the line after it the cause in the user's words, naming
// the file it lies in: never the English of SQLite or the system. A read
// that fills the temporary folder names the plan and the folder, not the
// working database the user does not know; a plan file the user may not
// read is told so, by the opening too.
TEST_F(PlanFiles, AFailedReadOrSaveTellsItsCauseInTheUsersWordsNamingTheFile)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 50, QStringLiteral("旧"));
    const QString truncated = file(QStringLiteral("truncated.npl"));
    QFile::copy(plan, truncated);
    QFile::resize(truncated, QFileInfo(plan).size() / 2);
    const QString gone = file(QStringLiteral("gone.npl"));
    const QString large = file(QStringLiteral("large.npl"));
    savePlan(large, 3000, QStringLiteral("大"));
    Control control;
    control.take(filledPlan(3000));
    auto read = [&](const QString &path) {
        ScriptedPrompt prompt;
        control.dialog->answerNext(path);
        EXPECT_FALSE(ReadNPL(control.state));
        return prompt.texts();
    };
    auto open = [&](const QString &path) {
        ScriptedPrompt prompt;
        QString chosen = path;
        EXPECT_FALSE(OpenFile(control.state, chosen));
        return prompt.texts();
    };
    const QString denied = QStringLiteral("没有读写 ") + plan + QStringLiteral(" 的权限");
    const QString shut = file(QStringLiteral("shut"));
    QDir().mkpath(shut);
    const QString inShut = shut + QStringLiteral("/plan.npl");
    QFile::copy(plan, inShut);
    const QString deniedInShut = QStringLiteral("没有读写 ") + inShut + QStringLiteral(" 的权限");
    const struct
    {
        const char *what;
        std::function<QStringList()> shown;
        QString says;
        QString cause;
    } cases[] = {
        {"a read of a file gone", [&] { return read(gone); }, QStringLiteral("没有成功的打开文件:") + gone,
         QStringLiteral("找不到 ") + gone},
        {"a read of a damaged file", [&] { return read(truncated); }, QStringLiteral("没有成功的打开文件:") + truncated,
         truncated + QStringLiteral(" 已损坏")},
        {"a read onto a full disk",
         [&] {
             FileSizeLimit limit(QFileInfo(control.state.WorkingDatabasePath()).size() + 32 * 1024);
             return read(large);
         },
         QStringLiteral("没有成功的打开文件:") + large, QStringLiteral("临时文件夹 %1 已满（磁盘空间不足）").arg(QDir::tempPath())},
        {"a read of a file the user may not read",
         [&] {
             const UnreadableFile unreadable(plan);
             return read(plan);
         },
         QStringLiteral("没有成功的打开文件:") + plan, denied},
        {"an opening of a file the user may not read",
         [&] {
             const UnreadableFile unreadable(plan);
             return open(plan);
         },
         QStringLiteral("没有成功的打开文件:") + plan, denied},
        {"a read of a plan in a folder the user may not enter",
         [&] {
             const UnreadableFile closed(shut);
             const NotRoot user;
             return read(inShut);
         },
         QStringLiteral("没有成功的打开文件:") + inShut, deniedInShut},
        {"an opening of a plan in a folder the user may not enter",
         [&] {
             const UnreadableFile closed(shut);
             const NotRoot user;
             return open(inShut);
         },
         QStringLiteral("没有成功的打开文件:") + inShut, deniedInShut},
        {"a save onto a full disk",
         [&] {
             FileSizeLimit limit(400 * 1024);
             return control.save(plan);
         },
         plan + QStringLiteral(" 写入失败，没有保存。"), QStringLiteral("磁盘空间不足，不能写入 ") + plan},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList shown = c.shown();
        ASSERT_FALSE(shown.isEmpty());
        const QStringList lines = shown.last().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << shown.join(u'|').toStdString();
        EXPECT_EQ(lines[0], c.says);
        EXPECT_EQ(lines[1], c.cause);
        EXPECT_TRUE(control.workingDatabaseIsLive());
    }
}

// A save never replaces a file the user made read-only (for root, one that
// grants no one writing): it is refused, and the file stays as it was.
TEST_F(PlanFiles, ASaveRefusesAReadOnlyTarget)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 20, QStringLiteral("旧"));
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    const QFile::Permissions permissions = QFile::permissions(path);
    const QByteArray old = bytesOf(path);
    Control control;
    control.take(threeLevelPlan());
    const QStringList shown = control.save(path);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], path + QStringLiteral(" 是只读文件，没有保存。"));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
    EXPECT_TRUE(control.workingDatabaseIsLive());
}

// A save onto what is no plan file (a FIFO or a link to one, a socket, a
// device, a folder), or beside whose journal or write-ahead log is such a
// thing, is refused at once, without the overwrite question: it neither
// waits for ever on a FIFO nor puts the plan in the thing's place, and
// leaves nothing behind.
TEST_F(PlanFiles, ASaveRefusesWhatIsNoPlanFileAtOnce)
{
    const NoPlanFiles unfit = noPlanFiles();
    const auto &[fifo, link, socket, folder, journalled, journal, logged, log] = unfit;
    const QStringList fifos = unfit.fifos();
    // A device of its own, as /dev/null is no target to risk.
    const QString device = file(QStringLiteral("device.npl"));
    const bool devices = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const QString notAFile = QStringLiteral(" 不是普通文件，没有保存。");
    const struct
    {
        QString target;
        QString unfit; // what is no regular file
        QString says;
    } cases[] = {
        {fifo, fifo, fifo + notAFile},
        {link, fifo, fifo + notAFile},
        {socket, socket, socket + notAFile},
        {folder, folder, folder + notAFile},
        {device, device, device + notAFile},
        {journalled, journal, journalled + QStringLiteral(" 旁有不是普通文件的 ") + journal + QStringLiteral("，没有保存。")},
        {logged, log, logged + QStringLiteral(" 旁有不是普通文件的 ") + log + QStringLiteral("，没有保存。")},
    };
    auto everything = [this] {
        QStringList entries;
        for (const QFileInfo &entry : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                                      | QDir::NoDotAndDotDot))
            entries << entry.fileName() + u' ' + QString::number(kindAt(entry.filePath())) + u' '
                    + QString::number(entry.isFile() ? entry.size() : 0);
        return entries;
    };
    const QStringList before = everything();
    Control control;
    control.take(threeLevelPlan());
    for (const auto &c : cases) {
        if (c.target == device && !devices)
            continue; // no device can be made here
        SCOPED_TRACE(c.target.toStdString());
        const bool question = kindAt(c.target) == S_IFREG;
        QStringList shown;
        EXPECT_TRUE(endsInTime(
            [&] {
                ScriptedPrompt prompt;
                if (question)
                    prompt.answerNext(Prompt::AnswerYes);
                control.dialog->answerNext(c.target);
                EXPECT_FALSE(SaveToNPL(control.state));
                shown = prompt.texts();
            },
            fifos));
        ASSERT_EQ(shown.size(), question ? 2 : 1) << shown.join(u'|').toStdString();
        EXPECT_EQ(shown.last(), c.says);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(control.workingDatabaseIsLive());
    }
}

// A save never writes over a file another program is writing: while another
// connection holds the target's lock, or a hot journal or a write-ahead log
// lies beside it, the save is refused, the target and its journal stay as
// they were and no staged file is left.
TEST_F(PlanFiles, ASaveRefusesATargetAnotherProgramIsWriting)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 20, QStringLiteral("旧"));
    const QByteArray old = bytesOf(path);
    Control control;
    control.take(threeLevelPlan());
    auto expectRefused = [&](const QString &says, const QStringList &files) {
        const QStringList shown = control.save(path);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].startsWith(path) && shown[1].contains(says)) << shown[1].toStdString();
        EXPECT_EQ(bytesOf(path), old);
        EXPECT_EQ(filesInFolder(), files);
        EXPECT_TRUE(control.workingDatabaseIsLive());
    };
    {
        Database writer = Database::open(path);
        writer.execute(QStringLiteral("BEGIN IMMEDIATE"));
        expectRefused(QStringLiteral(" 正被别的程序使用，没有保存。"), {QStringLiteral("plan.npl")});
        writer.execute(QStringLiteral("UPDATE 工程信息表 SET pjName = '别的'"));
        expectRefused(QStringLiteral(" 正被别的程序写入"), {QStringLiteral("plan.npl"), QStringLiteral("plan.npl-journal")});
        writer.rollback();
    }

    // What a killed writer leaves: a journal with its header. One whose
    // header a committed transaction zeroed (journal_mode PERSIST) is no hot journal.
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray hot = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\x01');
    {
        QFile out(journal);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hot);
    }
    expectRefused(journal, {QStringLiteral("plan.npl"), QStringLiteral("plan.npl-journal")});
    EXPECT_EQ(bytesOf(journal), hot);
    {
        QFile out(journal);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(512, '\0'));
    }
    ASSERT_EQ(control.save(path).value(1), QStringLiteral("保存完毕！"));
    QFile::remove(journal);
    const QByteArray saved = bytesOf(path);

    {
        Database logging = Database::open(path);
        logging.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        logging.execute(QStringLiteral("UPDATE 工程信息表 SET pjName = '别的'"));
        const QByteArray committed = bytesOf(path);
        const QStringList shown = control.save(path);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].contains(path + QStringLiteral("-wal"))) << shown[1].toStdString();
        EXPECT_EQ(bytesOf(path), committed);
    }
    ASSERT_NE(bytesOf(path), saved);
    // Kept in WAL mode, but closed by every program: it is replaced.
    ASSERT_EQ(control.save(path).value(1), QStringLiteral("保存完毕！"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("plan.npl")});
}

// A save removes the staged files of saves that were killed (regular files
// of its own that hold no lock), and keeps those of saves still running and
// whatever else is so named, unopened: opening a FIFO would hang the save.
TEST_F(PlanFiles, ASaveRemovesTheStagedFilesOfKilledSavesOnly)
{
    const QString path = file(QStringLiteral("plan.npl"));
    const QStringList leftovers = {QStringLiteral(".plan.npl.1a2b.tmp"), QStringLiteral(".plan.npl.zz.tmp")};
    for (const QString &name : leftovers)
        notADatabase(name, "half a plan");
    QStringList kept = {QStringLiteral(".other.npl.1a2b.tmp"), QStringLiteral(".plan.npl.fifo.tmp"),
                        QStringLiteral(".plan.npl.link.tmp"), QStringLiteral(".plan.npl.run.tmp"),
                        QStringLiteral(".plan.npl.socket.tmp"), QStringLiteral("elsewhere"), QStringLiteral("plan.npl")};
    notADatabase(QStringLiteral(".other.npl.1a2b.tmp"), "another plan's");
    const QString fifo = file(QStringLiteral(".plan.npl.fifo.tmp"));
    makeFifo(fifo);
    makeSocket(file(QStringLiteral(".plan.npl.socket.tmp")));
    ASSERT_TRUE(QFile::link(notADatabase(QStringLiteral("elsewhere"), "a file of ours"),
                            file(QStringLiteral(".plan.npl.link.tmp"))));
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        const QString others = notADatabase(QStringLiteral(".plan.npl.others.tmp"), "another user's");
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0) << std::strerror(errno);
        kept << QStringLiteral(".plan.npl.others.tmp");
    }
    const QString running = file(QStringLiteral(".plan.npl.run.tmp"));
    notADatabase(QStringLiteral(".plan.npl.run.tmp"), "");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(endsInTime([&] { savePlan(path, 20, QStringLiteral("新")); }, {fifo}));
    ::close(held);
    kept.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), kept);
    EXPECT_EQ(kindAt(fifo), mode_t(S_IFIFO));
    EXPECT_EQ(kindAt(file(QStringLiteral(".plan.npl.link.tmp"))), mode_t(S_IFLNK));
}

TEST_F(PlanFiles, AFailedReadKeepsTheCurrentPlanWhole)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 20, QStringLiteral("别的"));
    auto variant = [&](const QString &name, const QString &sql) { return changedCopy(plan, name, {sql}); };
    const QString text = notADatabase(QStringLiteral("text.npl"), "not a plan file at all, not even a database\n");
    const QString empty = emptyDatabase(QStringLiteral("empty.npl"));
    const QString truncated = file(QStringLiteral("truncated.npl"));
    QFile::copy(plan, truncated);
    QFile::resize(truncated, QFileInfo(plan).size() / 2);
    // Large enough to be read in parts, and copied into the working table while it is read.
    const QString large = file(QStringLiteral("large.npl"));
    savePlan(large, 9000, QStringLiteral("大"));
    const struct
    {
        QString path;
        QString says;
    } cases[] = {
        {text, text + QStringLiteral(" 不是进度计划文件：") + text + QStringLiteral(" 不是数据库文件")},
        {truncated, QStringLiteral("没有成功的打开文件:") + truncated + u'\n' + truncated + QStringLiteral(" 已损坏")},
        {empty, QStringLiteral("缺少表 工程信息表")},
        {variant(QStringLiteral("norulers.npl"), QStringLiteral("DROP TABLE 时间标尺")), QStringLiteral("缺少表 时间标尺")},
        {variant(QStringLiteral("noworks.npl"), QStringLiteral("DROP TABLE 工作表")), QStringLiteral("缺少表 工作表")},
        // A column the read takes the plan from missing: the rest pattern, the
        // rest days, the settings or the time axis would read as none.
        {variant(QStringLiteral("nopattern.npl"), QStringLiteral("ALTER TABLE 周休日历 DROP COLUMN 休息")),
         QStringLiteral("缺少列 周休日历.休息")},
        {variant(QStringLiteral("norestdays.npl"),
                 QStringLiteral("ALTER TABLE 休息日历 RENAME COLUMN 日期 TO 旧日期")),
         QStringLiteral("缺少列 休息日历.日期")},
        {variant(QStringLiteral("nosettings.npl"), QStringLiteral("ALTER TABLE 环境参数 DROP COLUMN 值")),
         QStringLiteral("缺少列 环境参数.值")},
        {variant(QStringLiteral("noaxis.npl"), QStringLiteral("ALTER TABLE 时间标尺 DROP COLUMN RulerSet")),
         QStringLiteral("缺少列 时间标尺.RulerSet")},
        {variant(QStringLiteral("norecord.npl"), QStringLiteral("DELETE FROM 工程信息表")), QStringLiteral("工程信息表没有记录")},
        {file(QStringLiteral("gone.npl")), QStringLiteral("没有成功的打开文件:") + file(QStringLiteral("gone.npl"))},
        // A file whose rows the read could not place, or would merge, or
        // whose calculation would fail, is refused naming table, row and value.
        {variant(QStringLiteral("orphan.npl"),
                 QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (999, '900.001', 2, 1)")),
         QStringLiteral("工作表 第21行 WBS = 900.001：找不到上级工作 900")},
        {variant(QStringLiteral("nosegment.npl"),
                 QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) SELECT 999, WBS || '.0023', 2, 1 "
                                "FROM 工作表 WHERE rowid = 1")),
         QStringLiteral(".0023：不能放在任何工作之下")},
        {variant(QStringLiteral("repeatedid.npl"),
                 QStringLiteral("UPDATE 工作表 SET ID = (SELECT ID FROM 工作表 WHERE rowid = 1) WHERE rowid = 2")),
         QStringLiteral("工作表 第1行 ID = 10：出现 2 次")},
        {variant(QStringLiteral("repeatedcode.npl"),
                 QStringLiteral("UPDATE 工作表 SET WBS = (SELECT WBS FROM 工作表 WHERE rowid = 1) WHERE rowid = 2")),
         QStringLiteral("：出现 2 次")},
        {variant(QStringLiteral("lag.npl"), QStringLiteral("UPDATE 工作表 SET \"Join\" = '1SS1e39;' WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 Join = 1SS1e39;：1SS1e39 的搭接时间超出范围")},
        {variant(QStringLiteral("duration.npl"), QStringLiteral("UPDATE 工作表 SET PlanTime = 1e39 WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 PlanTime = 1e+39：超出范围")},
        {variant(QStringLiteral("id.npl"), QStringLiteral("UPDATE 工作表 SET ID = 4294967296 WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 ID = 4294967296：超出范围")},
        {variant(QStringLiteral("node.npl"), QStringLiteral("INSERT INTO 节点表 (N, tag) VALUES (7, 1), (7, 2)")),
         QStringLiteral("节点表 第1行 N = 7：出现 2 次")},
        {variant(QStringLiteral("dummy.npl"), QStringLiteral("INSERT INTO 虚工作 (E, S, VH) VALUES (1, 2, 300)")),
         QStringLiteral("虚工作 第1行 VH = 300：超出范围")},
        {variant(QStringLiteral("start.npl"), QStringLiteral("UPDATE 工程信息表 SET startdate = 2958466")),
         QStringLiteral("工程信息表 第1行 startdate = 2958466：超出范围")},
        {variant(QStringLiteral("nodenumber.npl"), QStringLiteral("INSERT INTO 节点表 (N, Ny) VALUES ('七', 1)")),
         QStringLiteral("节点表 第1行 N = 七：不能读作节点")},
        {variant(QStringLiteral("dummynode.npl"),
                 QStringLiteral("INSERT INTO 虚工作 (E, S, REL, VH) VALUES (0, 2, 'FS', 0)")),
         QStringLiteral("虚工作 第1行 E = 0：不能读作虚工作")},
        {variant(QStringLiteral("dummyrelation.npl"), QStringLiteral("INSERT INTO 虚工作 (E, S, VH) VALUES (1, 2, 0)")),
         QStringLiteral("虚工作 第1行 Rel = ：不能读作虚工作")},
        // A text that is no number would read as 0; one that is stays (held as it is).
        {variant(QStringLiteral("texttime.npl"), QStringLiteral("UPDATE 工作表 SET PlanTime = 'abc' WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 PlanTime = abc：不能读作数字")},
        {variant(QStringLiteral("textamount.npl"),
                 QStringLiteral("UPDATE 工作表 SET WkAmount = 'abc', LayerID = '12 层' WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 LayerID = 12 层：不能读作数字")},
        {variant(QStringLiteral("textdate.npl"), QStringLiteral("UPDATE 工作表 SET FactS = 'yesterday' WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 FactS = yesterday：不能读作数字")},
        {variant(QStringLiteral("nullid.npl"), QStringLiteral("UPDATE 工作表 SET ID = NULL WHERE rowid = 4")),
         QStringLiteral("工作表 第4行 ID = Null：不能读作数字")},
        {variant(QStringLiteral("textid.npl"), QStringLiteral("UPDATE 工作表 SET ID = 'x7' WHERE rowid = 4")),
         QStringLiteral("工作表 第4行 ID = x7：不能读作数字")},
        {variant(QStringLiteral("textstart.npl"), QStringLiteral("UPDATE 工程信息表 SET startdate = 'soon'")),
         QStringLiteral("工程信息表 第1行 startdate = soon：不能读作数字")},
        {variant(QStringLiteral("textnode.npl"), QStringLiteral("INSERT INTO 节点表 (N, Ny, tag) VALUES (7, 1, 'top')")),
         QStringLiteral("节点表 第1行 tag = top：不能读作数字")},
        // So would a text in a number column of the calendar, the bar chart's
        // time rulers or the numeric settings: the next save would write 0 or the default.
        {variant(QStringLiteral("textrest.npl"), QStringLiteral("UPDATE 周休日历 SET 休息 = 'yes' WHERE 日 = 6")),
         QStringLiteral("周休日历 第7行 休息 = yes：不能读作数字")},
        {variant(QStringLiteral("textday.npl"), QStringLiteral("UPDATE 周休日历 SET 日 = 'Sun' WHERE 日 = 0")),
         QStringLiteral("周休日历 第1行 日 = Sun：不能读作数字")},
        {variant(QStringLiteral("textholiday.npl"),
                 QStringLiteral("INSERT INTO 休息日历 (rowid, 日期) VALUES (5, 'New Year')")),
         QStringLiteral("休息日历 第5行 日期 = New Year：不能读作数字")},
        {changedCopy(plan, QStringLiteral("textruler.npl"),
                     {QStringLiteral("DELETE FROM 时间标尺"),
                      QStringLiteral("INSERT INTO 时间标尺 (rowid, RulerSet, Ruler, Interval, Length) VALUES "
                                     "(1, 0, -1, 1, 0), (2, 0, 0, 'two', 0)")}),
         QStringLiteral("时间标尺 第2行 Interval = two：不能读作数字")},
        {changedCopy(plan, QStringLiteral("textsetting.npl"),
                     {QStringLiteral("DELETE FROM 环境参数 WHERE 参数 = 'HDT_ROWHEIGHT'"),
                      QStringLiteral("INSERT INTO 环境参数 (rowid, 参数, 值) VALUES (900, 'hdt_rowheight', 'high')")}),
         QStringLiteral("环境参数 第900行 值 = high：不能读作数字")},
        // So would a BLOB there (read as the text its bytes hold) or a Null, which
        // the read passes over or takes for the default: Sunday would be worked.
        {variant(QStringLiteral("blobrest.npl"), QStringLiteral("UPDATE 周休日历 SET 休息 = x'796573' WHERE 日 = 0")),
         QStringLiteral("周休日历 第1行 休息 = yes：不能读作数字")},
        {variant(QStringLiteral("nullrest.npl"), QStringLiteral("UPDATE 周休日历 SET 休息 = NULL WHERE 日 = 0")),
         QStringLiteral("周休日历 第1行 休息 = Null：不能读作数字")},
        {variant(QStringLiteral("nullday.npl"), QStringLiteral("UPDATE 周休日历 SET 日 = NULL WHERE 日 = 6")),
         QStringLiteral("周休日历 第7行 日 = Null：不能读作数字")},
        {variant(QStringLiteral("blobholiday.npl"), QStringLiteral("INSERT INTO 休息日历 (rowid, 日期) VALUES (5, x'41')")),
         QStringLiteral("休息日历 第5行 日期 = A：不能读作数字")},
        {variant(QStringLiteral("nullholiday.npl"), QStringLiteral("INSERT INTO 休息日历 (rowid, 日期) VALUES (5, NULL)")),
         QStringLiteral("休息日历 第5行 日期 = Null：不能读作数字")},
        {variant(QStringLiteral("blobruler.npl"),
                 QStringLiteral("UPDATE 时间标尺 SET UnitX = x'77696465' WHERE RulerSet = 0 AND Ruler = 0")),
         QStringLiteral("时间标尺 第2行 UnitX = wide：不能读作数字")},
        {variant(QStringLiteral("nullruler.npl"),
                 QStringLiteral("UPDATE 时间标尺 SET Length = NULL WHERE RulerSet = 0 AND Ruler = 0")),
         QStringLiteral("时间标尺 第2行 Length = Null：不能读作数字")},
        {changedCopy(plan, QStringLiteral("blobsetting.npl"),
                     {QStringLiteral("DELETE FROM 环境参数 WHERE 参数 = 'HDT_ROWHEIGHT'"),
                      QStringLiteral("INSERT INTO 环境参数 (rowid, 参数, 值) VALUES (900, 'HDT_ROWHEIGHT', x'686967')")}),
         QStringLiteral("环境参数 第900行 值 = hig：不能读作数字")},
        {changedCopy(plan, QStringLiteral("nullsetting.npl"),
                     {QStringLiteral("DELETE FROM 环境参数 WHERE 参数 = 'HDT_ROWHEIGHT'"),
                      QStringLiteral("INSERT INTO 环境参数 (rowid, 参数, 值) VALUES (900, 'HDT_ROWHEIGHT', NULL)")}),
         QStringLiteral("环境参数 第900行 值 = Null：不能读作数字")},
        // A day with a fraction is passed over by the read: Saturday would be worked.
        {variant(QStringLiteral("fractionday.npl"), QStringLiteral("UPDATE 周休日历 SET 日 = 6.5 WHERE 日 = 6")),
         QStringLiteral("周休日历 第7行 日 = 6.5：不是整数")},
        // So is a ruler with one, which the next save would leave out; and a
        // BLOB, whatever number its bytes spell.
        {variant(QStringLiteral("fractionruler.npl"),
                 QStringLiteral("INSERT INTO 时间标尺 (rowid, RulerSet, Ruler, Interval, Length) VALUES (90, 0, 1.5, 1, 0)")),
         QStringLiteral("时间标尺 第90行 Ruler = 1.5：不是整数")},
        {variant(QStringLiteral("fractioninterval.npl"),
                 QStringLiteral("UPDATE 时间标尺 SET Interval = 1.5 WHERE RulerSet = 0 AND Ruler = 0")),
         QStringLiteral("时间标尺 第2行 Interval = 1.5：不是整数")},
        {variant(QStringLiteral("fractionlength.npl"),
                 QStringLiteral("UPDATE 时间标尺 SET Length = 1.5 WHERE RulerSet = 0 AND Ruler = -1")),
         QStringLiteral("时间标尺 第1行 Length = 1.5：不是整数")},
        {variant(QStringLiteral("numberblobruler.npl"),
                 QStringLiteral("UPDATE 时间标尺 SET Interval = x'36' WHERE RulerSet = 0 AND Ruler = 0")),
         QStringLiteral("时间标尺 第2行 Interval = 6：不能读作数字")},
        {changedCopy(plan, QStringLiteral("numberblobsetting.npl"),
                     {QStringLiteral("DELETE FROM 环境参数 WHERE 参数 = 'HDT_ROWHEIGHT'"),
                      QStringLiteral("INSERT INTO 环境参数 (rowid, 参数, 值) VALUES (900, 'HDT_ROWHEIGHT', x'363030')")}),
         QStringLiteral("环境参数 第900行 值 = 600：不能读作数字")},
        // A day, ruler or date the read would pass over, and the next save leave out.
        {variant(QStringLiteral("patternday.npl"), QStringLiteral("INSERT INTO 周休日历 (日, 休息) VALUES (14, -1)")),
         QStringLiteral("周休日历 第15行 日 = 14：超出范围")},
        {variant(QStringLiteral("patterntwice.npl"), QStringLiteral("INSERT INTO 周休日历 (日, 休息) VALUES (3, -1)")),
         QStringLiteral("周休日历 第4行 日 = 3：出现 2 次")},
        {variant(QStringLiteral("holiday.npl"), QStringLiteral("INSERT INTO 休息日历 (rowid, 日期) VALUES (5, 1e12)")),
         QStringLiteral("休息日历 第5行 日期 = 1000000000000：超出范围")},
        {changedCopy(plan, QStringLiteral("ruler.npl"),
                     {QStringLiteral("INSERT INTO 时间标尺 (rowid, RulerSet, Ruler, Interval, Length) VALUES "
                                     "(90, 0, 21, 1, 0)")}),
         QStringLiteral("时间标尺 第90行 Ruler = 21：超出范围")},
        // So would a value the calculation cannot take: day counts (durations,
        // early starts, lags) beyond the days from 7 January 1900, where the
        // calendar's pattern begins, to 31 December 9999, and dates no date holds.
        {variant(QStringLiteral("floatduration.npl"),
                 QStringLiteral("UPDATE 工作表 SET PlanTime = 3.4028234663852886e38 WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 PlanTime = 3.40282")},
        {variant(QStringLiteral("longduration.npl"), QStringLiteral("UPDATE 工作表 SET PlanTime = 2958459 WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 PlanTime = 2958459：超出范围")},
        {variant(QStringLiteral("earlystart.npl"),
                 QStringLiteral("UPDATE 工作表 SET TES = -1e30, Percent1 = 50 WHERE rowid = 3")),
         QStringLiteral("工作表 第3行 TES = -1e+30：超出范围")},
        {variant(QStringLiteral("forcetime.npl"), QStringLiteral("UPDATE 工作表 SET ForceTime = 1e300 WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 ForceTime = 1e+300：超出范围")},
        {variant(QStringLiteral("nanwindow.npl"),
                 QStringLiteral("UPDATE 工作表 SET Kind = 4, ForceTime1 = 'NaN', ForceTime = 46000 WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 ForceTime1 = NaN：")},
        {variant(QStringLiteral("factdate.npl"), QStringLiteral("UPDATE 工作表 SET FactS = -1e6 WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 FactS = -1000000：超出范围")},
        {variant(QStringLiteral("longlag.npl"), QStringLiteral("UPDATE 工作表 SET \"Join\" = '1FS3e38;' WHERE rowid = 2")),
         QStringLiteral("工作表 第2行 Join = 1FS3e38;：1FS3e38 的搭接时间超出范围")},
        {variant(QStringLiteral("before1900.npl"), QStringLiteral("UPDATE 工程信息表 SET startdate = 7.5")),
         QStringLiteral("工程信息表 第1行 startdate = 7.5：超出范围")},
        {changedCopy(plan, QStringLiteral("noworkday.npl"),
                     {QStringLiteral("UPDATE 周休日历 SET 休息 = -1"), QStringLiteral("DELETE FROM 休息日历")}),
         QStringLiteral("周休日历 第14行 休息 = -1：每天都休息，没有工作日")},
        {changedCopy(large, QStringLiteral("largefault.npl"),
                     {QStringLiteral("UPDATE 工作表 SET PlanTime = 'abc' WHERE rowid = 8999")}),
         QStringLiteral("工作表 第8999行 PlanTime = abc：不能读作数字")},
    };

    Control control;
    control.take(threeLevelPlan());
    ControlState &state = control.state;
    state.Project->Name = QStringLiteral("当前");
    state.printSet->mHDT->RowHeight = 555;
    state.Calendar->AddRestDay(46003);
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    const PlanState before = PlanState::of(*state.Tasks, *state.Project);
    const QStringList ids = control.workingIds();
    QString nodeKey = QStringLiteral("5");
    state.dNodes->Add(1, 2, nodeKey);
    int reports = 0;
    QObject::connect(&state, &PlanDocument::worksChanged, [&reports] { ++reports; });
    QObject::connect(&state, &PlanDocument::structureChanged, [&reports] { ++reports; });
    QObject::connect(&state, &PlanDocument::timesChanged, [&reports] { ++reports; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScriptedPrompt prompt;
        control.dialog->answerNext(c.path);
        EXPECT_FALSE(ReadNPL(state));
        // Every case is told, the next ones too.
        if (prompt.shown().size() != 1) {
            ADD_FAILURE() << "shown: " << prompt.texts().join(u'\n').toStdString();
            continue;
        }
        EXPECT_TRUE(prompt.shown()[0].text.contains(c.says)) << prompt.shown()[0].text.toStdString();
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
        EXPECT_EQ(PlanState::of(*state.Tasks, *state.Project), before);
        EXPECT_EQ(state.Project->Name, QStringLiteral("当前"));
        EXPECT_EQ(state.printSet->mHDT->RowHeight, 555);
        EXPECT_EQ(state.Calendar->RestDays().count(), 1);
        EXPECT_EQ(state.dNodes->Count(), 1);
        EXPECT_FALSE(state.keptTables);
        EXPECT_TRUE(control.workingDatabaseIsLive());
        EXPECT_EQ(control.workingIds(), ids);
        EXPECT_EQ(reports, 0);
    }
}

// What a failed read must leave as it was: the plan in memory, its name
// and view settings, calendar and network, and the working table.
struct HeldPlan
{
    PlanState plan;
    QString name;
    QString pathName;
    int32_t rowHeight;
    int restDays;
    int nodes;
    bool kept;
    QStringList workingIds;

    static HeldPlan of(Control &control)
    {
        const ControlState &s = control.state;
        return {PlanState::of(*s.Tasks, *s.Project), s.Project->Name, s.Project->pathName, s.printSet->mHDT->RowHeight,
                int(s.Calendar->RestDays().count()), s.dNodes->Count(), bool(s.keptTables), control.workingIds()};
    }
    bool operator==(const HeldPlan &) const = default;
};

//! A control holding a calculated plan with a name, a view setting, a rest day and a node of its own.
void holdCurrentPlan(Control &control)
{
    ControlState &state = control.state;
    control.take(threeLevelPlan());
    state.Project->Name = QStringLiteral("当前");
    state.printSet->mHDT->RowHeight = 555;
    state.Calendar->AddRestDay(46003);
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    QString nodeKey = QStringLiteral("5");
    state.dNodes->Add(1, 2, nodeKey);
}

//! Reads \a path by ReadNPL or by OpenFile; what was shown.
QStringList readBy(bool open, Control &control, const QString &path)
{
    ScriptedPrompt prompt;
    bool read = false;
    if (open) {
        QString chosen = path;
        read = OpenFile(control.state, chosen);
    } else {
        control.dialog->answerNext(path);
        read = ReadNPL(control.state);
    }
    EXPECT_FALSE(read);
    return prompt.texts();
}

// A read whose writing of the working table fails once the file was found
// sound (a full disk in the control's folder, any error of the database)
// leaves the plan, its working table and the file as they were, and says why.
// A setting its member cannot hold (a row height or a style beyond its
// member's range, a fraction in a whole number, which the next save would
// write rounded) leaves the member as it was, and the read tells it, with
// every other such setting, in one warning.
TEST_F(PlanFiles, ASettingItsMemberCannotHoldIsToldInOneWarning)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 20, QStringLiteral("设置"));
    // In the order of the keys.
    const struct
    {
        const char *key;
        const char *value;
        const char16_t *told;
    } cases[] = {
        {"HDT_ROWHEIGHT", "1e10", u"10000000000：溢出"},
        {"HDT_TSTYLE", "300", u"300：溢出"},
        {"PaperSize", "9.5", u"9.5：不是整数"},
        {"Orientation", "1.5", u"1.5：不是整数"},
        {"ZDecimal", "2.5", u"2.5：不是整数"},
        {"WYBC", "255.5", u"255.5：不是整数"},
    };
    QStringList changes;
    QString warning = QStringLiteral(" 中有设置的值超出范围，保留了原来的值：");
    for (const auto &c : cases) {
        changes << QStringLiteral("UPDATE 环境参数 SET 值 = %1 WHERE 参数 = '%2'").arg(QLatin1String(c.value), QLatin1String(c.key));
        warning += QStringLiteral("\n环境参数 %1 = ").arg(QLatin1String(c.key)) + QString::fromUtf16(c.told);
    }
    const QString path = changedCopy(plan, QStringLiteral("settings.npl"), changes);
    Control control;
    holdCurrentPlan(control);
    // Values no setting above rounds to.
    PrintSet &page = *control.state.printSet;
    page.PaperSize = 9;
    page.setOrientation(1);
    page.ZDecimal = 3;
    page.WYBC = 16711680;
    const auto held = [&] {
        return std::tuple(page.mHDT->RowHeight, page.mHDT->TStyle, page.PaperSize, page.Orientation(), page.ZDecimal,
                          page.WYBC);
    };
    const auto before = held();
    ScriptedPrompt prompt;
    control.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(control.state));
    ASSERT_EQ(prompt.shown().size(), 1) << prompt.texts().join(u'\n').toStdString();
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Warning);
    EXPECT_EQ(prompt.shown()[0].text, path + warning);
    EXPECT_EQ(control.state.Project->Name, QStringLiteral("设置"));
    EXPECT_TRUE(held() == before);
}

TEST_F(PlanFiles, AReadThatCannotWriteTheWorkingTableChangesNothing)
{
    const QString path = file(QStringLiteral("plan.npl"));
    savePlan(path, 3000, QStringLiteral("读入"));
    const QByteArray bytes = bytesOf(path);
    enum class Failure { DiskFull, DatabaseError };
    for (const bool open : {false, true}) {
        for (const Failure failure : {Failure::DiskFull, Failure::DatabaseError}) {
            SCOPED_TRACE(std::string(open ? "OpenFile " : "ReadNPL ") + (failure == Failure::DiskFull ? "disk full" : "error"));
            Control control;
            holdCurrentPlan(control);
            const HeldPlan before = HeldPlan::of(control);
            int reports = 0;
            QObject::connect(&control.state, &PlanDocument::worksChanged, [&reports] { ++reports; });
            QObject::connect(&control.state, &PlanDocument::structureChanged, [&reports] { ++reports; });
            QStringList shown;
            if (failure == Failure::DiskFull) {
                FileSizeLimit limit(QFileInfo(control.state.WorkingDatabasePath()).size() + 32 * 1024);
                shown = readBy(open, control, path);
            } else {
                control.state.liveDatabase().execute(QStringLiteral(
                    "CREATE TRIGGER refuse BEFORE INSERT ON 工作表 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
                shown = readBy(open, control, path);
                control.state.liveDatabase().execute(QStringLiteral("DROP TRIGGER refuse"));
            }
            EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
            EXPECT_TRUE(HeldPlan::of(control) == before);
            EXPECT_EQ(reports, 0);
            EXPECT_TRUE(control.workingDatabaseIsLive());
            EXPECT_EQ(bytesOf(path), bytes);
            // Room again: the same file reads.
            if (open) {
                QString chosen = path;
                EXPECT_TRUE(OpenFile(control.state, chosen));
            } else {
                control.dialog->answerNext(path);
                EXPECT_TRUE(ReadNPL(control.state));
            }
            EXPECT_EQ(control.state.Tasks->Count(), 3000);
            EXPECT_EQ(control.workingIds().size(), 3000);
        }
    }
}

// A read that fails once the plan read was calculated tells only why it
// failed: what the calculation said of the plan read (works whose forced
// finish is not met) goes with the plan, which the control never took.
TEST_F(PlanFiles, AReadThatFailsLateTellsOnlyTheFailure)
{
    const QString path = file(QStringLiteral("forced.npl"));
    saveCalculatedPlan(path);
    // Every forced finish missed.
    changeFile(path, {QStringLiteral("UPDATE 工作表 SET ForceType = 2, ForceTime = 2")});
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "OpenFile" : "ReadNPL");
        Control control;
        holdCurrentPlan(control);
        const HeldPlan before = HeldPlan::of(control);
        // Every row written into the working table leaves a reference to
        // nothing, which fails the read's commit, after the calculation.
        Database &working = control.state.liveDatabase();
        failCommitsWritingWorks(working);
        const QStringList shown = readBy(open, control, path);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_FALSE(shown[0].contains(QStringLiteral("不满足强制约束时间"))) << shown[0].toStdString();
        EXPECT_TRUE(HeldPlan::of(control) == before);
        // Read through, the plan's warning is told.
        working.execute(QStringLiteral("DROP TRIGGER refuse"));
        ScriptedPrompt prompt;
        QString chosen = path;
        if (!open)
            control.dialog->answerNext(path);
        EXPECT_TRUE(open ? OpenFile(control.state, chosen) : ReadNPL(control.state));
        const QStringList told = prompt.texts();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("不满足强制约束时间!"))) << told[0].toStdString();
    }
}

// Where texts of the several kinds of table lie: a column the plan model
// reads (the project's name, a work's), one no member holds, a setting of
// a key the control does not know, a table no part of the control reads,
// a note, the network's nodes and dummy works, the time ruler.
struct TextPlace
{
    const char *table;
    const char *column;
    const char *row;
};
const TextPlace textPlaces[] = {
    {"工程信息表", "pjName", "rowid = 1"},
    {"工作表", "Name", "rowid = 2"},
    {"工作表", "Remark", "rowid = 3"},
    {"工作表", "分部", "rowid = 4"},
    {"环境参数文本", "值", "参数 = '自定义'"},
    {"资源表", "Name", "ID = 'R1'"},
    {"文字标注", "text", "tname = 'hdt'"},
    {"节点表", "text", "N = 1"},
    {"虚工作", "Rel", "E = 1"},
    {"时间标尺", "Scales", "RulerSet = 0 AND Ruler = 1"},
    {"时间标尺", "style", "RulerSet = 0 AND Ruler = 1"},
};

//! A copy of \a plan named \a name holding the UTF-8 \a bytes (hex) in every text place.
QString withTexts(const QString &plan, const QString &path, const QByteArray &hex)
{
    QFile::remove(path);
    QFile::copy(plan, path);
    Database db = Database::open(path);
    db.execute(QStringLiteral("INSERT INTO 环境参数文本 (参数, 值) VALUES ('自定义', 'x')"));
    db.execute(QStringLiteral("INSERT INTO 资源表 (ID, Name) VALUES ('R1', 'x')"));
    db.execute(QStringLiteral("INSERT INTO 文字标注 (tname, text) VALUES ('hdt', 'x')"));
    db.execute(QStringLiteral("INSERT INTO 节点表 (Nx, Ny, N, color, text, tag, stype) VALUES (10, 20, 1, 0, 'x', 0, 0)"));
    db.execute(QStringLiteral("INSERT INTO 节点表 (Nx, Ny, N, color, text, tag, stype) VALUES (30, 20, 2, 0, 'x', 0, 0)"));
    db.execute(QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, Rel, Vh) VALUES (1, 2, 20, 0, 'x', 0)"));
    // A second segment of the axis: the settings name the first segment's unit and style.
    db.execute(QStringLiteral("INSERT INTO 时间标尺 (RulerSet, Ruler, Interval, Scales, Length, StartDate, style, UnitX) "
                              "SELECT 0, 1, Interval, 'x', Length, StartDate + 30, 'x', UnitX FROM 时间标尺 "
                              "WHERE RulerSet = 0 AND Ruler = 0"));
    for (const TextPlace &place : textPlaces) {
        db.execute(QStringLiteral("UPDATE %1 SET \"%2\" = CAST(x'%3' AS TEXT) WHERE %4")
                       .arg(QString::fromUtf8(place.table), QString::fromUtf8(place.column), QString::fromLatin1(hex),
                            QString::fromUtf8(place.row)));
    }
    return path;
}

//! The bytes of the text at \a place in the plan file at \a path, in hex.
QByteArray textAt(const QString &path, const TextPlace &place)
{
    Database db = Database::open(path);
    Recordset rows = db.openRecordset(QStringLiteral("SELECT hex(\"%2\") FROM %1 WHERE %3")
                                          .arg(QString::fromUtf8(place.table), QString::fromUtf8(place.column),
                                               QString::fromUtf8(place.row)));
    return rows.next() ? rows.value(0).toString().toLatin1() : QByteArray();
}

// Texts come back as written through a read and a save in every kind of
// table, whichever way the save writes it.
TEST_F(PlanFiles, EveryTextComesBackAsItWasWritten)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 20, QStringLiteral("计划"));
    for (const char16_t *characters : wholeTexts) {
        const QString text = textOf(characters);
        const QByteArray hex = utf8Hex(text);
        SCOPED_TRACE(hex.toStdString());
        const QString source = withTexts(plan, file(QStringLiteral("texts.npl")), hex);
        for (const bool open : {false, true}) {
            Control control;
            ScriptedPrompt prompt;
            if (open) {
                QString chosen = source;
                ASSERT_TRUE(OpenFile(control.state, chosen));
            } else {
                control.dialog->answerNext(source);
                ASSERT_TRUE(ReadNPL(control.state));
            }
            EXPECT_EQ(control.state.Project->Name, text);
            EXPECT_EQ(control.state.Tasks->Item(2)->Name, text);
            EXPECT_EQ(control.state.Tasks->Item(3)->remark, text);
            const QString saved = file(QStringLiteral("saved.npl"));
            const QStringList shown = control.save(saved);
            ASSERT_EQ(shown.value(shown.size() - 1), QStringLiteral("保存完毕！"));
            for (const TextPlace &place : textPlaces)
                EXPECT_EQ(textAt(saved, place), hex) << place.table << '.' << place.column;
        }
    }
}

// A text that is no well-formed UTF-8 (another program wrote it) is named
// by the read, table, row and column, and the plan held stays whole.
TEST_F(PlanFiles, ATextThatIsNoUtf8IsRefusedNamingWhereItLies)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 20, QStringLiteral("计划"));
    // "工作" cut within its last character, and a UTF-16 half.
    const QByteArray cut = QByteArray("e5b7a5e4bd");
    const QByteArray half = QByteArray("61eda080");
    const struct
    {
        QStringList changes;
        QString says;
    } cases[] = {
        {{QStringLiteral("UPDATE 工程信息表 SET pjName = CAST(x'%1' AS TEXT)").arg(QLatin1String(cut))},
         QStringLiteral("工程信息表 第1行 pjName = 工\uFFFD")},
        {{QStringLiteral("UPDATE 工作表 SET Name = CAST(x'%1' AS TEXT) WHERE rowid = 2").arg(QLatin1String(cut))},
         QStringLiteral("工作表 第2行 Name = 工\uFFFD")},
        {{QStringLiteral("UPDATE 工作表 SET 楼层 = CAST(x'%1' AS TEXT) WHERE rowid = 5").arg(QLatin1String(half))},
         QStringLiteral("工作表 第5行 楼层 = a\uFFFD")},
        {{QStringLiteral("UPDATE 工作表 SET WBS = 'cut' || WBS, Remark = CAST(x'%1' AS TEXT) WHERE rowid = 20")
              .arg(QLatin1String(cut))},
         QStringLiteral("工作表 第20行 Remark = 工\uFFFD")},
        {{QStringLiteral("INSERT INTO 环境参数文本 (参数, 值) VALUES ('自定义', CAST(x'%1' AS TEXT))").arg(QLatin1String(cut))},
         QStringLiteral("环境参数文本 第")},
        {{QStringLiteral("INSERT INTO 资源表 (ID, Name) VALUES ('R1', CAST(x'%1' AS TEXT))").arg(QLatin1String(half))},
         QStringLiteral("资源表 第1行 Name = a\uFFFD")},
        {{QStringLiteral("INSERT INTO 文字标注 (tname, text) VALUES ('hdt', CAST(x'%1' AS TEXT))").arg(QLatin1String(cut))},
         QStringLiteral("文字标注 第1行 text = 工\uFFFD")},
        {{QStringLiteral("CREATE TABLE 外来 (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID"),
          QStringLiteral("INSERT INTO 外来 VALUES ('a', 'b'), ('c', CAST(x'%1' AS TEXT))").arg(QLatin1String(cut))},
         QStringLiteral("外来 第2行 v = 工\uFFFD")},
    };
    for (const bool open : {false, true}) {
        Control control;
        holdCurrentPlan(control);
        const HeldPlan before = HeldPlan::of(control);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.says.toStdString());
            const QString path = changedCopy(plan, QStringLiteral("invalid.npl"), c.changes);
            const QByteArray bytes = bytesOf(path);
            const QStringList shown = readBy(open, control, path);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(c.says)) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("：不是有效的 UTF-8 文本"))) << shown[0].toStdString();
            EXPECT_TRUE(HeldPlan::of(control) == before);
            EXPECT_TRUE(control.workingDatabaseIsLive());
            EXPECT_EQ(bytesOf(path), bytes);
        }
    }
}

// Only a regular file is read: a FIFO (or a link to one), a socket, a
// device or a folder named as a plan file is refused at once, without
// waiting for a writer; so is a plan file whose journal or write-ahead log
// is a FIFO, which the database would open.
TEST_F(PlanFiles, OnlyARegularFileIsRead)
{
    const NoPlanFiles unfit = noPlanFiles();
    const auto &[fifo, link, socket, folder, journalled, journal, logged, log] = unfit;
    const QStringList fifos = unfit.fifos();
    const QString notAFile = QStringLiteral(" 不是进度计划文件：不是普通文件");
    const struct
    {
        QString path;
        QString says;
    } cases[] = {
        {fifo, fifo + notAFile},
        {link, link + notAFile},
        {socket, socket + notAFile},
        {folder, folder + notAFile},
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null") + notAFile},
        {journalled, QStringLiteral("没有成功的打开文件:") + journalled + u'\n' + journal + QStringLiteral(" 不是普通文件")},
        {logged, QStringLiteral("没有成功的打开文件:") + logged + u'\n' + log + QStringLiteral(" 不是普通文件")},
    };
    for (const bool open : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.path.toStdString() + (open ? " OpenFile" : " ReadNPL"));
            Control control;
            holdCurrentPlan(control);
            const HeldPlan before = HeldPlan::of(control);
            QStringList shown;
            EXPECT_TRUE(endsInTime([&] { shown = readBy(open, control, c.path); }, fifos));
            EXPECT_EQ(shown, QStringList {c.says});
            EXPECT_TRUE(HeldPlan::of(control) == before);
        }
    }
}

// A plan the calculation cannot take (times beyond a single, a calendar
// without a working day) is read as a plan with a loop is: whole and as
// stored, in memory and in the working table, and the user is told why it
// was not calculated. It must not fail once it has taken the plan over.
// Each value is one the read takes and the calculation can take; together
// they run past 31 December 9999. The read refuses the plan, the current
// plan staying whole, as it refuses any value the calculation cannot take.
TEST_F(PlanFiles, APlanRunningPastTheLastDateIsRefused)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 20, QStringLiteral("读入"));
    const QString path = changedCopy(
        plan, QStringLiteral("variant.npl"),
        {QStringLiteral("UPDATE 工程信息表 SET startdate = 2958400"), QStringLiteral("UPDATE 工作表 SET PlanTime = 100")});
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "OpenFile" : "ReadNPL");
        Control control;
        holdCurrentPlan(control);
        const HeldPlan before = HeldPlan::of(control);
        const QStringList shown = readBy(open, control, path);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("进度计划不能计算：工作的时间超出了日期范围（溢出）。")))
            << shown[0].toStdString();
        EXPECT_TRUE(HeldPlan::of(control) == before);
        EXPECT_TRUE(control.workingDatabaseIsLive());
    }
}

// A plan whose values lie at the bounds a read takes calculates: it starts
// on 7 January 1900, where the calendar's pattern begins, and runs to 31
// December 9999, by a work that long, a window that long, a lag that long
// back, a started work kept on the last day, and constraints on both days.
TEST_F(PlanFiles, APlanAtTheBoundsAReadTakesCalculates)
{
    const QString plan = file(QStringLiteral("plan.npl"));
    savePlan(plan, 1, QStringLiteral("极限"));
    const QString days = QStringLiteral("2958458");
    const QString path = changedCopy(
        plan, QStringLiteral("bounds.npl"),
        {QStringLiteral("UPDATE 工程信息表 SET startdate = 8"), QStringLiteral("UPDATE 周休日历 SET 休息 = 0"),
         QStringLiteral("DELETE FROM 休息日历"), QStringLiteral("DELETE FROM 工作表"),
         QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, Kind, PlanTime, TES, Percent1, ForceType, ForceTime, "
                        "ForceTime1, FactS, FactE, \"Join\", Join1) VALUES "
                        "(10, '001', 1, 0, %1, 0, 0, 1, 8, 0, -657434, 2958465.99, '', '20FS-%1;'), "
                        "(20, '002', 1, 0, 1, 0, 0, 2, 2958465, 0, 0, 0, '10FS-%1;', ''), "
                        "(30, '003', 1, 4, 1, 0, 0, 0, 2958465, 8, 0, 0, '', ''), "
                        "(40, '004', 1, 0, 1, %2, 50, 0, 0, 0, 0, 0, '', '')")
             .arg(days, QStringLiteral("2958457"))});

    Control control;
    ScriptedPrompt prompt;
    control.dialog->answerNext(path);
    ASSERT_TRUE(ReadNPL(control.state));
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    const CTasks &works = *control.state.Tasks;
    EXPECT_EQ(works.Item(QStringLiteral("10"))->TEF, 2958458.0f);
    EXPECT_EQ(works.Item(QStringLiteral("30"))->PlanTime, 2958458.0f);
    EXPECT_EQ(works.Item(QStringLiteral("20"))->TES, 0.0f);
    EXPECT_EQ(works.Item(QStringLiteral("40"))->TEF, 2958458.0f);
    EXPECT_EQ(control.state.Project->endDate, 2958465);
}

/*!
 * Every statement run on a connection to the file at a path while it
 * lives, parameters bound, in the order run, on any thread: SQLite hands
 * each connection opened meanwhile to watch(). \a meanwhile, when given,
 * runs once as the first statement starting with \a at begins, so that
 * another program's write falls in the middle of what runs then.
 */
class StatementsOnFile
{
public:
    explicit StatementsOnFile(const QString &path, const QString &at = {}, std::function<void()> meanwhile = {})
    {
        const std::lock_guard lock(s_mutex);
        s_path = QFileInfo(path).canonicalFilePath();
        s_run.clear();
        s_at = at;
        s_meanwhile = std::move(meanwhile);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    ~StatementsOnFile()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch));
        const std::lock_guard lock(s_mutex);
        s_meanwhile = {};
    }
    StatementsOnFile(const StatementsOnFile &) = delete;
    StatementsOnFile &operator=(const StatementsOnFile &) = delete;

    QStringList run() const
    {
        const std::lock_guard lock(s_mutex);
        return s_run;
    }

private:
    static int watch(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        const char *name = sqlite3_db_filename(db, "main");
        const std::lock_guard lock(s_mutex);
        if (name && QFileInfo(QString::fromUtf8(name)).canonicalFilePath() == s_path)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &trace, nullptr);
        return SQLITE_OK;
    }
    static int trace(unsigned, void *, void *statement, void *)
    {
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        const QString text = QString::fromUtf8(sql ? sql : "");
        sqlite3_free(sql);
        std::function<void()> now;
        {
            const std::lock_guard lock(s_mutex);
            s_run << text;
            if (s_meanwhile && text.startsWith(s_at))
                now = std::exchange(s_meanwhile, {});
        }
        // Outside the lock: the write opens connections of its own, which are watched too.
        if (now)
            now();
        return 0;
    }

    static inline std::mutex s_mutex;
    static inline QString s_path;
    static inline QStringList s_run;
    static inline QString s_at;
    static inline std::function<void()> s_meanwhile;
};

// Another program that saves the plan file while a read runs (by putting a
// new file in its place, as our own save does, or by writing into it, while
// the file is read or once it is, before the works are written) must not
// give the read one plan's works with another's name, calendar or
// settings, nor the working table the other's rows: the read takes one
// state of the file. Nor must one that holds the file then fail the read,
// which has taken the plan over by then.
TEST_F(PlanFiles, AReadTakesOneStateOfAFileAnotherProgramSaves)
{
    const QString path = file(QStringLiteral("plan.npl"));
    const QString other = file(QStringLiteral("other.npl"));
    auto replace = [&] {
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    };
    // Refused while the read holds the file; committed once it is read.
    auto writeInPlace = [&] {
        Database writer = Database::open(path);
        writer.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        try {
            writer.execute(QStringLiteral("BEGIN IMMEDIATE"));
            writer.execute(QStringLiteral("UPDATE 工程信息表 SET pjName = '新'"));
            writer.execute(QStringLiteral("DELETE FROM 工作表 WHERE rowid > 10"));
            writer.execute(QStringLiteral("UPDATE 工作表 SET Name = 'written'"));
            writer.execute(QStringLiteral("COMMIT"));
        } catch (const DbError &) {
        }
    };
    // A writer that holds the file until the read is done.
    std::optional<Database> holder;
    auto holdWhileWriting = [&] {
        holder.emplace(Database::open(path));
        holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    };
    enum class When { PartsRead, LoopShown };
    const struct
    {
        const char *what;
        When when;
        std::function<void()> save;
    } cases[] = {
        {"another file put in its place", When::PartsRead, replace},
        {"written into while it is read", When::PartsRead, writeInPlace},
        {"written into once it is read", When::LoopShown, writeInPlace},
        {"held by its writer once it is read", When::LoopShown, holdWhileWriting},
    };
    // Calculated plans, so that the read copies the file's rows rather than writing every work.
    auto saveCalculated = [](const QString &to, int works, const QString &name) {
        Control source;
        source.take(filledPlan(works));
        source.state.Project->Name = name;
        for (int calculation = 0; calculation < 3; ++calculation)
            ASSERT_TRUE(ScheduleCalc(source.state.scheduleModel()).CalcKeyPath(true));
        ASSERT_EQ(source.save(to).value(0), QStringLiteral("保存完毕！"));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(other);
        saveCalculated(path, 20, QStringLiteral("旧"));
        saveCalculated(other, 30, QStringLiteral("新"));
        if (c.when == When::LoopShown) {
            // A loop between two works: the calculation says so once the file is read.
            Database(Database::open(path))
                .execute(QStringLiteral("UPDATE 工作表 SET \"Join\" = '20;', Join1 = '20;' WHERE ID = 30"));
            Database(Database::open(path))
                .execute(QStringLiteral("UPDATE 工作表 SET \"Join\" = '30;', Join1 = '30;' WHERE ID = 20"));
        }
        QStringList ids;
        for (const QString &row : rowsOf(path, QStringLiteral("(SELECT ID FROM 工作表)"), QStringLiteral("ID")))
            ids << row;

        Control control;
        control.take(threeLevelPlan());
        ScriptedPrompt prompt;
        // The read has read the works and checked the file as it takes the project record.
        std::optional<StatementsOnFile> partsRead;
        if (c.when == When::PartsRead)
            partsRead.emplace(path, QStringLiteral("SELECT * FROM 工程信息表"), c.save);
        else
            prompt.whenShown([save = c.save](const QString &) mutable {
                if (save)
                    std::exchange(save, {})();
            });
        // A file held does not hold the read up.
        control.state.liveDatabase().execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        control.dialog->answerNext(path);
        const bool read = ReadNPL(control.state);
        const bool saved = !partsRead || partsRead->run().filter(QStringLiteral("UPDATE 工作表")).size() > 0
                           || !QFile::exists(other);
        partsRead.reset();
        holder.reset();
        EXPECT_TRUE(saved) << "the other program never saved";
        ASSERT_TRUE(read) << prompt.texts().join(u'\n').toStdString();
        EXPECT_EQ(prompt.texts().size(), c.when == When::LoopShown ? 1 : 0);
        EXPECT_EQ(control.state.Project->Name.toStdString(), "旧");
        EXPECT_EQ(control.state.Tasks->Count(), 20);
        EXPECT_EQ(control.workingIds(), ids);
        Recordset written = control.state.liveDatabase().openRecordset(
            QStringLiteral("SELECT count(*) FROM 工作表 WHERE Name = 'written'"));
        EXPECT_TRUE(written.next() && written.value(0).toInt() == 0);
    }
}

// Reading writes the works into the working table through the calculation,
// and the calculations after it write only the rows they change: the table
// must end exactly as writing every work does, also for odd rows.
TEST_F(PlanFiles, AReadLeavesTheWorkingTableAsWritingEveryWorkWould)
{
    // A plan calculated until a calculation changes it no more: the one
    // after a read leaves its works as they are.
    const QString plan = file(QStringLiteral("plan.npl"));
    {
        Control source;
        source.take(filledPlan(20));
        for (int calculation = 0; calculation < 3; ++calculation)
            ASSERT_TRUE(ScheduleCalc(source.state.scheduleModel()).CalcKeyPath(true));
        ASSERT_EQ(source.save(plan).value(0), QStringLiteral("保存完毕！"));
    }
    const QString oddRow = QStringLiteral(
        "UPDATE 工作表 SET Name = '  padded  ', Remark = NULL, ChildNum = 7, TES = 1.25, PlanTime = '3', "
        "Dept = 1234 WHERE rowid = 3");
    // A BLOB reads as the text its bytes hold but is stored as a BLOB.
    const QString blobRow = QStringLiteral("UPDATE 工作表 SET Remark = CAST(Remark || '!' AS BLOB) WHERE rowid = 5");
    // A works table declaring its times as texts holds them as texts, which
    // the working table's real column converts by rules of its own.
    QStringList textTimes;
    {
        // A recordset must be gone before its database is closed.
        Database file = Database::open(plan);
        Recordset schema = file.openRecordset(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '工作表'"));
        ASSERT_TRUE(schema.next());
        textTimes << QStringLiteral("ALTER TABLE 工作表 RENAME TO 旧工作表")
                  << schema.value(0).toString().replace(QStringLiteral("\"TES\" FLOAT"), QStringLiteral("\"TES\" TEXT"))
                  << QStringLiteral("INSERT INTO 工作表 SELECT * FROM 旧工作表") << QStringLiteral("DROP TABLE 旧工作表");
    }
    // Columns the load reads otherwise than stored and no calculation changes:
    // the name trimmed, the level by the code, the children counted anew.
    const QStringList readOtherwise = {
        QStringLiteral("UPDATE 工作表 SET Name = ' padded ' WHERE rowid = 4"),
        QStringLiteral("UPDATE 工作表 SET BLevel = 5 WHERE rowid = 6"),
        QStringLiteral("UPDATE 工作表 SET ChildNum = NULL WHERE rowid = 8")};
    // Rows that load as no work stay in the file only.
    const QStringList unloadable = {
        QStringLiteral("INSERT INTO 工作表 (ID, WBS, Name) VALUES (900, 'cut0001', 'cut away')"),
        QStringLiteral("INSERT INTO 工作表 (ID, WBS, Name) VALUES (901, '', 'no code')"),
        QStringLiteral("INSERT INTO 工作表 (ID, Name) VALUES (902, 'null code')")};
    // Times the calculation after the read puts right again: in so many
    // works that every work is written, or in one, written over its copied row.
    const QString staleTimes = QStringLiteral("UPDATE 工作表 SET TES = TES + 1, TEF = TEF + 2 WHERE rowid % 2 = 0");
    const QString staleTime = QStringLiteral("UPDATE 工作表 SET TES = TES + 1, TEF = TEF + 2 WHERE rowid = 2");
    // A trigger of the working database changes each row the copy adds.
    const QString marking = QStringLiteral(
        "CREATE TRIGGER marking AFTER INSERT ON 工作表 BEGIN UPDATE 工作表 SET Remark = 'marked' WHERE rowid = NEW.rowid; END");
    const struct
    {
        const char *what;
        QStringList fileChanges;
        QString workingChange;
    } cases[] = {
        {"as saved", {}, {}},
        {"odd row", {oddRow}, {}},
        {"a BLOB", {blobRow}, {}},
        {"columns read otherwise than stored", readOtherwise, {}},
        {"rows that load as no work", unloadable, {}},
        {"times a calculation changes", {staleTimes}, {}},
        {"times a calculation changes in one work", {staleTime}, {}},
        {"times declared as texts", textTimes, {}},
        {"a trigger of the working database", {}, marking},
        {"a file kept in WAL mode", {QStringLiteral("PRAGMA journal_mode = WAL")}, {}},
    };
    QString columns;
    for (const QString &name : workColumnNames())
        columns += QStringLiteral(", quote(\"") + name + QStringLiteral("\")");
    auto table = [&](Control &control) {
        QStringList rows;
        Recordset rs = control.state.liveDatabase().openRecordset(QStringLiteral("SELECT rowid") + columns
                                                                   + QStringLiteral(" FROM 工作表 ORDER BY rowid"));
        while (rs.next()) {
            QStringList values;
            for (int column = 0; column <= int(workColumnNames().size()); ++column)
                values << rs.value(column).toString();
            rows << values.join(u'|');
        }
        return rows;
    };
    auto expectSameTables = [&](Control &control, Control &reference) {
        const QStringList read = table(control);
        const QStringList written = table(reference);
        ASSERT_EQ(read.size(), written.size());
        EXPECT_EQ(read.size(), control.state.Tasks->Count());
        for (qsizetype row = 0; row < read.size(); ++row)
            EXPECT_EQ(read[row].toStdString(), written[row].toStdString()) << "row " << row;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = changedCopy(plan, QStringLiteral("variant.npl"), c.fileChanges);
        auto readInto = [&](Control &control) {
            if (!c.workingChange.isEmpty())
                control.state.liveDatabase().execute(c.workingChange);
            control.take(threeLevelPlan());
            ASSERT_TRUE(ScheduleCalc(control.state.scheduleModel()).CalcKeyPath(true));
            control.dialog->answerNext(path);
            ASSERT_TRUE(ReadNPL(control.state));
        };
        Control control;
        readInto(control);
        // The reference's table is then emptied and given every work.
        auto writeEveryWork = [](Control &reference) {
            reference.state.liveDatabase().execute(QStringLiteral("DELETE FROM 工作表"));
            SaveTaskRecords(reference.state.worksCursor(), *reference.state.Tasks);
        };
        Control reference;
        readInto(reference);
        writeEveryWork(reference);
        expectSameTables(control, reference);
        ASSERT_TRUE(ScheduleCalc(control.state.scheduleModel()).CalcKeyPath(true));
        ASSERT_TRUE(ScheduleCalc(reference.state.scheduleModel()).CalcKeyPath(true));
        writeEveryWork(reference);
        expectSameTables(control, reference);
    }
}

TEST_F(PlanFiles, OpenFileLoadsThePlanAndNeverWritesIntoTheFile)
{
    Control source;
    source.take(threeLevelPlan());
    source.state.Project->Name = QStringLiteral("打开的工程");
    source.state.Project->pjCode = QStringLiteral("P-001");
    source.state.Project->StartDate = 46000.75;
    source.state.Project->endDate = 46100.5;
    const QString path = file(QStringLiteral("plan.npl"));
    ASSERT_EQ(source.save(path), QStringList{QStringLiteral("保存完毕！")});
    const QByteArray saved = bytesOf(path);

    Control control;
    ControlState &state = control.state;
    state.Project->Version = QStringLiteral("3.1");
    QStringList heard;
    QObject::connect(&state, &PlanDocument::worksChanged, [&](const QList<int32_t> &ids, bool all) {
        heard << QStringLiteral("works %1 %2 of %3").arg(ids.size()).arg(all).arg(state.Tasks->Count());
    });
    QObject::connect(&state, &PlanDocument::structureChanged, [&] { heard << QStringLiteral("structure"); });
    QObject::connect(&state, &PlanDocument::timesChanged, [&] { heard << QStringLiteral("times"); });
    QString mfile = path;
    ASSERT_TRUE(OpenFile(state, mfile));
    EXPECT_EQ(mfile, path);
    // Once, with the whole plan in place.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("works 0 1 of 5"), QStringLiteral("structure"), QStringLiteral("times")}));
    const CProject &p = *state.Project;
    EXPECT_EQ(std::tuple(p.Name, p.pjCode, p.Version, p.pathName, p.StartDate, p.calShort),
              std::tuple(QStringLiteral("打开的工程"), QStringLiteral("P-001"), QStringLiteral("3.1"), path, 46000.0, true));
    EXPECT_EQ(state.Tasks->Count(), 5);
    EXPECT_EQ(control.workingIds(), QStringLiteral("10 20 30 40 50").split(u' '));
    EXPECT_TRUE(control.workingDatabaseIsLive());
    EXPECT_EQ(state.printSet->mDWLT->RulerSet, state.printSet->mHDT->RulerSet);
    EXPECT_EQ(state.printSet->mZYT->RulerSet, state.printSet->mHDT->RulerSet);
    state.Tasks->Item(QStringLiteral("50"))->PlanTime = 9;
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    EXPECT_EQ(bytesOf(path), saved) << "an edit after opening wrote into the user's file";
}

// A read takes what the file holds besides the works (the project record,
// nodes, dummy works, calendar, time axis and settings) in one pass: the
// same query never runs twice on the file, and each part is queried.
TEST_F(PlanFiles, AReadQueriesEachPartOfTheFileOnce)
{
    const QString path = file(QStringLiteral("plan.npl"));
    saveCalculatedPlan(path);
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "OpenFile" : "ReadNPL");
        Control control;
        QStringList run;
        {
            const StatementsOnFile statements(path);
            QString chosen = path;
            if (!open)
                control.dialog->answerNext(path);
            ASSERT_TRUE(open ? OpenFile(control.state, chosen) : ReadNPL(control.state));
            run = statements.run();
        }
        // The file's check and what it holds besides the plan look at the same tables' shapes; the rows are the parts'.
        auto readOf = [](const QString &tables) {
            return QRegularExpression(QStringLiteral("^SELECT .* FROM (") + tables + QStringLiteral(")( |$)"));
        };
        const QString parts = QStringLiteral("工程信息表|节点表|虚工作|周休日历|休息日历|时间标尺|环境参数|环境参数文本");
        const QStringList partsRead = run.filter(readOf(parts));
        QStringList twice;
        for (const QString &statement : partsRead)
            if (partsRead.count(statement) > 1 && !twice.contains(statement))
                twice << statement;
        EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
        for (const QString &part : parts.split(u'|'))
            EXPECT_FALSE(partsRead.filter(readOf(part)).isEmpty()) << part.toStdString();
    }
}

// An old Jet file is read through its converted copy: one without a project
// record is refused for that (not as a file that would not open), and
// neither the file nor the current plan changes.
TEST_F(PlanFiles, AnOldJetFileIsReadThroughItsConvertedCopy)
{
    const QString jet = QStringLiteral(VARO_JET_SAMPLES "/nwind.mdb");
    if (!QFile::exists(jet))
        GTEST_SKIP() << "no Jet sample in " VARO_JET_SAMPLES;
    const QByteArray bytes = bytesOf(jet);
    Control control;
    control.take(threeLevelPlan());
    control.state.Project->Name = QStringLiteral("当前");
    {
        ScriptedPrompt prompt;
        control.dialog->answerNext(jet);
        EXPECT_FALSE(ReadNPL(control.state));
        QString mfile = jet;
        EXPECT_FALSE(OpenFile(control.state, mfile));
        const QString refused = jet + QStringLiteral(" 不是进度计划文件：工程信息表没有记录");
        EXPECT_EQ(prompt.texts(), (QStringList{refused, refused}));
    }
    EXPECT_EQ(bytesOf(jet), bytes);
    EXPECT_EQ(control.state.Tasks->Count(), 5);
    EXPECT_EQ(control.state.Project->Name, QStringLiteral("当前"));
    EXPECT_TRUE(QFile::exists(QDir(control.state.privateFolder()).filePath(QStringLiteral("converted.npl"))));
}

// What a user is told of an old Jet file that cannot be taken names the file
// chosen, each line once: a damaged file as damaged, whatever the Jet library
// stumbled on, and a temporary folder too full for the converted copy as
// that folder, not as the copy, a file the user never chose.
TEST_F(PlanFiles, AnOldJetFileNotTakenIsToldByItsOwnName)
{
    const QString nwind = QStringLiteral(VARO_JET_SAMPLES "/nwind.mdb");
    if (!QFile::exists(nwind))
        GTEST_SKIP() << "no Jet sample in " VARO_JET_SAMPLES;
    QByteArray bytes = bytesOf(QStringLiteral(VARO_JET_SAMPLES "/DateTestDatabase.mdb"));
    bytes[0] = 'x';
    const QString header = notADatabase(QStringLiteral("header.mdb"), bytes);
    const QString cut = notADatabase(QStringLiteral("cut.mdb"), bytesOf(nwind).left(1000000));
    Control control;
    control.take(threeLevelPlan());
    control.state.CurrentTask = control.state.Tasks->Item(1);
    const auto shown = [&](const QString &path, const char *how, bool fullFolder) {
        ScriptedPrompt prompt;
        std::optional<FileSizeLimit> limit;
        if (fullFolder)
            limit.emplace(16 * 1024);
        if (std::string_view(how) == "read") {
            control.dialog->answerNext(path);
            EXPECT_FALSE(ReadNPL(control.state));
        } else if (std::string_view(how) == "open") {
            QString chosen = path;
            EXPECT_FALSE(OpenFile(control.state, chosen));
        } else {
            ImportSubProject(control.state, control.state, path);
        }
        return prompt.texts();
    };
    const QString notOpened = QStringLiteral("没有成功的打开文件:");
    const QString damaged = QStringLiteral("数据库已损坏或不完整。");
    const QString full = QStringLiteral("临时文件夹 %1 已满（磁盘空间不足）").arg(QDir::tempPath());
    const struct
    {
        const char *how;
        QString path;
        bool fullFolder;
        QStringList lines;
    } cases[] = {
        {"read", header, false, {notOpened + header, damaged}},
        {"open", header, false, {notOpened + header, damaged}},
        {"import", header, false, {notOpened + header, damaged}},
        {"read", cut, false, {notOpened + cut, damaged}},
        {"open", cut, false, {notOpened + cut, damaged}},
        {"read", nwind, true, {notOpened + nwind, full}},
        {"open", nwind, true, {notOpened + nwind, full}},
        {"import", nwind, true, {nwind + QStringLiteral(" 没有导入："), full}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.how) + ' ' + c.path.toStdString());
        const QStringList texts = shown(c.path, c.how, c.fullFolder);
        ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts[0].split(u'\n'), c.lines);
        EXPECT_EQ(control.state.Tasks->Count(), 5);
    }
}

TEST_F(PlanFiles, OpenFileRefusesWhatItCannotOpen)
{
    const QString text = notADatabase(QStringLiteral("text.npl"), "plain text");
    const QString empty = emptyDatabase(QStringLiteral("empty.npl"));
    const QString missing = file(QStringLiteral("missing.npl"));
    const struct
    {
        QString mfile;
        QString message; // empty: none
        Prompt::Icon icon;
        QString mfileAfter;
    } cases[] = {
        {QString(), QString(), Prompt::NoIcon, QString()},
        {missing, QStringLiteral("找不到文件：") + missing + u'!', Prompt::Warning, missing},
        // No database is no plan file, whatever its name.
        {text, text + QStringLiteral(" 不是进度计划文件：") + text + QStringLiteral(" 不是数据库文件"),
         Prompt::Critical, text},
        {empty, empty + QStringLiteral(" 不是进度计划文件：缺少表 工程信息表"), Prompt::Critical, empty},
    };
    Control control;
    control.take(threeLevelPlan());
    control.state.Project->Name = QStringLiteral("当前");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mfile.toStdString());
        ScriptedPrompt prompt;
        QString mfile = c.mfile;
        EXPECT_FALSE(OpenFile(control.state, mfile));
        EXPECT_EQ(mfile, c.mfileAfter);
        QList<std::pair<QString, Prompt::Icon>> shown;
        for (const auto &s : prompt.shown())
            shown.append({s.text, s.icon});
        decltype(shown) expected;
        if (!c.message.isEmpty())
            expected.append({c.message, c.icon});
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(control.state.Tasks->Count(), 5);
        EXPECT_EQ(control.state.Project->Name, QStringLiteral("当前"));
        EXPECT_TRUE(control.workingDatabaseIsLive());
    }
}

TEST_F(PlanFiles, ProjectInfoKeepsOneRowAndCutsNameAndCode)
{
    const QString path = file(QStringLiteral("info.npl"));
    CreateProjectDatabase(path);
    Database db = Database::open(path);
    CProject project;
    project.Name = QString(60, u'名');
    project.pjCode = QString(30, u'C');
    project.StartDate = 46000.25;
    project.keyChange = true;
    SaveProjectInfo(project, db);
    project.pjCode = QStringLiteral("短");
    SaveProjectInfo(project, db);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT pjName, pjcode, startdate, keychange, Version FROM 工程信息表"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(0).toString(), QString(50, u'名'));
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("短"));
    EXPECT_EQ(rs.value(2).toDouble(), 46000.25);
    EXPECT_EQ(rs.value(3).toInt(), -1);
    EXPECT_TRUE(rs.value(4).isNull());
    EXPECT_FALSE(rs.next()) << "a second save added a row";
    project.pjCode = QString(30, u'C');
    Database other = Database::create(file(QStringLiteral("other.npl")));
    other.execute(QStringLiteral("CREATE TABLE 工程信息表 (pjName TEXT, pjcode TEXT)"));
    SaveProjectInfo(project, other);
    EXPECT_EQ(rowsOf(other.path(), QStringLiteral("工程信息表")), QStringList{QString(50, u'名') + u'|' + QString(25, u'C')})
        << "an older table takes the columns it has";
}

struct FakePrinter : PrinterInfo
{
    int count = 1;
    std::optional<PageMetrics> turned;
    int printerCount() const override { return count; }
    QSizeF paperTwips() const override { return {16838, 23811}; }
    int16_t paperCode() const override { return 8; } // A3
    //! The printer has A3 only, and answers for it in landscape.
    std::optional<PageMetrics> pageMetrics(int16_t paperCode, int16_t orientation) const override
    {
        return paperCode == 8 && orientation == 2 ? turned : std::nullopt;
    }
};

// The page set-up's paper and orientation decide the page, printer or not; a
// printer lends its printable area and unprintable edge only for that paper.
TEST(PrinterPageMetrics, ThePageSetUpsPaperDecidesThePage)
{
    const PrinterInfo::PageMetrics turned {600, 300, 100, 59, QSizeF(22000, 16000)};
    const struct
    {
        int printers;
        int16_t paper, orientation;
        float marginX, marginY, widthCm, heightCm;
    } cases[] = {
        // 100 px at 600 dpi: 0.4233 cm, and 0.05 over, to one decimal.
        {1, 8, 2, 0.5f, 0.5f, 38.8f, 28.2f},
        // A paper the printer lacks, and no printer: the whole sheet as the set-up turns it.
        {1, 9, 2, 0, 0, 29.7f, 21},
        {1, 8, 1, 0, 0, 29.7f, 42},
        {0, 9, 1, 0, 0, 21, 29.7f},
        {0, 8, 2, 0, 0, 42, 29.7f},
        // A size typed by the user stays as typed.
        {1, 256, 2, 1, 2, 30, 40},
    };
    for (const auto &c : cases) {
        FakePrinter printer;
        printer.count = c.printers;
        printer.turned = turned;
        const PrinterInfo *previous = PrinterInfo::install(&printer);
        PrintSet page;
        page.PaperSize = c.paper;
        page.setOrientation(c.orientation);
        page.PrintMarginX = 1;
        page.PrintMarginY = 2;
        page.pWcm = 30;
        page.pHcm = 40;
        ReadPrinterPageMetrics(page);
        PrinterInfo::install(previous);
        SCOPED_TRACE(testing::Message() << c.printers << " printers, paper " << c.paper << ", orientation "
                                        << c.orientation);
        EXPECT_EQ(std::tuple(page.PrintMarginX, page.PrintMarginY, page.pWcm, page.pHcm),
                  std::tuple(c.marginX, c.marginY, c.widthCm, c.heightCm));
        EXPECT_EQ(std::pair(page.PaperSize, page.Orientation()), std::pair(c.paper, c.orientation));
    }
}

} // namespace
} // namespace varo
