/*
 * Exercises the commands that add, renumber, delete, copy and paste works, and checks the plan in
 * memory together with its database table. A test usually calls rebuild to get a small plan with
 * known codes, sets the current work or the selection, runs a command and compares the result
 * through codes() or picture(). Commands read the current work from the shared state, so it has to
 * be set before the call. Dialog and message answers are scripted the same way.
 */
#include "editplan.h"
#include "db/database.h"
#include "db/recordset.h"
#include "device/printset.h"
#include "hdtedit/workcommands.h"
#include "model/cnodes.h"
#include "store/workrecords.h"
#include "worktree.h"

namespace varo {
namespace {

class RecordingWorkHost
{
public:
    int32_t row = 0;
    int shows = 0;
    int refreshes = 0;
    void RefreshGridAndChart() { ++refreshes; }
    WorkCommands::Host host()
    {
        // The row is read and written through this object, so the commands see a position that
        // lasts between calls.
        return {[this] { return row; }, [this](int32_t r) { row = r; }, [this] { ++shows; },
                [] { return int16_t(0); }};
    }
};

class WorkCommandsTest : public EditPlan
{
protected:
    WorkCommandsTest() { followReports(state, workHost); }

    //! A new plan from {id, parent id} pairs, coded by position and saved.
    void rebuild(const std::vector<std::pair<int32_t, int32_t>> &works)
    {
        // List and table are emptied together; rows left from the fixture's plan would make
        // codes() report a difference.
        state.Tasks->Destroy();
        state.liveDatabase().execute(u"DELETE FROM 工作表"_qs);
        for (auto [id, parentId] : works) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            work->Name = u"Work %1"_qs.arg(id);
            work->PlanTime = 1;
            work->drawNum = 1;
            fileCodedWork(*state.Tasks, work, parentId);
        }
        // An empty plan is left uncalculated.
        if (state.Tasks->Count() > 0)
            calculate();
    }
    //! "id code" of every work, in memory and in the table, in code order.
    QStringList codes()
    {
        QStringList memory;
        for (const CTaskPtr &w : *state.Tasks)
            memory << u"%1 %2"_qs.arg(w->Id).arg(w->WBS);
        // The lines are sorted as text that begins with the id, so work 10 stands between 1 and 2
        // in the expected strings. Sorting both lists also makes the comparison independent of the
        // order in which the table returns its rows.
        memory.sort();
        QStringList table;
        Recordset rows = state.liveDatabase().openRecordset(u"SELECT ID, WBS FROM 工作表"_qs);
        while (rows.next())
            table << u"%1 %2"_qs.arg(rows.value(0).toInt()).arg(rows.value(1).toString());
        table.sort();
        EXPECT_EQ(memory, table);
        return memory;
    }

    RecordingWorkHost workHost;
    WorkCommands commands{state, state, state.printSet, workHost.host(), dialogs};
};

TEST_F(WorkCommandsTest, AWorkAddedToAnEmptyPlanIsCodedFirst)
{
    rebuild({});
    state.CurrentTask = nullptr;
    state.Project->taskMaxID = 7;
    EXPECT_TRUE(commands.WTAdd(false, false));
    EXPECT_EQ(codes(), QStringList{u"10 001"_qs});
    // The test never sets this name; it comes from the scripted dialog, so the work went through
    // it.
    EXPECT_EQ(state.Tasks->Item(1)->Name, u"Edited"_qs);
}

TEST_F(WorkCommandsTest, ACancelledAddLeavesThePlanAndTheIdCounter)
{
    rebuild({{1, 0}, {2, 0}, {3, 2}});
    const QStringList before = picture();
    state.Project->taskMaxID = 33;
    dialogs.confirm = false;
    // The three ways to add: after the current work, as its subwork, and before it. The subwork
    // case uses work 1, which has no subworks; otherwise the command would be refused before it
    // could be cancelled.
    for (auto [child, insert] : {std::pair{false, false}, {true, false}, {false, true}}) {
        state.CurrentTask = at(child ? 1 : 3);
        EXPECT_FALSE(commands.WTAdd(child, insert));
        EXPECT_EQ(state.Project->taskMaxID, 33);
        // The command must hand back the current work it found, not leave the discarded one there.
        EXPECT_EQ(state.CurrentTask, at(child ? 1 : 3));
    }
    EXPECT_EQ(at(2)->childTasks->Count(), 1);
    EXPECT_EQ(picture(), before);
}

TEST_F(WorkCommandsTest, NewWorksShiftTheirLaterSiblingsWithTheirSubtrees)
{
    // The plan starts as 1 = 001, 2 = 002, 3 = 003, 4 = 003.001, 5 = 004. Adding after 2 gives the
    // new work 003 and moves 3 to 004, its subwork 4 to 004.001 and 5 to 005. Inserting before 4
    // shifts only 4, to 003.002, and a subwork of 1 shifts nothing.
    const struct
    {
        int32_t current;
        bool child, insert;
        const char *expected;
    } cases[] = {
        {2, false, false, "1 001|10 003|2 002|3 004|4 004.001|5 005"},
        {4, false, true, "1 001|10 003.001|2 002|3 003|4 003.002|5 004"},
        {1, true, false, "1 001|10 001.001|2 002|3 003|4 003.001|5 004"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Built anew for each case, since the codes already shifted would spoil the next one.
        rebuild({{1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 0}});
        state.CurrentTask = at(c.current);
        EXPECT_TRUE(commands.WTAdd(c.child, c.insert));
        EXPECT_EQ(codes().join(u'|'), QString::fromUtf8(c.expected));
    }
}

TEST_F(WorkCommandsTest, ASubworkUnderAWorkWithSubworksIsRefused)
{
    rebuild({{1, 0}, {2, 1}});
    const QStringList before = picture();
    state.CurrentTask = at(1);
    EXPECT_FALSE(commands.WTAdd(true, false));
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(picture(), before);
}

TEST_F(WorkCommandsTest, AddTaskFilesIntoThePlansOwnList)
{
    rebuild({{1, 0}, {2, 0}});
    const CTasksPtr list = state.Tasks;
    const CTaskPtr first = WorkCommands::NewTask(0, u"A"_qs, 2);
    // Without a work to insert before, the new one goes to the end. The result is false although
    // the work is filed, as its code further down shows.
    EXPECT_FALSE(commands.AddTask(nullptr, first));
    const CTaskPtr before2 = WorkCommands::NewTask(0, u"B"_qs, 2);
    commands.AddTask(at(2), before2);
    // The plan and the view must go on sharing one list object; a replaced list would leave the
    // view with the old works.
    EXPECT_EQ(state.Tasks, list);
    EXPECT_EQ(view().mTasks, list);
    EXPECT_EQ(before2->WBS, u"002"_qs);
    EXPECT_EQ(at(2)->WBS, u"003"_qs);
    // It was 003 at the end and moved on when the second work took 002.
    EXPECT_EQ(first->WBS, u"004"_qs);
    EXPECT_EQ(list->positionOf(before2->Id) + 1, list->positionOf(2));
    EXPECT_EQ(list->positionOf(2) + 1, list->positionOf(first->Id));
    EXPECT_EQ(commands.getTaskFromWBS(u"002"_qs), before2);
    EXPECT_EQ(commands.getTaskFromID(2), at(2));
    EXPECT_EQ(commands.getTaskFromWBS(u"009"_qs), nullptr);
}

TEST_F(WorkCommandsTest, RenumberingIdsRewritesRelationsTheTableAndTheNodeStreams)
{
    rebuild({{10, 0}, {20, 0}, {30, 0}});
    // A relation is written on both works, in join of the later and join1 of the earlier one, so
    // renumbering has to rewrite both sides. The type and lag after the id, as in 20SS2, must
    // survive.
    at(20)->join = u"10;"_qs;
    at(10)->join1 = u"20;"_qs;
    at(30)->join = u"20SS2;"_qs;
    at(20)->join1 = u"30SS2;"_qs;
    at(20)->Ns = 1;
    at(20)->Ne = 2;
    for (QString key : {u"1"_qs, u"2"_qs})
        state.dNodes->Add(0, 0, key);
    calculate();
    commands.redrawTaskID();
    EXPECT_EQ(codes().join(u'|'), u"1 001|2 002|3 003"_qs);
    EXPECT_EQ(at(2)->join, u"1;"_qs);
    EXPECT_EQ(at(3)->join, u"2SS2;"_qs);
    EXPECT_EQ(state.Project->taskMaxID, 3);
    // Node 1 is where the former work 20 starts, so its stream has to name the new id 2.
    EXPECT_EQ(state.dNodes->Item(u"1"_qs)->outWkSteam, u"2,"_qs);
    EXPECT_EQ(workHost.refreshes, 1);
}

TEST_F(WorkCommandsTest, DeletingRecalculatesAndMarksTheNetworkForRegeneration)
{
    view().SelTasks->Add(at(10));
    state.CurrentTask = at(10);
    prompt.answerNext(Prompt::AnswerYes);
    // Cleared first, so that the check below sees the mark set by this deletion.
    state.Project->DwltChange = false;
    commands.DelTask();
    EXPECT_EQ(at(10), nullptr);
    // With 10 gone, work 20 is drawn from the very start of the plan.
    EXPECT_EQ(at(20)->drwES, 0);
    EXPECT_TRUE(state.Project->DwltChange);
    EXPECT_EQ(storedRow(10), QString());
    EXPECT_EQ(workHost.shows, 1);
}

// Attaching to a shared model replaces the page model after the commands were built:
// they act on the selection of the one the control holds now.
TEST_F(WorkCommandsTest, DeletingTakesTheSelectionOfThePageModelTheControlHoldsNow)
{
    const PrintSetPtr built = state.printSet;
    // The old page model selects 20 and the new one 10, so the work that disappears tells which
    // selection was used. Holding the old one here also lets the end of the test check that its
    // selection is untouched.
    built->mHDT->SelTasks->Add(at(20));
    state.printSet = std::make_shared<PrintSet>();
    state.printSet->mHDT = std::make_shared<CHDT>();
    state.printSet->mHDT->SelTasks = std::make_shared<CTasks>();
    state.printSet->mHDT->SelTasks->Add(at(10));
    state.CurrentTask = at(10);
    prompt.answerNext(Prompt::AnswerYes);
    commands.DelTask();
    EXPECT_EQ(at(10), nullptr);
    EXPECT_NE(at(20), nullptr);
    EXPECT_EQ(state.printSet->mHDT->SelTasks->Count(), 0);
    EXPECT_EQ(built->mHDT->SelTasks->Count(), 1);
}

TEST_F(WorkCommandsTest, PastingTwiceLeavesTheFirstPasteAsItWas)
{
    rebuild({{1, 0}, {2, 0}, {3, 0}});
    at(2)->join = u"1;"_qs;
    at(1)->join1 = u"2;"_qs;
    calculate();
    view().SelTasks->Add(at(1));
    view().SelTasks->Add(at(2));
    state.CurrentTask = at(1);
    // Command 7 copies and 8 pastes: three works become five and then seven.
    commands.TaskClipboardCommand(7);
    state.CurrentTask = nullptr;
    commands.TaskClipboardCommand(8);
    ASSERT_EQ(state.Tasks->Count(), 5);
    const QStringList first = picture();
    // Cleared again so that both pastes start from the same situation, with no current work.
    state.CurrentTask = nullptr;
    commands.TaskClipboardCommand(8);
    ASSERT_EQ(state.Tasks->Count(), 7);
    const QStringList second = picture();
    // The second picture holds two works more, so each earlier line is looked up instead of
    // comparing the whole lists. A paste that reused ids or changed relations of the first one
    // would lose a line.
    for (const QString &line : first)
        EXPECT_TRUE(second.contains(line)) << line.toStdString();
}

TEST_F(WorkCommandsTest, TheWorkDialogOpensForAnEditableCurrentWorkOnly)
{
    state.CurrentTask = at(50);
    EXPECT_FALSE(commands.ShowWorkInfoDialog());
    state.CurrentTask = nullptr;
    EXPECT_FALSE(commands.ShowWorkInfoDialog());
    state.CurrentTask = at(10);
    EXPECT_TRUE(commands.ShowWorkInfoDialog());
    // A single entry shows that neither refused call opened the dialog.
    EXPECT_EQ(dialogs.opened, QStringList{u"work 10"_qs});
}

} // namespace
} // namespace varo
