/*
 * Works of a plan are written to the 工作表 table, one by one, as a list or by the calculation's own
 * save, or put there as bare SQL rows, and are read back as a tree to be compared. The tests share
 * a fixture that makes a new working database, so the rows a test finds there are its own. Saves
 * go through the state's cursor and loads read the same live database, while plan files are built
 * beside it in a temporary folder. The later tests run ScheduleCalc and watch through SQL triggers
 * which rows its save touches and what a refused write leaves behind.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "schedule/schedulecalc.h"
#include "scriptedprompt.h"
#include "state/controlstate.h"
#include "store/planschema.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "store/workstablesink.h"
#include "generatedplan.h"
#include "storeplan.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace varo {
namespace {

// googletest builds a new fixture for each test, so ids and row counts can be written as plain
// numbers without regard to the other tests.
class WorkRecordsTest : public ::testing::Test
{
protected:
    WorkRecordsTest() { CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 13), QTime(9, 18, 39))); }

    Database &live() { return state.liveDatabase(); }

    // Saves in the order of the list through whichever cursor is handed in, so the same plan can
    // go to the live database and to a file.
    void saveAll(TableCursor &works, const CTasks &plan)
    {
        for (const CTaskPtr &work : plan)
            SaveTaskRecord(works, *work);
    }

    // Goes past the save, so a row can hold what a save would not write, such as a wrong level or
    // a negative id. Columns not named here are left to the table. The duration defaults to 1
    // because a work without one loads as a milestone.
    void insertRow(int id, const QString &wbs, int level = 1, float planTime = 1)
    {
        live().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (?, ?, ?, ?)"),
                       {id, wbs, level, planTime});
    }

    // The list starts out null and is set by the load. The check is an EXPECT because googletest's
    // ASSERT macros need a function returning void, so after a failed load the caller still goes
    // on with whatever the list holds.
    CTasksPtr loadLive()
    {
        CTasksPtr list;
        EXPECT_TRUE(LoadTaskTree(state, list));
        return list;
    }

    // Keeps the order of the list, so comparing the result checks the outline order as well as
    // which works are there.
    static QList<int32_t> idsOf(const CTasks &list)
    {
        QList<int32_t> ids;
        for (const CTaskPtr &work : list)
            ids << work->Id;
        return ids;
    }

    // A count(*) without grouping gives one row even for an empty table, so the result of next()
    // needs no test.
    int rowCount()
    {
        Recordset count = live().openRecordset(QStringLiteral("SELECT count(*) FROM 工作表"));
        count.next();
        return count.value(0).toInt();
    }

    int totalChanges()
    {
        Recordset changes = live().openRecordset(QStringLiteral("SELECT total_changes()"));
        changes.next();
        return changes.value(0).toInt();
    }

    // The folder is deleted with the fixture, and the plan files written into it go too.
    QTemporaryDir dir;
    ControlState state;
};

//! The project record a plan file holds, which a read of its works requires.
void addProjectRecord(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO 工程信息表 (pjName) VALUES ('计划')"));
}

// Works written and loaded back must come back member for member, with the
// same tree, whether the tree is read from the live database or from a file.
TEST_F(WorkRecordsTest, AThreeLevelPlanComesBackMemberForMemberFromTheLiveDatabaseAndFromAFile)
{
    const CTasksPtr plan = threeLevelPlan();
    saveAll(state.worksCursor(), *plan);
    const QString file = dir.filePath(QStringLiteral("plan.npl"));
    {
        // The inner scope closes the cursor and the connection before the file is loaded by its
        // path below.
        CreateProjectDatabase(file);
        Database db = Database::open(file);
        addProjectRecord(db);
        TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        saveAll(works, *plan);
    }

    CTasksPtr fromFile = std::make_shared<CTasks>();
    ASSERT_TRUE(LoadTaskTree(state, fromFile, file));
    const CTasksPtr fromLive = loadLive();
    // Comparing shared pointers compares addresses: the live load hands out the very list the
    // state holds, not a copy. Whoever empties one empties the other.
    EXPECT_EQ(fromLive, state.Tasks);
    for (const CTasksPtr &loaded : {fromLive, fromFile}) {
        // Outline order puts a work's children straight after it: 30 lies under 20 and so comes
        // before 40, the next child of 10. The ASSERT stops the test before the lookups below
        // dereference a work that was not loaded.
        ASSERT_EQ(idsOf(*loaded), QList<int32_t>({10, 20, 30, 40, 50}));
        for (const CTaskPtr &work : *plan)
            EXPECT_EQ(storedMembers(*loaded->Item(QString::number(work->Id))), storedMembers(*work)) << work->Id;
        const CTaskPtr top = loaded->Item(QStringLiteral("10"));
        EXPECT_EQ(idsOf(*top->childTasks), QList<int32_t>({20, 40}));
        // Next and previous stay among works of the same parent: after 10 comes 50, past its
        // children and grandchild, and 30, the first child of 20, has nothing before it.
        EXPECT_EQ(top->NextTask(), loaded->Item(QStringLiteral("50")));
        EXPECT_EQ(loaded->Item(QStringLiteral("40"))->PreviousTask(), loaded->Item(QStringLiteral("20")));
        EXPECT_EQ(loaded->Item(QStringLiteral("30"))->Parent(), loaded->Item(QStringLiteral("20")));
        EXPECT_FALSE(loaded->Item(QStringLiteral("30"))->PreviousTask());
    }
}

// A read copies rows and writes again only those that hold other than a
// save would write: rows a save wrote need none, each odd one is named.
TEST_F(WorkRecordsTest, RowsAreNamedWhereTheyHoldOtherThanASaveWrites)
{
    // Twelve works for nine changes: the last three rows stay as the save wrote them and must not
    // be named.
    const CTasksPtr plan = filledPlan(12);
    saveAll(state.worksCursor(), *plan);
    // A number given to Item is a position counted from 1, while a text is the id as key. The
    // index below therefore starts at 1.
    auto idAt = [&](int index) { return plan->Item(index)->Id; };
    // Each entry is the SET part of an UPDATE and spoils one row in one way, so a missed case
    // shows as one missing id. For the real: the single nearest to 1.1 is about 1.10000002, so a
    // work that holds it as a single would write back another value than the 1.1 in the row.
    const struct
    {
        const char *what;
        QString change;
    } odd[] = {
        {"a name with blanks around it", QStringLiteral("Name = ' ' || Name || ' '")},
        {"a level the code does not give", QStringLiteral("BLevel = 9")},
        {"a count of children the tree does not give", QStringLiteral("ChildNum = 5")},
        {"no count of children", QStringLiteral("ChildNum = NULL")},
        {"a BLOB", QStringLiteral("Remark = CAST(Remark AS BLOB)")},
        {"a real no single holds", QStringLiteral("TES = 1.1")},
        {"a Boolean as 1", QStringLiteral("Break = 1")},
        {"a null text", QStringLiteral("Unit = NULL")},
        {"no duration on a work that is no milestone", QStringLiteral("PlanTime = 0, Kind = 0")},
    };
    std::set<int32_t> expected;
    int index = 1;
    for (const auto &c : odd) {
        const int32_t id = idAt(index++);
        live().execute(QStringLiteral("UPDATE 工作表 SET ") + c.change + QStringLiteral(" WHERE ID = ?"), {id});
        expected.insert(id);
    }

    // The rows are read after all the changes, and the tree is built from them before the question
    // is put. With levels taken from the codes, the stored 9 never becomes the work's level, which
    // is why that row differs from what a save writes.
    const WorkRows rows = WorkRows::read(live(), WorkRows::Levels::FromCode);
    LoadLiveTaskTree(state, rows);
    const std::vector<int32_t> named = rows.worksUnlikeTheirRows();
    // Compared as sets, so the order in which the works are named does not matter.
    EXPECT_EQ(std::set<int32_t>(named.begin(), named.end()), expected);
}

TEST_F(WorkRecordsTest, SavingAgainEditsTheRowOfTheIdAndAddsNone)
{
    const CTasksPtr plan = threeLevelPlan();
    saveAll(state.worksCursor(), *plan);
    plan->Item(QStringLiteral("30"))->Name = QStringLiteral("  renamed  ");
    // All five works are saved again, not just the renamed one, so a save that added rows instead
    // of finding them by id would leave up to ten.
    saveAll(state.worksCursor(), *plan);
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(loadLive()->Item(QStringLiteral("30"))->Name, QStringLiteral("renamed"));
}

TEST_F(WorkRecordsTest, TextsAreCutAsTheWorksTableKeepsThem)
{
    CTask work;
    work.Id = 1;
    work.WBS = QStringLiteral("001");
    // The limits count characters, not bytes: this one takes three bytes in UTF-8, so the 90 kept
    // are 270 bytes. The other texts are also longer than their limits: 60 against 50, 15 against
    // 10 and 40 against 30.
    work.Name = QString(100, QChar(u'中'));
    work.Dept = QString(60, u'd');
    work.Wdirt = QString(15, u'w');
    work.Qaim = QString(40, u'q');
    SaveTaskRecord(state.worksCursor(), work);

    const CTaskPtr loaded = loadLive()->Item(QStringLiteral("1"));
    EXPECT_EQ(loaded->Name, QString(90, QChar(u'中')));
    EXPECT_EQ(loaded->Dept.size(), 50);
    EXPECT_EQ(loaded->Wdirt.size(), 10);
    EXPECT_EQ(loaded->Qaim.size(), 30);
}

TEST_F(WorkRecordsTest, ACodeOfThirteenLevelsIsStoredWhole)
{
    QString code = QStringLiteral("001");
    CTasks plan;
    CTaskPtr parent;
    for (int level = 1; level <= 13; ++level) {
        auto work = std::make_shared<CTask>();
        work->Id = level;
        work->WBS = code;
        work->PlanTime = 1;
        // The tree is linked by hand here, each work under the one before, while the plan itself
        // lists all thirteen flat.
        if (parent)
            parent->childTasks->Add(work);
        plan.Add(work);
        parent = work;
        // Lengthened after the work has taken it, so the work at level n has n segments. The
        // thirteenth code is 3 + 12 * 4 = 51 characters long, the size checked below.
        code += QStringLiteral(".001");
    }
    saveAll(state.worksCursor(), plan);
    const CTaskPtr deepest = loadLive()->Item(QStringLiteral("13"));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->WBS.size(), 51);
    // The test sets no level on its works; the 13 follows from the segments of the code.
    EXPECT_EQ(deepest->BLevel, 13);
}

// Children are found by their code alone, cut and uncoded rows never load.
TEST_F(WorkRecordsTest, RowsAreChosenByCodeAndCutRowsAreSkipped)
{
    insertRow(1, QStringLiteral("001"));
    // The stored level 1 is wrong on purpose: the code has two segments and the work must load
    // under 001. The same holds for 001.002.003, which says 1 and loads at level 3.
    insertRow(2, QStringLiteral("001.002"), 1);
    // Begins with the text 001.002 without being that work or its child, so matching codes by
    // their beginning alone would misplace it. It is not loaded at all.
    insertRow(3, QStringLiteral("001.0023"), 2);
    insertRow(4, QStringLiteral("001.002.003"), 1);
    insertRow(5, QStringLiteral("cut"), 1);
    insertRow(6, QStringLiteral("cut.001"), 2);
    insertRow(7, QStringLiteral(""), 1);
    // As a LIKE pattern, 0%1 followed by a point would also match the children of 001. The codes
    // have to be compared literally, so that this work gets its own child and 001 keeps its one.
    insertRow(8, QStringLiteral("0%1"), 2);
    insertRow(9, QStringLiteral("0%1.001"), 2);

    const CTasksPtr loaded = loadLive();
    // The works 8 and 9 come first because the percent sign sorts before the digit 0.
    EXPECT_EQ(idsOf(*loaded), QList<int32_t>({8, 9, 1, 2, 4}));
    EXPECT_EQ(idsOf(*loaded->Item(QStringLiteral("1"))->childTasks), QList<int32_t>({2}));
    EXPECT_EQ(loaded->Item(QStringLiteral("4"))->BLevel, 3);
    // Counted from the tree: work 4 is a grandchild and does not add to it, and insertRow stored
    // no count.
    EXPECT_EQ(loaded->Item(QStringLiteral("1"))->childNum, 1);
    // A load skips rows without deleting them: five works come back, nine rows remain.
    EXPECT_EQ(rowCount(), 9);
}

// The thousandth child of a work and those after it have four-digit
// segments: they load under their parent, after the 999th, as do their own
// children, and at the top level 1000 comes after 999.
TEST_F(WorkRecordsTest, ChildrenPastTheNinehundredNinetyNinthLoadUnderTheirParentInOutlineOrder)
{
    // Compared as plain text, 001.1000 would come before 001.999, and 1000 before 999. The
    // expected order takes the segments by value: 100, 999, 1000, 1001.
    insertRow(1, QStringLiteral("001"));
    insertRow(2, QStringLiteral("001.999"), 2);
    insertRow(3, QStringLiteral("001.1000"), 2);
    insertRow(4, QStringLiteral("001.1001"), 2);
    insertRow(5, QStringLiteral("001.100"), 2);
    // The code also begins with 001.100, the code of work 5, but its parent is work 3. The point
    // after the segment has to be part of the comparison.
    insertRow(6, QStringLiteral("001.1000.001"), 3);
    insertRow(7, QStringLiteral("001.1000.1000"), 3);
    insertRow(8, QStringLiteral("999"), 1);
    insertRow(9, QStringLiteral("1000"), 1);

    const CTasksPtr loaded = loadLive();
    EXPECT_EQ(idsOf(*loaded), QList<int32_t>({1, 5, 2, 3, 6, 7, 4, 8, 9}));
    EXPECT_EQ(idsOf(*loaded->Item(QStringLiteral("1"))->childTasks), QList<int32_t>({5, 2, 3, 4}));
    EXPECT_EQ(idsOf(*loaded->Item(QStringLiteral("3"))->childTasks), QList<int32_t>({6, 7}));
    EXPECT_EQ(loaded->Item(QStringLiteral("7"))->BLevel, 3);
    EXPECT_EQ(loaded->Item(QStringLiteral("3"))->PreviousTask(), loaded->Item(QStringLiteral("2")));
}

// Levels come from the codes, as a plan file read takes them: a stored
// level that is Null or says otherwise changes nothing.
TEST_F(WorkRecordsTest, AFileGivesItsLevelsByTheCodes)
{
    const QString file = dir.filePath(QStringLiteral("plan.npl"));
    CreateProjectDatabase(file);
    {
        Database db = Database::open(file);
        addProjectRecord(db);
        // Inserted first and without a level, yet expected between works 1 and 2: neither the
        // order of insertion nor the stored level decides the place.
        db.execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (4, '001.001', NULL, 1)"));
        for (const auto &[id, wbs, level] : {std::tuple(1, "001", 1), std::tuple(2, "002", 2), std::tuple(3, "cut", 1)})
            db.execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (?, ?, ?, 1)"),
                       {id, QString::fromLatin1(wbs), level});
    }
    CTasksPtr list = std::make_shared<CTasks>();
    // The list is not empty beforehand, so the ids checked below also show that a load replaces
    // what it was handed instead of adding to it.
    list->Add(std::make_shared<CTask>());
    ASSERT_TRUE(LoadTaskTree(state, list, file));
    EXPECT_EQ(idsOf(*list), QList<int32_t>({1, 4, 2}));
    EXPECT_EQ(list->Item(QStringLiteral("2"))->BLevel, 1);
    EXPECT_EQ(idsOf(*list->Item(QStringLiteral("1"))->childTasks), QList<int32_t>({4}));
    EXPECT_EQ(list->Item(QStringLiteral("1"))->childTasks->Item(QStringLiteral("4"))->BLevel, 2);
}

TEST_F(WorkRecordsTest, NullsLoadAsDefaultsAndAWorkWithoutDurationAsAMilestone)
{
    // The members checked below, apart from the kind, belong to columns this INSERT leaves out.
    // The kind comes from the duration of 0.
    live().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, Kind, PlanTime) VALUES (1, '001', 5, 0)"));
    const CTaskPtr work = loadLive()->Item(QStringLiteral("1"));
    EXPECT_EQ(work->kind, 里程碑);
    EXPECT_TRUE(work->join.isEmpty());
    EXPECT_EQ(work->drawY, 0);
    EXPECT_EQ(work->forceTime, 0);
    EXPECT_FALSE(work->readOnly);
}

TEST_F(WorkRecordsTest, ParkedRowsLoadUnderTheirPositiveIds)
{
    insertRow(-1002, QStringLiteral("001"));
    insertRow(-1003, QStringLiteral("001.001"), 2);
    // A positive id among parked ones: by its code it belongs under 001, but a read of negated ids
    // leaves it out, so the top work has one child.
    insertRow(5, QStringLiteral("001.002"), 2);
    const WorkRows rows = WorkRows::read(live(), WorkRows::Levels::Stored, WorkRows::Ids::Negated);
    CTasks list;
    // topRows gives indices into the rows read, and front() needs at least one, which the row with
    // the code 001 provides. The load of that one row brings its children along.
    const CTaskPtr top = LoadTaskRecord(nullptr, list, rows, rows.topRows().front(), nullptr);
    EXPECT_EQ(top->Id, 1002);
    EXPECT_EQ(idsOf(*top->childTasks), QList<int32_t>({1003}));
}

// A parked row holds the negated id: a save writes the work's own, so each is named.
TEST_F(WorkRecordsTest, ParkedRowsAreNamedAsHoldingOtherThanASaveWrites)
{
    const CTasksPtr plan = filledPlan(3);
    saveAll(state.worksCursor(), *plan);
    live().execute(QStringLiteral("UPDATE 工作表 SET ID = -ID"));
    const WorkRows rows = WorkRows::read(live(), WorkRows::Levels::FromCode, WorkRows::Ids::Negated);
    std::set<int32_t> expected;
    for (const CTaskPtr &work : *plan)
        expected.insert(work->Id);
    // The names given back are the works' positive ids, not the negative ones in the rows, so they
    // can be compared with the plan directly.
    const std::vector<int32_t> named = rows.worksUnlikeTheirRows();
    EXPECT_EQ(std::set<int32_t>(named.begin(), named.end()), expected);
}

TEST_F(WorkRecordsTest, AFailedLoadIsShownAndGivesFalse)
{
    // Has to exist before the load, so that the message of the failure goes to it and can be
    // counted.
    ScriptedPrompt prompt;
    CTasksPtr list = std::make_shared<CTasks>();
    EXPECT_FALSE(LoadTaskTree(state, list, dir.filePath(QStringLiteral("missing.npl"))));
    ASSERT_EQ(prompt.shown().size(), 1);
}

// The sub-project import reads an old Jet file as a plan file read does:
// through its converted copy, the file left as it was. This one holds no
// plan tables, so its copy holds no project record and it is no plan file.
TEST_F(WorkRecordsTest, AnOldJetFileIsCheckedThroughItsConvertedCopy)
{
    const QString jet = QStringLiteral(VARO_JET_SAMPLES "/nwind.mdb");
    if (!QFile::exists(jet))
        GTEST_SKIP() << "no Jet sample in " VARO_JET_SAMPLES;
    QFile original(jet);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept to be compared with the file after both loads. The handle is closed in between, so the
    // loads meet a file the test does not hold open.
    const QByteArray bytes = original.readAll();
    original.close();
    CTasksPtr list = std::make_shared<CTasks>();
    list->Add(std::make_shared<CTask>());
    for (int twice = 0; twice < 2; ++twice) { // the second conversion replaces the first copy
        // A new prompt for each round, so the list of texts holds the message of this load alone.
        ScriptedPrompt prompt;
        EXPECT_FALSE(LoadTaskTree(state, list, jet));
        EXPECT_EQ(prompt.texts(), QStringList {jet + QStringLiteral(" 不是进度计划文件：工程信息表没有记录")});
        // A refused load leaves the list empty: the work put in before the first round is gone.
        EXPECT_EQ(list->Count(), 0);
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes);
}

TEST_F(WorkRecordsTest, FieldValueOrDefaultGivesEachTypeItsEmptyValue)
{
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Text).toString(), QStringLiteral(""));
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Memo).toString(), QStringLiteral(""));
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Boolean).toBool(), false);
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Single).toInt(), 0);
    // Unlike the numbers, a null date does not become 0. The last line shows that a value that is
    // there passes through unchanged.
    EXPECT_GT(FieldValueOrDefault(QVariant(), DbType::Date).toDouble(), 45000);
    EXPECT_EQ(FieldValueOrDefault(QVariant(7), DbType::Long).toInt(), 7);
}

// The calculation's save writes exactly the rows of the works marked as
// changed, its own changes marked with them, and leaves the table as writing
// every work would. The drawing times follow the save: those it changes are
// marked for the next one.
TEST_F(WorkRecordsTest, TheCalculationWritesExactlyTheMarkedRows)
{
    state.Tasks->TakeWorks(*chainedPlan(3000));
    ScheduleCalc calculation(state.scheduleModel());
    // The first calculation writes all rows but may mark works again whose drawing times changed
    // after its save. The second saves those, so that the cases below start with full rows and no
    // marks.
    state.changes().markAll();
    ASSERT_TRUE(calculation.CalcKeyPath(true));
    ASSERT_EQ(rowCount(), state.Tasks->Count());
    ASSERT_TRUE(calculation.CalcKeyPath(true));
    ASSERT_TRUE(state.changes().empty());
    // Both are TEMP and belong to this connection. The trigger has to be, since one in the main
    // database could not write to a temporary table. It fires for each row updated, even when no
    // value changes, so it records writes and not differences.
    live().execute(QStringLiteral("CREATE TEMP TABLE written (ID INTEGER)"));
    live().execute(QStringLiteral("CREATE TEMP TRIGGER updated AFTER UPDATE ON 工作表 BEGIN "
                                  "INSERT INTO written VALUES (NEW.ID); END"));
    // The ids written, with those left marked for the next save.
    auto writtenIds = [this] {
        // Works marked after the save are written at the next one, so they count as this
        // calculation's changes. The set merges an id found both ways and sorts the ids. The table
        // is emptied for the next case.
        std::set<int32_t> ids(state.changes().ids().begin(), state.changes().ids().end());
        Recordset rows = live().openRecordset(QStringLiteral("SELECT ID FROM written"));
        while (rows.next())
            ids.insert(rows.value(0).toInt());
        live().execute(QStringLiteral("DELETE FROM written"));
        return QList<int32_t>(ids.begin(), ids.end());
    };
    // The works whose stored members differ between two snapshots, by id.
    using Snapshot = std::map<int32_t, decltype(storedMembers(CTask()))>;
    auto snapshot = [this] {
        Snapshot members;
        for (const CTaskPtr &work : *state.Tasks)
            members.emplace(work->Id, storedMembers(*work));
        return members;
    };
    // Both snapshots must hold the same works, as at() throws for an id missing before. The map
    // yields the ids ascending, as writtenIds does.
    auto differing = [](const Snapshot &before, const Snapshot &after) {
        QList<int32_t> ids;
        for (const auto &[id, members] : after) {
            if (before.at(id) != members)
                ids << id;
        }
        return ids;
    };
    const CTaskPtr edited = state.Tasks->Item(1500);
    // The cases run in this order on the same state. A changed duration may leave marks for the
    // next save, which the case marking all works takes in; a case expecting no writes could not
    // follow it directly.
    const struct
    {
        const char *what;
        std::function<void()> change;
        std::function<QList<int32_t>(const Snapshot &, const Snapshot &)> expected;
    } cases[] = {
        {"nothing marked", [] {}, [](const Snapshot &, const Snapshot &) { return QList<int32_t>(); }},
        {"one duration changed",
         [&] {
             edited->PlanTime += 7;
             state.changes().mark(edited->Id);
         },
         [&](const Snapshot &before, const Snapshot &after) {
             // The earlier snapshot is taken before the edit, so the new duration counts as a
             // difference too. The edited work is added if missing, because its mark alone gets it
             // written, and the sort restores the order that appending may break.
             QList<int32_t> ids = differing(before, after);
             if (!ids.contains(edited->Id))
                 ids << edited->Id;
             std::sort(ids.begin(), ids.end());
             return ids;
         }},
        {"all marked", [&] { state.changes().markAll(); },
         [&](const Snapshot &, const Snapshot &after) {
             QList<int32_t> ids;
             for (const auto &[id, members] : after)
                 ids << id;
             return ids;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Snapshot before = snapshot();
        c.change();
        ASSERT_TRUE(calculation.CalcKeyPath(true));
        EXPECT_EQ(writtenIds(), c.expected(before, snapshot()));
    }
    // Nothing was left unwritten: writing every work changes no row.
    live().execute(QStringLiteral("DROP TRIGGER updated"));
    // Saves the marks the last case may have left, so the copy taken next is up to date.
    ASSERT_TRUE(calculation.CalcKeyPath(true));
    live().execute(QStringLiteral("CREATE TEMP TABLE held AS SELECT * FROM 工作表"));
    SaveTaskRecords(state.worksCursor(), *state.Tasks);
    // EXCEPT gives the rows of the table that are not in the copy, comparing whole rows and taking
    // NULLs as equal. A count of 0 means that writing all works altered and added nothing.
    Recordset same = live().openRecordset(
        QStringLiteral("SELECT count(*) FROM (SELECT * FROM 工作表 EXCEPT SELECT * FROM held)"));
    ASSERT_TRUE(same.next());
    EXPECT_EQ(same.value(0).toInt(), 0);
}

// A large table loads back whole, and inside a transaction with the rows not
// yet committed.
TEST_F(WorkRecordsTest, ALargePlanLoadsBackWholeAlsoInsideATransaction)
{
    const CTasksPtr plan = generatedPlan(17000);
    SaveTaskRecords(state.worksCursor(), *plan);
    const CTasksPtr loaded = loadLive();
    ASSERT_EQ(loaded->Count(), plan->Count());
    for (const CTaskPtr &work : *plan)
        ASSERT_EQ(storedMembers(*loaded->Item(QString::number(work->Id))), storedMembers(*work)) << work->Id;

    Transaction transaction(live());
    // Another connection would not see this change before a commit, so reading the new name shows
    // that the rows came through the connection that holds the transaction.
    live().execute(QStringLiteral("UPDATE 工作表 SET Name = 'uncommitted'"));
    // This is also the state's own list, so it is emptied before the next load. The id looked up
    // afterwards is therefore taken from the plan, whose last work stands at position Count().
    loaded->Destroy();
    EXPECT_EQ(loadLive()->Item(QString::number(plan->Item(plan->Count())->Id))->Name, QStringLiteral("uncommitted"));
}

// The benchmarks read generated plans: one the calculation refused would
// time the plain write of a refused plan instead of the calculation's save.
TEST_F(WorkRecordsTest, AGeneratedPlanCalculates)
{
    state.Tasks->TakeWorks(*generatedPlan(2000));
    EXPECT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(false));
}

// The calculation saves all marked works or none: a failed save leaves the
// table and the marks as they were.
TEST_F(WorkRecordsTest, AFailedSaveLeavesTheTableAndTheMarksAsTheyWere)
{
    const CTasksPtr plan = threeLevelPlan();
    for (const CTaskPtr &work : *plan)
        work->forceType = 0;
    // The sink is made from the state and the calculation works on the model, so both are given
    // the same list.
    state.Tasks = plan;
    ScheduleModel model {plan, state.Project, std::make_shared<CCalendar>(), std::make_shared<WorksTableSink>(state)};
    model.Changes->markAll();
    ASSERT_TRUE(ScheduleCalc(model).CalcKeyPath(true));
    EXPECT_EQ(rowCount(), 5);
    // The second writes the drawing times the first changed after its save.
    ASSERT_TRUE(ScheduleCalc(model).CalcKeyPath(true));
    ASSERT_TRUE(model.Changes->empty());

    // Marks the rows: a name other than this one later shows that a save has written the row.
    live().execute(QStringLiteral("UPDATE 工作表 SET Name = 'before'"));
    // RAISE(ABORT) undoes the refused statement alone. If row 20 was written before row 40 is
    // refused, it goes back only when the save as a whole is rolled back.
    live().execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 工作表 WHEN NEW.ID = 40 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    model.Changes->mark(20);
    model.Changes->mark(40);
    EXPECT_THROW(ScheduleCalc(model).CalcKeyPath(true), DbError);
    // One distinct name, and no second, means that no row kept anything of the failed save.
    Recordset names = live().openRecordset(QStringLiteral("SELECT DISTINCT Name FROM 工作表"));
    ASSERT_TRUE(names.next());
    EXPECT_EQ(names.value(0).toString(), QStringLiteral("before"));
    EXPECT_FALSE(names.next());
    // The marks are neither cleared nor widened to all works, so the next calculation can save the
    // same two.
    EXPECT_FALSE(model.Changes->all());
    EXPECT_EQ(model.Changes->ids(), (WorkChanges::Ids {20, 40}));

    live().execute(QStringLiteral("DROP TRIGGER refuse"));
    // Nothing is marked anew: the marks left by the failure are enough for the retry to write 20
    // and 40, and no other row loses the name set above.
    ASSERT_TRUE(ScheduleCalc(model).CalcKeyPath(true));
    EXPECT_TRUE(model.Changes->empty());
    Recordset renamed = live().openRecordset(QStringLiteral("SELECT ID FROM 工作表 WHERE Name <> 'before' ORDER BY ID"));
    QList<int32_t> ids;
    while (renamed.next())
        ids << renamed.value(0).toInt();
    EXPECT_EQ(ids, QList<int32_t>({20, 40}));
}

} // namespace
} // namespace varo
