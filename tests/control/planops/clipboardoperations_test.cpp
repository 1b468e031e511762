/*
 * Runs deletion, cut, copy and paste on a small plan that lives both as a tree of works in memory
 * and as rows in the works table. A test selects works, scripts the answer a question will get and
 * then calls CutCopyDelTasks or TaskClipboardCommand, where 6 cuts, 7 copies and 8 pastes;
 * selection and answer must be in place first, because the question comes up inside the call. The
 * outcome is compared as text lines, outline() for the tree and rows() for the table. SQL triggers
 * provoke failing writes, after which the earlier state is expected back.
 */
#include "planopsexpect.h"
#include "opsplan.h"

#include "planops/clipboardcommand.h"
#include "planops/clipboardoperations.h"
#include "db/database.h"
#include "db/tablecursor.h"
#include "scriptedprompt.h"
#include "store/workrecords.h"

#include <functional>
#include <optional>
#include <vector>

namespace varo {
namespace {

const QString Question = QStringLiteral("真要删除(剪切)当前所选中的工作及其子工作吗？");

/*
 * 10 001 | 20 002 (30 002.001, 40 002.002 (50 002.002.001)) | 60 003 | 70 004,
 * with the relations 10 -> 30, 30 -> 40 and 50 -> 60, stored in the table.
 */
class ClipboardTest : public OpsPlan
{
protected:
    ClipboardTest()
    {
        // Each pair is a work and its parent, 0 standing for the top level, and each parent is
        // listed ahead of its children.
        build({{10, 0}, {20, 0}, {30, 20}, {40, 20}, {50, 40}, {60, 0}, {70, 0}});
        link(10, 30);
        link(30, 40);
        link(50, 60);
        save();
    }

    //! Every work's relation lists, in list order, as "id join|join1".
    QStringList relations() const
    {
        // join names the works before and join1 the works after, so 10 -> 30 and 30 -> 40 give
        // work 30 the line "30 10;|40;".
        QStringList out;
        for (const CTaskPtr &work : *state.Tasks)
            out << QStringLiteral("%1 %2|%3").arg(work->Id).arg(work->join, work->join1);
        return out;
    }

    // Empty when there is no clipboard. Sele tells the origins apart: the tests expect 2 after a
    // cut, and 3 after a copy or once cut works have been pasted.
    QStringList clipboard() const
    {
        QStringList out;
        if (state.ClipboardTasks) {
            for (const CTaskPtr &work : *state.ClipboardTasks)
                out << QStringLiteral("%1 %2 sele %3").arg(work->Id).arg(work->WBS).arg(work->Sele);
        }
        return out;
    }

    // Hangs a work behind 70, which must still be in the plan, and writes its row at once so that
    // tree and table agree. Nothing is renumbered here, so the caller has to pass the next free
    // code.
    void addTopLevelWork(int32_t id, const QString &code)
    {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->WBS = code;
        work->BLevel = 1;
        work->PlanTime = 1;
        const CTaskPtr last = at(70);
        last->setNextTask(work);
        work->setPreviousTask(last);
        state.Tasks->Add(work);
        SaveTaskRecord(state.worksCursor(), *work);
    }
};

const std::vector<const char *> Outline {"10 001 1", "20 002 1", "30 002.001 2", "40 002.002 2", "50 002.002.001 3", "60 003 1", "70 004 1"};
const std::vector<const char *> Relations {"10 |30;", "20 |", "30 10;|40;", "40 30;|", "50 |60;", "60 50;|", "70 |"};

struct DeleteCase
{
    const char *name;
    std::vector<int32_t> selected;
    int32_t current;
    // Sets Flow to 2 on the current work before the deletion, which is then expected to ask
    // nothing.
    bool flowSubwork;
    std::optional<Prompt::Answer> answer; // none: no question is asked
    std::vector<const char *> outline;
    std::vector<const char *> relations;
    const char *summary20; // kind and childNum of work 20, empty when it is gone
};

class DeleteTest : public ClipboardTest, public ::testing::WithParamInterface<DeleteCase>
{
};

// Tree, table and relation lists are each checked against the case, so a renumbering that reaches
// only one of them fails.
TEST_P(DeleteTest, TakesTheSubtreesOutOfPlanTableAndRelations)
{
    const DeleteCase &c = GetParam();
    select(c.selected, c.current);
    at(c.current)->Flow = c.flowSubwork ? 2 : 0;
    // Taken after Flow is set, since that change is the test's own and must not count against a
    // declined deletion.
    const QStringList before = picture();
    ScriptedPrompt prompt;
    if (c.answer)
        prompt.answerNext(*c.answer);

    CutCopyDelTasks(state, state, state.printSet, DeleteWorks);

    // An empty optional is unequal to AnswerNo, so the case without a question counts as carried
    // out.
    const bool declined = c.answer == Prompt::AnswerNo;
    if (c.answer) {
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, Question);
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Question);
        EXPECT_EQ(prompt.shown()[0].buttons, Prompt::YesNo);
        EXPECT_EQ(prompt.shown()[0].defaultButton, Prompt::SecondButton) << "Enter keeps the works";
        EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("提示"));
    }
    EXPECT_TRUE(prompt.texts().size() == (c.answer ? 1 : 0));
    EXPECT_EQ(outline(), lines(c.outline));
    EXPECT_EQ(rows(), lines(c.outline));
    EXPECT_EQ(relations(), lines(c.relations));
    EXPECT_EQ(state.OperationDone, !declined);
    // A work that is gone gives a null string, which compares equal to the empty text of its case.
    const CTaskPtr summary = state.Tasks->Item(QStringLiteral("20"));
    EXPECT_EQ(summary ? QStringLiteral("%1 %2").arg(int(summary->kind)).arg(summary->childNum) : QString(), QString::fromUtf8(c.summary20));
    if (declined)
        EXPECT_EQ(picture(), before);
    else
        EXPECT_FALSE(state.CurrentTask);
}

// Deleting 20 takes 30, 40 and 50 along, so 10 loses "30;", 60 loses "50;" and 60 moves from 003
// to 002. Deleting only 30 moves 40 from 002.002 to 002.001 and its child 50 to 002.001.001, while
// 50 -> 60 stays, since both its ends do. Without 30 and 40, work 20 has no child left and goes
// from kind 5 to kind 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTest,
    ::testing::Values(
        DeleteCase {"ATopLevelSummary", {20}, 20, false, Prompt::AnswerYes, {"10 001 1", "60 002 1", "70 003 1"},
                    {"10 |", "60 |", "70 |"}, ""},
        DeleteCase {"Declined", {20}, 20, false, Prompt::AnswerNo, Outline, Relations, "5 2"},
        DeleteCase {"OneOfTwoChildrenTheRestRenumbered", {30}, 30, false, Prompt::AnswerYes,
                    {"10 001 1", "20 002 1", "40 002.001 2", "50 002.001.001 3", "60 003 1", "70 004 1"},
                    {"10 |", "20 |", "40 |", "50 |60;", "60 50;|", "70 |"}, "5 1"},
        DeleteCase {"EveryChildTheSummaryTurnsOrdinary", {30, 40}, 30, false, Prompt::AnswerYes,
                    {"10 001 1", "20 002 1", "60 003 1", "70 004 1"}, {"10 |", "20 |", "60 |", "70 |"}, "0 0"},
        DeleteCase {"AFlowSubworkWithoutAsking", {40}, 40, true, std::nullopt,
                    {"10 001 1", "20 002 1", "30 002.001 2", "60 003 1", "70 004 1"},
                    {"10 |30;", "20 |", "30 10;|", "60 |", "70 |"}, "5 1"}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

// Entries have to be matched by their whole id: taking the text 12 out of "120;12FS2;" would also
// damage the entry of 120, while the wanted result is "120;".
TEST_F(ClipboardTest, DeletingAWorkLeavesLongerIdsThatContainItsIdInTheLists)
{
    addTopLevelWork(12, QStringLiteral("005"));
    addTopLevelWork(120, QStringLiteral("006"));
    // Entered on this side only. The lists of 12 itself are not filled, so they cannot tell the
    // deletion that 70 refers to it.
    at(70)->join = QStringLiteral("120;12FS2;");
    at(60)->join1 = QStringLiteral("120;");
    select({12}, 12);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);

    CutCopyDelTasks(state, state, state.printSet, DeleteWorks);

    EXPECT_EQ(prompt.texts(), QStringList {Question});
    EXPECT_EQ(at(70)->join, QStringLiteral("120;"));
    EXPECT_EQ(at(60)->join1, QStringLiteral("120;"));
    EXPECT_EQ(at(120)->WBS, QStringLiteral("005"));
}

// The host may edit the plan while the question is open: the works are
// found again after the answer, and a deletion or a cut inside the
// operation's calculation waits for its messages until it is done.
TEST_F(ClipboardTest, AHostEditingThePlanWhileAPromptIsOpenCrashesNothing)
{
    // The selection is emptied while the first question is open, so the Yes finds nothing to
    // delete and the plan stays as it was.
    select({30}, 30);
    const QStringList before = picture();
    {
        ScriptedPrompt prompt;
        prompt.answerNext(Prompt::AnswerYes);
        prompt.whenShown([this](const QString &) { state.printSet->mHDT->SelTasks->Clear(); });
        CutCopyDelTasks(state, state, state.printSet, DeleteWorks);
        EXPECT_EQ(prompt.texts(), QStringList {Question});
        EXPECT_FALSE(state.OperationDone);
        EXPECT_EQ(picture(), before);
    }

    at(70)->forceType = 2; // no date: never met
    select({30}, 30);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    // The question itself is let through. The calculation's message about 70 comes up while 30 is
    // being deleted, and only then is 70 removed, so one deletion runs inside the other.
    prompt.whenShown([this](const QString &text) {
        if (text != Question)
            RemoveTaskTree(state, state, at(70), DeleteWorks);
    });
    CutCopyDelTasks(state, state, state.printSet, DeleteWorks);
    EXPECT_EQ(prompt.texts(), (QStringList {Question, u"工作70[工作 70]不满足强制约束时间!"_qs}));
    EXPECT_TRUE(state.OperationDone);
    EXPECT_FALSE(state.Tasks->contains(QStringLiteral("30")));
    EXPECT_FALSE(state.Tasks->contains(QStringLiteral("70")));
}

// A cut marks the rows and keeps them until the paste writes them again
// under the same ids; a second paste of the same clipboard makes new works.
TEST_F(ClipboardTest, CutAndPasteMoveASubtreeWithItsIdsAndPastingAgainCopiesIt)
{
    // A row whose code only begins with the cut code's digits is no subwork.
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (9, '0021', 1)"));
    select({20}, 20);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);

    TaskClipboardCommand(state, state, state.printSet, 6);

    EXPECT_EQ(prompt.texts(), QStringList {Question});
    EXPECT_EQ(outline(), lines({"10 001 1", "60 002 1", "70 003 1"}));
    // Rows come in code order, where "cut" sorts behind the digits. Only the front of a code is
    // replaced, 002.001 becoming cut.001, so the subtree keeps its inner order; 0021 has no dot
    // after 002 and stays.
    EXPECT_EQ(rows(), lines({"10 001 1", "60 002 1", "9 0021 1", "70 003 1", "20 cut 1", "30 cut.001 2",
                             "40 cut.002 2", "50 cut.002.001 3"}));
    // The works in memory keep their old codes although their rows now say cut.
    EXPECT_EQ(clipboard(), lines({"20 002 sele 2", "30 002.001 sele 2", "40 002.002 sele 2",
                                        "50 002.002.001 sele 2"}));
    // Relations across the edge of the cut, 10 -> 30 and 50 -> 60, vanish from the works that
    // stay, while 30 -> 40 lies inside it and is kept.
    EXPECT_EQ(relations(), lines({"10 |", "60 |", "70 |"}));
    EXPECT_EQ(state.ClipboardTasks->Item(QStringLiteral("30"))->join1, QStringLiteral("40;"));
    EXPECT_EQ(state.printSet->mHDT->SelTasks->Count(), 0);
    EXPECT_TRUE(state.Project->DwltChange);
    EXPECT_EQ(state.Project->taskMaxID, 70);

    // The subtree comes back behind 70 with its ids unchanged; only its codes move, from 002 to
    // 004.
    TaskClipboardCommand(state, state, state.printSet, 8);
    const QStringList moved = lines({"10 001 1", "60 002 1", "70 003 1", "20 004 1", "30 004.001 2", "40 004.002 2",
                             "50 004.002.001 3"});
    EXPECT_EQ(outline(), moved);
    QStringList movedRows = moved;
    movedRows.insert(2, QStringLiteral("9 0021 1"));
    EXPECT_EQ(rows(), movedRows);
    EXPECT_EQ(listed(), QList<int32_t>({10, 60, 70, 20, 30, 40, 50}));
    EXPECT_EQ(at(30)->join1, QStringLiteral("40;"));
    EXPECT_EQ(at(40)->join, QStringLiteral("30;"));
    EXPECT_EQ(at(40)->PreviousTask(), at(30));
    EXPECT_EQ(at(20)->PreviousTask(), at(70));
    EXPECT_EQ(clipboard(), lines({"20 002 sele 3", "30 002.001 sele 3", "40 002.002 sele 3",
                                        "50 002.002.001 sele 3"}));

    // The ids 20 to 50 are in the plan again, so the copies get new ones, counting on from 70 in
    // steps of ten. The inner relation follows them: 30 -> 40 turns into 90 -> 100.
    TaskClipboardCommand(state, state, state.printSet, 8);
    EXPECT_EQ(outline().mid(7), lines({"80 005 1", "90 005.001 2", "100 005.002 2", "110 005.002.001 3"}));
    EXPECT_EQ(at(90)->join1, QStringLiteral("100;"));
    EXPECT_EQ(at(100)->join, QStringLiteral("90;"));
    // Seven works, four copies and the row of 9.
    EXPECT_EQ(rows().size(), 12);
    EXPECT_EQ(storedCode(state.liveDatabase(), 9), QStringLiteral("0021"));
}

TEST_F(ClipboardTest, CopyLeavesThePlanAndPasteInsertsNewWorksAtTheCurrentWork)
{
    // Progress stays with the original: after the paste 30 still has its 50 and its copy 90 starts
    // from 0.
    at(30)->percent1 = 50;
    save();
    const QStringList before = picture();
    select({20}, 20);

    TaskClipboardCommand(state, state, state.printSet, 7);

    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(state.OperationDone);
    EXPECT_FALSE(state.CurrentTask);
    EXPECT_EQ(clipboard(), lines({"20 002 sele 3", "30 002.001 sele 3", "40 002.002 sele 3",
                                        "50 002.002.001 sele 3"}));

    // The copy has cleared the current work, so the place to paste is set anew. The copies go in
    // front of it, taking code 003 from 60.
    state.CurrentTask = at(60);
    TaskClipboardCommand(state, state, state.printSet, 8);

    const QStringList pasted = lines({"10 001 1", "20 002 1", "30 002.001 2", "40 002.002 2", "50 002.002.001 3",
                              "80 003 1", "90 003.001 2", "100 003.002 2", "110 003.002.001 3", "60 004 1",
                              "70 005 1"});
    EXPECT_EQ(outline(), pasted);
    EXPECT_EQ(rows(), pasted);
    EXPECT_EQ(listed(), QList<int32_t>({10, 20, 30, 40, 50, 80, 90, 100, 110, 60, 70}));
    // 10 -> 30 and 50 -> 60 have one end outside the copied subtree and are left out; only 30 ->
    // 40 is rebuilt.
    EXPECT_EQ(at(90)->join, QString());
    EXPECT_EQ(at(90)->join1, QStringLiteral("100;"));
    EXPECT_EQ(at(110)->join1, QString());
    EXPECT_EQ(at(30)->percent1, 50);
    EXPECT_EQ(at(90)->percent1, 0);
    EXPECT_EQ(at(60)->PreviousTask(), at(80));
    EXPECT_EQ(at(80)->NextTask(), at(60));
}

TEST_F(ClipboardTest, APasteThatWouldBreakAFlowAsksWithNoAsTheDefault)
{
    select({20}, 20);
    TaskClipboardCommand(state, state, state.printSet, 7);
    const QStringList before = picture();
    state.FlowSelection = true;
    state.CurrentTask = at(60);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerNo);

    TaskClipboardCommand(state, state, state.printSet, 8);

    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"在此粘贴增加工作将影响流水的完整性！继续吗？"_qs);
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::YesNo);
    EXPECT_EQ(prompt.shown()[0].defaultButton, Prompt::SecondButton);
    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(state.OperationDone);
}

// The host may remove the current work while the flow question is open: the
// paste then refuses as on No, whether it would have gone in beside the work
// (a top-level copy) or below it (a subwork's copy wraps the work).
class PasteAtARemovedWorkTest : public ClipboardTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(PasteAtARemovedWorkTest, PastesNothing)
{
    select({GetParam()}, GetParam());
    TaskClipboardCommand(state, state, state.printSet, 7);
    state.FlowSelection = true;
    const CTaskPtr place = at(60);
    state.CurrentTask = place;
    QStringList afterRemoval;
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    prompt.whenShown([&](const QString &) {
        RemoveTaskTree(state, state, place, DeleteWorks);
        // The removal stands and the paste adds nothing, so the state right after the removal is
        // what must remain, even though the answer is Yes.
        afterRemoval = picture();
    });

    TaskClipboardCommand(state, state, state.printSet, 8);

    EXPECT_EQ(prompt.texts(), QStringList {u"在此粘贴增加工作将影响流水的完整性！继续吗？"_qs});
    EXPECT_EQ(picture(), afterRemoval);
    EXPECT_FALSE(state.OperationDone);
}

INSTANTIATE_TEST_SUITE_P(Copies, PasteAtARemovedWorkTest, ::testing::Values(20, 30));

TEST_F(ClipboardTest, PastingSubworksAtATopLevelLeafWrapsItIntoASummary)
{
    select({30}, 30);
    TaskClipboardCommand(state, state, state.printSet, 7);
    // 10 is a leaf of level 1 and the copied 30 a work of level 2, so the copy cannot stand beside
    // it without a new summary above both.
    state.CurrentTask = at(10);

    TaskClipboardCommand(state, state, state.printSet, 8);

    // The copy of 30 takes id 80, ten above 70, and the summary the next one, 81. The summary
    // takes over code 001, the copy becomes 001.001 and 10 moves to 001.002.
    const CTaskPtr summary = state.Tasks->Item(QStringLiteral("81"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(outline().mid(0, 3), lines({"81 001 1", "80 001.001 2", "10 001.002 2"}));
    EXPECT_EQ(rows().mid(0, 3), lines({"81 001 1", "80 001.001 2", "10 001.002 2"}));
    EXPECT_EQ(summary->kind, 摘要工作);
    EXPECT_EQ(listed().mid(0, 3), QList<int32_t>({81, 80, 10}));
}

// The ids of cut works stay theirs until they are pasted: a work that took
// one meanwhile keeps it, and the pasted work moves to a new id.
TEST_F(ClipboardTest, APasteWhoseIdIsTakenRenumbersInsteadOfLosingAWork)
{
    select({20}, 20);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    TaskClipboardCommand(state, state, state.printSet, 6);
    prompt.texts();
    addTopLevelWork(30, QStringLiteral("004"));

    TaskClipboardCommand(state, state, state.printSet, 8);

    // 20, 40 and 50 keep their ids. 30 is taken, so that work becomes 80, and its relation to 40
    // has to be rewritten at both ends.
    const QStringList expected = lines({"10 001 1", "60 002 1", "70 003 1", "30 004 1", "20 005 1", "80 005.001 2",
                                "40 005.002 2", "50 005.002.001 3"});
    EXPECT_EQ(outline(), expected);
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(at(80)->join1, QStringLiteral("40;"));
    EXPECT_EQ(at(40)->join, QStringLiteral("80;"));
}

// A stored row of a cut work counts, and ids pass the 16-bit range.
TEST_F(ClipboardTest, NewIdsGoAboveEveryIdInUse)
{
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel) VALUES (40000, 'cut', 1)"));
    // With the remembered maximum at 0, the id 40000 can only be found in the table, where no work
    // in memory stands for it; the next id is then 40010.
    state.Project->taskMaxID = 0;
    select({10}, 10);
    TaskClipboardCommand(state, state, state.printSet, 7);
    state.CurrentTask = nullptr;

    TaskClipboardCommand(state, state, state.printSet, 8);

    EXPECT_EQ(outline().last(), QStringLiteral("40010 005 1"));
    EXPECT_EQ(state.Project->taskMaxID, 40010);
}

struct FailureCase
{
    const char *name;
    // Put between the trigger's name and its body, so it names the event, the table and, if
    // needed, a WHEN condition.
    const char *trigger; // what the table refuses, in SQL
    int32_t current;      // also the selection
    bool asks;
    std::function<void(ControlState &)> run;
};

class FailureTest : public ClipboardTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A failure on the way puts back the tree, the lists, the clipboard and the
// table; the error reaches the caller.
TEST_P(FailureTest, LeavesPlanClipboardAndTableAsTheyWere)
{
    ScriptedPrompt prompt;
    if (GetParam().asks)
        prompt.answerNext(Prompt::AnswerYes);
    select({30}, 30);
    // Fills the clipboard first, so that the failing operation has contents to put back.
    TaskClipboardCommand(state, state, state.printSet, 7);
    select({GetParam().current}, GetParam().current);
    const QStringList before = picture();
    // picture() does not cover the clipboard, as the copy test finds it unchanged across a copy,
    // so the clipboard is compared on its own.
    const QStringList heldBefore = clipboard();
    const int32_t maxBefore = state.Project->taskMaxID;
    // Created after the preparations, so that only the operation under test meets it.
    state.liveDatabase().execute(QStringLiteral("CREATE TRIGGER refuse ") + QString::fromUtf8(GetParam().trigger)
                                 + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_THROW(GetParam().run(state), VbError);

    prompt.texts();
    state.liveDatabase().execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(clipboard(), heldBefore);
    // The very same work object has to be current again, not an equal one.
    EXPECT_EQ(state.CurrentTask, at(GetParam().current));
    EXPECT_EQ(state.Project->taskMaxID, maxBefore);
    EXPECT_EQ(state.printSet->mHDT->SelTasks->Count(), 1);
}

// The refusals strike at different stages. The cut may mark its rows and is stopped when 60 would
// move from 003 to 002, into the gap left by 20; the paste is stopped at its first new row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(
        FailureCase {"DeleteAtItsFirstRow", "BEFORE DELETE ON 工作表", 20, true,
                     [](ControlState &s) { CutCopyDelTasks(s, s, s.printSet, DeleteWorks); }},
        FailureCase {"CutAtTheRenumbering", "BEFORE UPDATE ON 工作表 WHEN OLD.WBS = '003' AND NEW.WBS = '002'", 20, true,
                     [](ControlState &s) { TaskClipboardCommand(s, s, s.printSet, 6); }},
        FailureCase {"PasteAtItsNewRow", "BEFORE INSERT ON 工作表", 40, false,
                     [](ControlState &s) { TaskClipboardCommand(s, s, s.printSet, 8); }}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

class LargePlanTest : public OpsPlan
{
};

// A plan too large for one thread is taken down on several, even with a
// selection that lists its works again; a failing cut puts it back whole.
TEST_F(LargePlanTest, AFailingCutLeavesThePlanAndTableAsTheyWere)
{
    // Three summaries with 3000 children each, 9003 works in all.
    std::vector<std::pair<int32_t, int32_t>> works;
    for (int32_t top = 10000; top <= 30000; top += 10000) {
        works.emplace_back(top, 0);
        for (int32_t child = 1; child <= 3000; ++child)
            works.emplace_back(top + child, top);
    }
    build(works);
    save();
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    // 10001 already lies under 10000, so the selection reaches it twice; 20001 lies in another
    // subtree.
    select({10000, 10001, 20001}, 10000);
    const QStringList before = picture();
    // With 10000 cut, 30000 must move up from 003, and it is this update that the trigger refuses.
    state.liveDatabase().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 工作表 WHEN OLD.WBS = '003' "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_THROW(TaskClipboardCommand(state, state, state.printSet, 6), VbError);

    prompt.texts();
    state.liveDatabase().execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(state.printSet->mHDT->SelTasks->Count(), 3);
}

// The thousandth child of a summary has a code of four digits; cut and
// pasted, it comes back with the others, last in code order.
TEST_F(LargePlanTest, CutAndPasteKeepASummarysThousandthChild)
{
    std::vector<std::pair<int32_t, int32_t>> works {{10000, 0}};
    for (int32_t child = 1; child <= 1000; ++child)
        works.emplace_back(10000 + child, 10000);
    works.emplace_back(20000, 0);
    build(works);
    save();
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    select({10000}, 10000);

    TaskClipboardCommand(state, state, state.printSet, 6);
    // Without a current work the paste goes to the end of the plan, behind 20000, which has moved
    // up to 001.
    state.CurrentTask = nullptr;
    TaskClipboardCommand(state, state, state.printSet, 8);

    prompt.texts();
    ASSERT_EQ(state.Tasks->Count(), 1002);
    const CTaskPtr pasted = at(10000);
    ASSERT_EQ(pasted->childTasks->Count(), 1000);
    // Item counts from 1. As plain text 002.1000 would sort between 002.100 and 002.101, so an
    // ordering by text alone would misplace the last child.
    EXPECT_EQ(pasted->childTasks->Item(999)->WBS, QStringLiteral("002.999"));
    EXPECT_EQ(pasted->childTasks->Item(1000)->WBS, QStringLiteral("002.1000"));
    EXPECT_EQ(pasted->childTasks->Item(1000)->Id, 11000);
}

} // namespace
} // namespace varo
