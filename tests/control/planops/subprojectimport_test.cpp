/*
 * Runs ImportSubProject on a small plan and checks that the works of a plan file take the place of
 * the current work's subworks, or that a refused or failed import leaves the plan and its table as
 * they were. The fixture builds and saves the plan and writes a file to import; a test then sets
 * state.CurrentTask as the target and calls the import. Tests of refusals and failures compare
 * picture() from before the call with picture() after it. A ScriptedPrompt made before the call
 * gathers the messages shown.
 */
#include "filesizelimit.h"
#include "planopsexpect.h"
#include "opsplan.h"

#include "planops/subprojectimport.h"
#include "db/database.h"
#include "db/tablecursor.h"
#include "scriptedprompt.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "notroot.h"
#include "unreadablefile.h"
#include "store/planschema.h"
#include "store/workrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace varo {
namespace {

const QString ErrorTitle = QStringLiteral("错误");

//! The project record a plan file holds, which a read requires.
void addProjectRecord(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO 工程信息表 (pjName, startdate) VALUES ('子项目', 45000)"));
}

/*
 * The plan 10 001 | 20 002 (30 002.001, 40 002.002 (50 002.002.001)) |
 * 60 003 | 120 004 with the relations 10 -> 30, 30 -> 40 and 50 -> 60, and
 * a plan file of the works 10 001, 20 002 (30 002.001) with 10 -> 20 FS2
 * and a relation of 30 to a work the file lacks.
 */
class ImportTest : public OpsPlan
{
protected:
    ImportTest()
    {
        // Each pair is a work's id and its parent's, 0 for the top level. Codes follow from the
        // order, so 40, the second work under 20, gets 002.002.
        build({{10, 0}, {20, 0}, {30, 20}, {40, 20}, {50, 40}, {60, 0}, {120, 0}});
        link(10, 30);
        link(30, 40);
        link(50, 60);
        save();
        file = dir.filePath(QStringLiteral("sub.npl"));
        // The first list of a work names its predecessors and the second its successors, so 10 ->
        // 20 stands in both works: 20FS2 in the second list of 10, 10FS2 in the first of 20. The
        // import has to drop the entry 999.
        writeFile(file, {{10, "001", "", "20FS2;"}, {20, "002", "10FS2;", ""}, {30, "002.001", "999;", ""}});
    }

    struct FileWork
    {
        int32_t id;
        const char *code;
        const char *join;
        const char *join1;
    };

    // Writes a plan file with a project record and the given works; an empty list gives a file
    // without works that a read still accepts. The database and its cursor are locals, so both are
    // gone on return and an import can open the file.
    static void writeFile(const QString &path, const std::vector<FileWork> &works)
    {
        CreateProjectDatabase(path);
        Database db = Database::open(path);
        addProjectRecord(db);
        TableCursor cursor(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        for (const FileWork &w : works) {
            CTask work;
            work.Id = w.id;
            work.WBS = QString::fromLatin1(w.code);
            // Holds for codes of three-digit parts joined by dots, where a deeper level adds four
            // characters: 001 has 3, so 0 / 4 + 1 = 1, and 002.001 has 7, so 4 / 4 + 1 = 2.
            work.BLevel = int16_t((work.WBS.size() - 3) / 4 + 1);
            work.PlanTime = 2;
            work.join = QString::fromLatin1(w.join);
            work.join1 = QString::fromLatin1(w.join1);
            SaveTaskRecord(cursor, work);
        }
    }

    // Gives one string per id, with the predecessors before the bar and the successors behind it:
    // "124 122FS2;|" has a predecessor and no successor. An id must name a work of the plan, as
    // at(id) is dereferenced at once.
    QStringList relations(std::initializer_list<int32_t> ids) const
    {
        QStringList out;
        for (int32_t id : ids)
            out << QStringLiteral("%1 %2|%3").arg(id).arg(at(id)->join, at(id)->join1);
        return out;
    }

    QTemporaryDir dir;
    QString file;
};

// New ids go on from 120, the largest in use, in steps of 2: the file's 10, 20 and 30 become 122,
// 124 and 126. Their codes are put under the target's, so 001 becomes 002.001 and 002.001 becomes
// 002.002.001, one level deeper.
TEST_F(ImportTest, TheFileReplacesTheTargetsSubworksUnderNewIdsAndCodes)
{
    // A cut work's row of an id that the target's subtree also uses.
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (30, 'cut.009', 2)"));
    // A row whose code only begins with the target's digits lies outside its subtree.
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (9, '002001', 1)"));
    state.CurrentTask = at(20);

    ImportSubProject(state, state, file);

    const QStringList expected = lines({"10 001 1", "20 002 1", "122 002.001 2", "124 002.002 2", "126 002.002.001 3",
                                "60 003 1", "120 004 1"});
    EXPECT_EQ(outline(), expected);
    // Rows 9 and 30 have to survive. A removal by id alone would take the cut row 30, and one by
    // the prefix 002 without its dot would take 002001.
    EXPECT_EQ(rows(), lines({"10 001 1", "20 002 1", "122 002.001 2", "124 002.002 2", "126 002.002.001 3",
                             "9 002001 1", "60 003 1", "120 004 1", "30 cut.009 2"}));
    EXPECT_EQ(listed(), QList<int32_t>({10, 20, 122, 124, 126, 60, 120}));
    // The relations 10 -> 30 and 50 -> 60 each had an end in a removed work, so 10 and 60 keep no
    // entry. The file's 10 -> 20 returns as 122 -> 124 in both lists, and 999 is gone from 126.
    EXPECT_EQ(relations({10, 60, 122, 124, 126}),
              lines({"10 |", "60 |", "122 |124FS2;", "124 122FS2;|", "126 |"}));
    EXPECT_EQ(at(20)->kind, 摘要工作);
    EXPECT_EQ(at(20)->childNum, 2);
    EXPECT_EQ(at(124)->NextTask(), nullptr);
    EXPECT_EQ(at(124)->PreviousTask(), at(122));
    EXPECT_EQ(at(126)->Parent(), at(124));
    EXPECT_EQ(at(122)->drawNum, -1);
    EXPECT_EQ(at(122)->TEF, 2);
}

// A read takes the levels from the codes: a file without them is imported as it is read.
TEST_F(ImportTest, LevelsTheFileLeavesEmptyAreTakenFromTheCodes)
{
    Database::open(file).execute(QStringLiteral("UPDATE 工作表 SET BLevel = NULL"));
    state.CurrentTask = at(20);
    ScriptedPrompt prompt;

    ImportSubProject(state, state, file);

    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    EXPECT_EQ(outline(), lines({"10 001 1", "20 002 1", "122 002.001 2", "124 002.002 2", "126 002.002.001 3",
                                "60 003 1", "120 004 1"}));
}

// The target's level is added to the file's: under 40, at level 2, the file's levels 1 and 2
// become 3 and 4.
TEST_F(ImportTest, ALevelTwoTargetTakesTheWorksTwoLevelsDeeper)
{
    state.CurrentTask = at(40);

    ImportSubProject(state, state, file);

    EXPECT_EQ(outline().mid(3, 4),
              lines({"40 002.002 2", "122 002.002.001 3", "124 002.002.002 3", "126 002.002.002.001 4"}));
    // 50 was a subwork of 40 and goes, taking its relation to 60 along. The target itself stays,
    // and with it 30 -> 40.
    EXPECT_EQ(relations({60}), lines({"60 |"}));
    EXPECT_EQ(at(30)->join1, QStringLiteral("40;"));
}

// The old subworks 30, 40 and 50 go although none replace them, and the target stays a summary
// with a child count of 0.
TEST_F(ImportTest, AnEmptyFileLeavesTheTargetASummaryWithoutSubworks)
{
    const QString empty = dir.filePath(QStringLiteral("empty.npl"));
    writeFile(empty, {});
    state.CurrentTask = at(20);

    ImportSubProject(state, state, empty);

    EXPECT_EQ(outline(), lines({"10 001 1", "20 002 1", "60 003 1", "120 004 1"}));
    EXPECT_EQ(at(20)->kind, 摘要工作);
    EXPECT_EQ(at(20)->childNum, 0);
}

TEST_F(ImportTest, NewIdsAreThirtyTwoBitAndRefusedNamingTheFileBeforeAnyChangeWhenTheyWouldOverflow)
{
    // This row has no work in the plan, yet its id counts as in use: numbering goes on at 40002,
    // not at 122.
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (40000, 'cut', 1)"));
    state.CurrentTask = at(60);
    ImportSubProject(state, state, file);
    EXPECT_EQ(outline().mid(6, 3), lines({"40002 003.001 2", "40004 003.002 2", "40006 003.002.001 3"}));

    // The largest int32_t is 2147483647, so the first new id would just fit and the second,
    // 2147483649, would not. The ids of all the works have to be checked before the plan is
    // changed.
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (2147483645, 'cut', 1)"));
    state.CurrentTask = at(10);
    const QStringList before = picture();
    ScriptedPrompt prompt;
    ImportSubProject(state, state, file);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, file + QStringLiteral(" 没有导入：\n溢出"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_EQ(prompt.shown()[0].title, ErrorTitle);
    EXPECT_EQ(picture(), before);
}

// One way to be refused and the message expected for it. The icon and title are compared only when
// text gives the message itself, so they have no effect in rows with an empty text or "*".
struct RefusalCase
{
    const char *name;
    std::function<QString(ControlState &, QTemporaryDir &)> prepare; // gives the chosen file
    bool target;
    QString text; // empty: nothing shown; "*": the load's own message
    Prompt::Icon icon;
    QString title;
};

class RefusalTest : public ImportTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusalTest, ChangesNothing)
{
    const RefusalCase &c = GetParam();
    // Runs before the picture is taken, since a case may replace the live database and the picture
    // must show the new one.
    const QString chosen = c.prepare(state, dir);
    state.CurrentTask = c.target ? at(20) : nullptr;
    const QStringList before = picture();
    ScriptedPrompt prompt;

    ImportSubProject(state, state, chosen);

    if (c.text.isEmpty()) {
        EXPECT_TRUE(prompt.texts().isEmpty());
    } else if (c.text == u"*") {
        EXPECT_EQ(prompt.texts().size(), 1);
    } else {
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, QString(c.text).replace(QStringLiteral("%file"), chosen));
        EXPECT_EQ(prompt.shown()[0].icon, c.icon);
        EXPECT_EQ(prompt.shown()[0].title, c.title);
    }
    EXPECT_EQ(picture(), before);
}

QString fileIn(QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QString::fromLatin1(name));
}

//! A plan file \a name holding the works \a rows, each as (ID, WBS, BLevel, PlanTime, Join).
std::function<QString(ControlState &, QTemporaryDir &)> fileOfRows(const char *name, const char *rows)
{
    // The file is made when the returned function runs, in the folder of that test. The captures
    // are plain pointers, so name and rows must outlive the call, as string literals do.
    return [name, rows](ControlState &, QTemporaryDir &d) {
        const QString path = fileIn(d, name);
        CreateProjectDatabase(path);
        Database db = Database::open(path);
        addProjectRecord(db);
        // Join is quoted because it is a keyword of SQL.
        db.execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime, \"Join\") VALUES ")
                   + QString::fromLatin1(rows));
        return path;
    };
}

//! A plan file \a name of one work, changed by \a sql.
std::function<QString(ControlState &, QTemporaryDir &)> changedPlanFile(const char *name, const char *sql)
{
    return [name, sql](ControlState &s, QTemporaryDir &d) {
        const QString path = fileOfRows(name, "(1, '001', 1, 1, NULL)")(s, d);
        Database::open(path).execute(QString::fromUtf8(sql));
        return path;
    };
}

// The Join column names predecessors: in the cycle case 2 precedes 1, 3 precedes 2 and 1 precedes
// 3, which the message tells as 3 → 2 → 1 → 3. The number 1e39 fits a double but not a float,
// whose largest value is about 3.4e38. The last argument names each test after its case, so the
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusalCase {"NoCurrentWork", [](ControlState &, QTemporaryDir &d) { return fileIn(d, "sub.npl"); },
                     false, QStringLiteral("请指定要导入到哪个工序上！"), Prompt::Information, QString()},
        RefusalCase {"DialogCancelled", [](ControlState &, QTemporaryDir &) { return QString(); }, true,
                     QString(), Prompt::NoIcon, QString()},
        RefusalCase {"TheWorkingDatabase",
                     [](ControlState &s, QTemporaryDir &) { return s.WorkingDatabasePath(); }, true,
                     QStringLiteral("被导入的工程不能是当前工程本身！"), Prompt::Critical, ErrorTitle},
        RefusalCase {"TheOpenedPlanFile",
                     [](ControlState &s, QTemporaryDir &d) {
                         const QString opened = fileIn(d, "opened.npl");
                         CreateProjectDatabase(opened);
                         s.setLiveDatabase(std::make_unique<Database>(Database::open(opened)));
                         // The chosen path spells the opened file in another way, so comparing the
                         // two paths as plain text would miss that they are the same file.
                         return fileIn(d, "./opened.npl");
                     },
                     true, QStringLiteral("被导入的工程不能是当前工程本身！"), Prompt::Critical, ErrorTitle},
        RefusalCase {"AMissingFile", [](ControlState &, QTemporaryDir &) { return QStringLiteral("/nowhere/x.npl"); },
                     true, QStringLiteral("找不到您选定的文件：/nowhere/x.npl！"), Prompt::Critical, ErrorTitle},
        RefusalCase {"NoPlanFile",
                     [](ControlState &, QTemporaryDir &d) {
                         // The destructor of the QFile closes it on return, so the text is on disk
                         // before the import reads it.
                         QFile text(fileIn(d, "text.npl"));
                         text.open(QIODevice::WriteOnly);
                         text.write("no database");
                         return text.fileName();
                     },
                     true, QStringLiteral("*"), Prompt::NoIcon, QString()},
        // A file a read would refuse is refused with the read's message.
        RefusalCase {"NoProjectTable", changedPlanFile("noproject.npl", "DROP TABLE 工程信息表"), true,
                     QStringLiteral("%file 不是进度计划文件：缺少表 工程信息表"), Prompt::Critical, ErrorTitle},
        RefusalCase {"AnEmptyProjectTable", changedPlanFile("norecord.npl", "DELETE FROM 工程信息表"), true,
                     QStringLiteral("%file 不是进度计划文件：工程信息表没有记录"), Prompt::Critical, ErrorTitle},
        RefusalCase {"NoWorksTable", changedPlanFile("noworks.npl", "DROP TABLE 工作表"), true,
                     QStringLiteral("%file 不是进度计划文件：缺少表 工作表"), Prompt::Critical, ErrorTitle},
        RefusalCase {"RepeatedIds", fileOfRows("twice.npl", "(1, '001', 1, 1, NULL), (1, '001.001', 2, 1, NULL)"), true,
                     QStringLiteral("%file 有不能读取的数据，没有打开：\n工作表 第1行 ID = 1：出现 2 次"),
                     Prompt::Critical, ErrorTitle},
        RefusalCase {"AnOrphanRow", fileOfRows("orphan.npl", "(1, '001', 1, 1, NULL), (2, '900.001', 2, 1, NULL)"),
                     true, QStringLiteral("%file 有不能读取的数据，没有打开：\n工作表 第2行 WBS = 900.001：找不到上级工作 900"),
                     Prompt::Critical, ErrorTitle},
        RefusalCase {"ACodeUnderNoWork", fileOfRows("code.npl", "(1, '001', 1, 1, NULL), (2, '001.01', 2, 1, NULL)"),
                     true, QStringLiteral("%file 有不能读取的数据，没有打开：\n工作表 第2行 WBS = 001.01：不能放在任何工作之下"),
                     Prompt::Critical, ErrorTitle},
        RefusalCase {"ANumberBeyondItsMember", fileOfRows("beyond.npl", "(1, '001', 1, 1e39, NULL)"), true,
                     QStringLiteral("%file 有不能读取的数据，没有打开：\n工作表 第1行 PlanTime = 1e+39：超出范围"),
                     Prompt::Critical, ErrorTitle},
        RefusalCase {"TextInANumberColumn", fileOfRows("text.npl", "(1, '001', 1, 'abc', NULL)"), true,
                     QStringLiteral("%file 有不能读取的数据，没有打开：\n工作表 第1行 PlanTime = abc：不能读作数字"),
                     Prompt::Critical, ErrorTitle},
        RefusalCase {"ACycleOfRelations",
                     fileOfRows("cycle.npl", "(1, '001', 1, 1, '2;'), (2, '002', 1, 1, '3;'), (3, '003', 1, 1, '1;')"),
                     true, QStringLiteral("网络有回路！\n3[] → 2[] → 1[] → 3[]"), Prompt::NoIcon, QString()}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A cycle the calculation finds once the works are merged (here one of the
// plan's own) leaves the imported works out of the table: the plan and the
// table are put back, and the cycle shown.
TEST_F(ImportTest, ACycleFoundAfterTheMergePutsThePlanAndTheTableBack)
{
    // The imported file has no cycle of its own, so its read passes and the loop 60 -> 120 -> 60
    // shows only when the whole plan is calculated.
    link(60, 120);
    link(120, 60);
    save();
    state.CurrentTask = at(20);
    const QStringList before = picture();
    ScriptedPrompt prompt;

    ImportSubProject(state, state, file);

    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("网络有回路！"))) << prompt.texts()[0].toStdString();
    EXPECT_EQ(picture(), before);
}

// A working table that cannot take the imported works (a full temporary
// folder) leaves the plan and the table as they were, and says so naming
// the file and the folder.
TEST_F(ImportTest, AFullTemporaryFolderPutsThePlanAndTheTableBack)
{
    const QString large = dir.filePath(QStringLiteral("large.npl"));
    CreateProjectDatabase(large);
    {
        Database db = Database::open(large);
        addProjectRecord(db);
        // The query counts i from 1 to 900 and makes a work of each, so the codes 001 to 900 keep
        // three digits. The condition i < 900 ends the recursion, and the names add to the space
        // the rows need.
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 900) "
                                  "INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime, Name) "
                                  "SELECT i, printf('%03d', i), 1, 2, printf('工作 %d 的名称', i) FROM n"));
    }
    state.CurrentTask = at(20);
    const QStringList before = picture();
    ScriptedPrompt prompt;
    {
        // Allows files no larger than the working database is now, so the import fails once the
        // table has to grow. The block lifts the limit before the results are read.
        FileSizeLimit limit(QFileInfo(state.WorkingDatabasePath()).size());
        EXPECT_NO_THROW(ImportSubProject(state, state, large));
    }
    EXPECT_EQ(prompt.texts(),
              QStringList{large + QStringLiteral(" 没有导入：\n临时文件夹 %1 已满（磁盘空间不足）").arg(QDir::tempPath())});
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.CurrentTask, at(20));
}

// A write that fails after the subworks were removed puts them back and is
// told, naming the file.
TEST_F(ImportTest, AFailureAfterTheRemovalPutsTheSubworksBack)
{
    state.CurrentTask = at(20);
    const QStringList before = picture();
    // The trigger stops inserts alone: the old rows can be deleted, and the first imported row is
    // refused. It is still in place while the import undoes its work, so the old rows cannot come
    // back by being inserted again.
    state.liveDatabase().execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 工作表 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ScriptedPrompt prompt;

    EXPECT_NO_THROW(ImportSubProject(state, state, file));

    state.liveDatabase().execute(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(file + QStringLiteral(" 没有导入：\n"))) << prompt.texts()[0].toStdString();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.CurrentTask, at(20));
}

// A file the plan-file read refuses, a work of 2,950,000 days running past
// the last date or a file the user may not read, is refused by the import
// with the read's own message, and the plan stays as it was.
TEST_F(ImportTest, AFileTheReadRefusesIsRefusedWithTheReadsMessage)
{
    const QString past = dir.filePath(QStringLiteral("past.npl"));
    QFile::copy(file, past);
    Database::open(past).execute(QStringLiteral("UPDATE 工作表 SET PlanTime = 2950000 WHERE ID = 30"));
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.npl"));
    QFile::copy(file, unreadable);
    const QString folder = dir.filePath(QStringLiteral("shut"));
    QDir().mkpath(folder);
    const QString inShut = folder + QStringLiteral("/plan.npl");
    QFile::copy(file, inShut);
    const struct
    {
        const char *what;
        QString path;
        QString shut;
        bool folder;
    } cases[] = {{"past the last date", past, {}, false},
                 {"not readable", unreadable, unreadable, false},
                 {"in a folder the user may not enter", inShut, folder, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so the path is shut for the read and the import alike
        // and released before the next case.
        std::optional<UnreadableFile> shut;
        if (!c.shut.isEmpty())
            shut.emplace(c.shut);
        // OpenFile reads into a state with a working database of its own, so the plan under test
        // is not replaced.
        ControlState reader;
        CreateWorkingDatabase(reader);
        state.CurrentTask = at(20);
        const QStringList before = picture();
        QStringList read;
        QStringList imported;
        {
            // Root is told a file in any folder is there, whatever the folder's mode.
            std::optional<NotRoot> user;
            if (c.folder)
                user.emplace();
            {
                // This prompt is gone before the next one is made, so each gathers the messages of
                // one call.
                ScriptedPrompt prompt;
                QString path = c.path;
                EXPECT_FALSE(OpenFile(reader, path));
                read = prompt.texts();
            }
            ScriptedPrompt prompt;
            EXPECT_NO_THROW(ImportSubProject(state, state, c.path));
            imported = prompt.texts();
        }

        ASSERT_EQ(imported.size(), 1);
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(imported[0], read[0]);
        EXPECT_EQ(picture(), before);
    }
}

} // namespace
} // namespace varo
