#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/tablecursor.h"
#include "schedule/schedulecalc.h"
#include "scriptedprompt.h"
#include "store/controlstate.h"
#include "store/planschema.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "store/workstablesink.h"
#include "generatedplan.h"
#include "storeplan.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class WorkRecordsTest : public ::testing::Test
{
protected:
    WorkRecordsTest() { CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 13), QTime(9, 18, 39))); }

    Database &live() { return state.liveDatabase(); }

    void saveAll(TableCursor &works, const CTasks &plan)
    {
        for (const CTaskPtr &work : plan)
            SaveTaskRecord(works, *work);
    }

    void insertRow(int id, const QString &wbs, int level = 1, float planTime = 1)
    {
        live().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (?, ?, ?, ?)"),
                       {id, wbs, level, planTime});
    }

    CTasksPtr loadLive()
    {
        CTasksPtr list;
        EXPECT_TRUE(LoadTaskTree(state, list));
        return list;
    }

    static QList<int32_t> idsOf(const CTasks &list)
    {
        QList<int32_t> ids;
        for (const CTaskPtr &work : list)
            ids << work->Id;
        return ids;
    }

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

    QTemporaryDir dir;
    ControlState state;
};

// Works written and loaded back must come back member for member, with the
// same tree, whether the tree is read from the live database or from a file.
TEST_F(WorkRecordsTest, AThreeLevelPlanComesBackMemberForMemberFromTheLiveDatabaseAndFromAFile)
{
    const CTasksPtr plan = threeLevelPlan();
    saveAll(state.worksCursor(), *plan);
    const QString file = dir.filePath(QStringLiteral("plan.npl"));
    {
        CreateProjectDatabase(file);
        Database db = Database::open(file);
        TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        saveAll(works, *plan);
    }

    CTasksPtr fromFile = std::make_shared<CTasks>();
    ASSERT_TRUE(LoadTaskTree(state, fromFile, file));
    const CTasksPtr fromLive = loadLive();
    EXPECT_EQ(fromLive, state.Tasks);
    for (const CTasksPtr &loaded : {fromLive, fromFile}) {
        ASSERT_EQ(idsOf(*loaded), QList<int32_t>({10, 20, 30, 40, 50}));
        for (const CTaskPtr &work : *plan)
            EXPECT_EQ(storedMembers(*loaded->Item(QString::number(work->Id))), storedMembers(*work)) << work->Id;
        const CTaskPtr top = loaded->Item(QStringLiteral("10"));
        EXPECT_EQ(idsOf(*top->childTasks), QList<int32_t>({20, 40}));
        EXPECT_EQ(top->NextTask(), loaded->Item(QStringLiteral("50")));
        EXPECT_EQ(loaded->Item(QStringLiteral("40"))->PreviousTask(), loaded->Item(QStringLiteral("20")));
        EXPECT_EQ(loaded->Item(QStringLiteral("30"))->Parent(), loaded->Item(QStringLiteral("20")));
        EXPECT_FALSE(loaded->Item(QStringLiteral("30"))->PreviousTask());
    }
}

TEST_F(WorkRecordsTest, SavingAgainEditsTheRowOfTheIdAndAddsNone)
{
    const CTasksPtr plan = threeLevelPlan();
    saveAll(state.worksCursor(), *plan);
    plan->Item(QStringLiteral("30"))->Name = QStringLiteral("  renamed  ");
    saveAll(state.worksCursor(), *plan);
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(loadLive()->Item(QStringLiteral("30"))->Name, QStringLiteral("renamed"));
}

TEST_F(WorkRecordsTest, TextsAreCutAsTheWorksTableKeepsThem)
{
    CTask work;
    work.Id = 1;
    work.WBS = QStringLiteral("001");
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
        if (parent)
            parent->childTasks->Add(work);
        plan.Add(work);
        parent = work;
        code += QStringLiteral(".001");
    }
    saveAll(state.worksCursor(), plan);
    const CTaskPtr deepest = loadLive()->Item(QStringLiteral("13"));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->WBS.size(), 51);
    EXPECT_EQ(deepest->BLevel, 13);
}

// Children are found by their code alone, cut and uncoded rows never load.
TEST_F(WorkRecordsTest, RowsAreChosenByCodeAndCutRowsAreSkipped)
{
    insertRow(1, QStringLiteral("001"));
    insertRow(2, QStringLiteral("001.002"), 1);
    insertRow(3, QStringLiteral("001.0023"), 2);
    insertRow(4, QStringLiteral("001.002.003"), 1);
    insertRow(5, QStringLiteral("cut"), 1);
    insertRow(6, QStringLiteral("cut.001"), 2);
    insertRow(7, QStringLiteral(""), 1);
    insertRow(8, QStringLiteral("0%1"), 2);
    insertRow(9, QStringLiteral("0%1.001"), 2);

    const CTasksPtr loaded = loadLive();
    EXPECT_EQ(idsOf(*loaded), QList<int32_t>({8, 9, 1, 2, 4}));
    EXPECT_EQ(idsOf(*loaded->Item(QStringLiteral("1"))->childTasks), QList<int32_t>({2}));
    EXPECT_EQ(loaded->Item(QStringLiteral("4"))->BLevel, 3);
    EXPECT_EQ(loaded->Item(QStringLiteral("1"))->childNum, 1);
    EXPECT_EQ(rowCount(), 9);
}

TEST_F(WorkRecordsTest, AFileGivesItsTopLevelByTheStoredLevel)
{
    const QString file = dir.filePath(QStringLiteral("plan.npl"));
    CreateProjectDatabase(file);
    {
        Database db = Database::open(file);
        for (const auto &[id, wbs, level] : {std::tuple(1, "001", 1), std::tuple(2, "002", 2), std::tuple(3, "cut", 1)})
            db.execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, PlanTime) VALUES (?, ?, ?, 1)"),
                       {id, QString::fromLatin1(wbs), level});
    }
    CTasksPtr list = std::make_shared<CTasks>();
    list->Add(std::make_shared<CTask>());
    ASSERT_TRUE(LoadTaskTree(state, list, file));
    EXPECT_EQ(idsOf(*list), QList<int32_t>({1}));
}

TEST_F(WorkRecordsTest, NullsLoadAsDefaultsAndAWorkWithoutDurationAsAMilestone)
{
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
    insertRow(5, QStringLiteral("001.002"), 2);
    const WorkRows rows = WorkRows::read(live(), WorkRows::Levels::Stored, WorkRows::Ids::Negated);
    CTasks list;
    const CTaskPtr top = LoadTaskRecord(nullptr, list, rows, rows.topRows().front(), nullptr);
    EXPECT_EQ(top->Id, 1002);
    EXPECT_EQ(idsOf(*top->childTasks), QList<int32_t>({1003}));
}

TEST_F(WorkRecordsTest, AFailedLoadIsShownAndGivesFalse)
{
    ScriptedPrompt prompt;
    CTasksPtr list = std::make_shared<CTasks>();
    EXPECT_FALSE(LoadTaskTree(state, list, dir.filePath(QStringLiteral("missing.npl"))));
    ASSERT_EQ(prompt.shown().size(), 1);
}

TEST_F(WorkRecordsTest, FieldValueOrDefaultGivesEachTypeItsEmptyValue)
{
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Text).toString(), QStringLiteral(""));
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Memo).toString(), QStringLiteral(""));
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Boolean).toBool(), false);
    EXPECT_EQ(FieldValueOrDefault(QVariant(), DbType::Single).toInt(), 0);
    EXPECT_GT(FieldValueOrDefault(QVariant(), DbType::Date).toDouble(), 45000);
    EXPECT_EQ(FieldValueOrDefault(QVariant(7), DbType::Long).toInt(), 7);
}

// A save of many works makes their rows' images on several threads: it must
// write exactly the rows that changed, and leave the table as writing each
// work by itself would.
TEST_F(WorkRecordsTest, SavingManyWorksWritesWhatSavingEachWouldAndOnlyTheChangedRows)
{
    const CTasksPtr plan = generatedPlan(12000);
    SaveTaskRecords(state.worksCursor(), *plan);
    int changed = 0;
    for (const CTaskPtr &work : *plan) {
        if (work->Id % 970 == 0) {
            work->Name += u'*';
            ++changed;
        }
    }
    const int before = totalChanges();
    SaveTaskRecords(state.worksCursor(), *plan);
    EXPECT_EQ(totalChanges() - before, changed);

    const QString file = dir.filePath(QStringLiteral("each.npl"));
    CreateProjectDatabase(file);
    {
        Database db = Database::open(file);
        Transaction transaction(db);
        TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        saveAll(works, *plan);
        transaction.commit();
    }
    live().execute(QStringLiteral("ATTACH DATABASE ? AS each"), {file});
    Recordset differing = live().openRecordset(QStringLiteral(
        "SELECT count(*) FROM (SELECT * FROM main.工作表 EXCEPT SELECT * FROM each.工作表)"));
    ASSERT_TRUE(differing.next());
    EXPECT_EQ(differing.value(0).toInt(), 0);
    EXPECT_EQ(rowCount(), plan->Count());
}

// A row found holding its work before the writes begin is written all the
// same when an earlier write changed it: a work of the same id listed
// before it, or a trigger.
TEST_F(WorkRecordsTest, SavingManyWorksWritesARowAnEarlierWriteChanged)
{
    auto work = [](int32_t id, const QString &name) {
        auto made = std::make_shared<CTask>();
        made->Id = id;
        made->WBS = QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
        made->BLevel = 1;
        made->Name = name;
        return made;
    };
    auto names = [this] {
        Recordset rows = live().openRecordset(QStringLiteral("SELECT ID, Name FROM 工作表 ORDER BY ID"));
        QStringList out;
        while (rows.next())
            out << rows.value(0).toString() + u'=' + rows.value(1).toString();
        return out;
    };
    CTasks plan;
    plan.Add(work(1, QStringLiteral("a")));
    plan.Add(work(2, QStringLiteral("b")));
    SaveTaskRecords(state.worksCursor(), plan);

    QString again = QStringLiteral("again");
    plan.Item(1)->Name = QStringLiteral("c");
    plan.Add(work(1, QStringLiteral("a")), again);
    SaveTaskRecords(state.worksCursor(), plan);
    EXPECT_EQ(names(), QStringList({QStringLiteral("1=a"), QStringLiteral("2=b")}));

    plan.Remove(again);
    live().execute(QStringLiteral("CREATE TRIGGER touch AFTER UPDATE OF Name ON 工作表 WHEN NEW.Name = 'c' BEGIN "
                                  "UPDATE 工作表 SET Name = 'touched' WHERE ID = 2; END"));
    plan.Item(1)->Name = QStringLiteral("a");
    SaveTaskRecords(state.worksCursor(), plan);
    plan.Item(1)->Name = QStringLiteral("c");
    SaveTaskRecords(state.worksCursor(), plan);
    EXPECT_EQ(names(), QStringList({QStringLiteral("1=c"), QStringLiteral("2=b")}));
}

// A large table is read in parts on several connections at once (first,
// middle and last parts), but inside a transaction on one alone, which
// sees the rows not yet committed.
TEST_F(WorkRecordsTest, ALargePlanLoadsBackWholeAlsoInsideATransaction)
{
    const CTasksPtr plan = generatedPlan(17000);
    SaveTaskRecords(state.worksCursor(), *plan);
    const CTasksPtr loaded = loadLive();
    ASSERT_EQ(loaded->Count(), plan->Count());
    for (const CTaskPtr &work : *plan)
        ASSERT_EQ(storedMembers(*loaded->Item(QString::number(work->Id))), storedMembers(*work)) << work->Id;

    Transaction transaction(live());
    live().execute(QStringLiteral("UPDATE 工作表 SET Name = 'uncommitted'"));
    loaded->Destroy();
    EXPECT_EQ(loadLive()->Item(QString::number(plan->Item(plan->Count())->Id))->Name, QStringLiteral("uncommitted"));
}

// The calculation saves all works or none.
TEST_F(WorkRecordsTest, TheCalculationWritesEveryWorkAndAFailedWriteLeavesTheTableAsItWas)
{
    const CTasksPtr plan = threeLevelPlan();
    for (const CTaskPtr &work : *plan)
        work->forceType = 0;
    state.Tasks = plan;
    ScheduleModel model {plan, state.Project, std::make_shared<CCalendar>(), std::make_shared<WorksTableSink>(state)};
    ASSERT_TRUE(ScheduleCalc(model).CalcKeyPath(true));
    EXPECT_EQ(rowCount(), 5);

    live().execute(QStringLiteral("UPDATE 工作表 SET Name = 'before'"));
    live().execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 工作表 WHEN NEW.ID = 40 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(ScheduleCalc(model).CalcKeyPath(true), DbError);
    Recordset names = live().openRecordset(QStringLiteral("SELECT DISTINCT Name FROM 工作表"));
    ASSERT_TRUE(names.next());
    EXPECT_EQ(names.value(0).toString(), QStringLiteral("before"));
    EXPECT_FALSE(names.next());
}

} // namespace
} // namespace varo
