/*
 * Raises and lowers selected works in the outline and checks what that does to codes, list order,
 * sibling chains, relations and the works table. A test builds a plan, links and saves it, selects
 * works with one of them as the current work, and then runs the operation. Memory and table must
 * agree afterwards, or both be as before when the operation refuses or fails. Lowering under an
 * existing work asks first, so a ScriptedPrompt with its answer has to be set up before the call;
 * its whenShown() hook lets a test change the plan while the question is open.
 */
#include "opsplan.h"
#include "planops/clipboardoperations.h"
#include "planops/outlinemoves.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// The select() here hides the one of the base and reads the first id of its list, so the list must
// not be empty.
class OutlineMovesTest : public OpsPlan
{
protected:
    //! Selects \a ids on the bar chart with the first as the current work.
    void select(std::initializer_list<int32_t> ids) { OpsPlan::select(ids, *ids.begin()); }

    //! Each level's sibling chain, as "first..last" ids, checked both ways.
    QStringList chains() const
    {
        QStringList out;
        for (const CTaskPtr &work : *state.Tasks) {
            // A work with a previous one is reached from the head of its chain. Entries come in
            // the list order of these heads: twoLevels() gives 10-20-30-40, 11, 21-22-23-24 and
            // 231.
            if (work->PreviousTask())
                continue;
            QStringList ids;
            for (CTaskPtr w = work; w; w = w->NextTask()) {
                // Following NextTask() alone would miss a wrong link back, so each step also
                // checks that the next work names this one as its previous.
                if (w->NextTask() && w->NextTask()->PreviousTask() != w)
                    ADD_FAILURE() << "chain broken after " << w->Id;
                ids << QString::number(w->Id);
            }
            out << ids.join(u'-');
        }
        return out;
    }

    //! 001 [001.001], 002 [002.001 .. 002.004 with 002.003.001], 003, 004.
    void twoLevels()
    {
        build({{10, 0}, {11, 10}, {20, 0}, {21, 20}, {22, 20}, {23, 20}, {231, 23}, {24, 20}, {30, 0}, {40, 0}});
        // For the selection {23, 24} these are the three possible cases: a relation leaving it,
        // one entering it, and one inside it.
        link(23, 30);
        link(21, 23);
        link(23, 24);
        save();
    }
};

TEST_F(OutlineMovesTest, RaisedWorksFollowTheirParentAndTheLevelsCloseUp)
{
    const struct
    {
        // Raised works land right behind their old parent 20, in their old order. With {23, 24}
        // they become 003 and 004, and 30 moves on from 003 to 005. With {22}, taken from the
        // middle, 23 closes up to 002.002 and takes 231 along, and 22 moves behind 24 in the list.
        std::initializer_list<int32_t> selection;
        QStringList outline;
        QList<int32_t> listed;
        QStringList chains;
        // 20 stays a summary as long as one child is left; once all four are raised it turns into
        // an ordinary work.
        int parentKind;
    } cases[] = {
        {{23, 24},
         {u"10 001 1"_qs, u"11 001.001 2"_qs, u"20 002 1"_qs, u"21 002.001 2"_qs, u"22 002.002 2"_qs, u"23 003 1"_qs,
          u"231 003.001 2"_qs, u"24 004 1"_qs, u"30 005 1"_qs, u"40 006 1"_qs},
         {10, 11, 20, 21, 22, 23, 231, 24, 30, 40},
         {u"10-20-23-24-30-40"_qs, u"11"_qs, u"21-22"_qs, u"231"_qs},
         摘要工作},
        {{22},
         {u"10 001 1"_qs, u"11 001.001 2"_qs, u"20 002 1"_qs, u"21 002.001 2"_qs, u"23 002.002 2"_qs,
          u"231 002.002.001 3"_qs, u"24 002.003 2"_qs, u"22 003 1"_qs, u"30 004 1"_qs, u"40 005 1"_qs},
         {10, 11, 20, 21, 23, 231, 24, 22, 30, 40},
         {u"10-20-22-30-40"_qs, u"11"_qs, u"21-23-24"_qs, u"231"_qs},
         摘要工作},
        {{21, 22, 23, 24},
         {u"10 001 1"_qs, u"11 001.001 2"_qs, u"20 002 1"_qs, u"21 003 1"_qs, u"22 004 1"_qs, u"23 005 1"_qs,
          u"231 005.001 2"_qs, u"24 006 1"_qs, u"30 007 1"_qs, u"40 008 1"_qs},
         {10, 11, 20, 21, 22, 23, 231, 24, 30, 40},
         {u"10-20-21-22-23-24-30-40"_qs, u"11"_qs, u"231"_qs},
         一般工作},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.outline.join(u", ").toStdString());
        // The cases use the same ids, and build() only adds, so list and table have to be empty
        // before the plan is filed again.
        clear();
        twoLevels();
        select(c.selection);
        EXPECT_TRUE(UpgradeSelTask(state, state, state.printSet));
        EXPECT_EQ(outline(), c.outline);
        EXPECT_EQ(rows(), c.outline);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(chains(), c.chains);
        EXPECT_EQ(at(20)->kind, c.parentKind);
        EXPECT_TRUE(state.OperationDone);
    }
}

// Relations between a raised work and works outside the selection go on
// both sides; those inside the selection stay.
TEST_F(OutlineMovesTest, RaisingCutsRelationsToWorksOutsideTheSelection)
{
    twoLevels();
    select({23, 24});
    UpgradeSelTask(state, state, state.printSet);
    EXPECT_EQ(at(23)->join, QString());
    EXPECT_EQ(at(23)->join1, u"24;"_qs);
    EXPECT_EQ(at(24)->join, u"23;"_qs);
    EXPECT_EQ(at(30)->join, QString());
    EXPECT_EQ(at(21)->join1, QString());
}

TEST_F(OutlineMovesTest, WithoutACurrentWorkOrAtTheTopLevelNothingIsRaisedOrLowered)
{
    twoLevels();
    const QStringList before = picture();
    select({10});
    EXPECT_FALSE(UpgradeSelTask(state, state, state.printSet));
    // 10 is still selected; without a current work both operations refuse all the same.
    state.CurrentTask.reset();
    EXPECT_FALSE(UpgradeSelTask(state, state, state.printSet));
    EXPECT_FALSE(DegradeSelTask(state, state, state.printSet));
    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(state.OperationDone);
}

TEST_F(OutlineMovesTest, LoweringFollowsTheAnswerToTheQuestion)
{
    const struct
    {
        Prompt::Answer answer;
        bool done;
        QStringList outline;
    } cases[] = {
        {Prompt::AnswerYes,
         true,
         {u"10 001 1"_qs, u"20 002 1"_qs, u"30 002.001 2"_qs, u"40 002.002 2"_qs, u"50 003 1"_qs}},
        {Prompt::AnswerNo,
         true,
         {u"10 001 1"_qs, u"20 002 1"_qs, u"25 003 1"_qs, u"30 003.001 2"_qs, u"40 003.002 2"_qs, u"50 004 1"_qs}},
        {Prompt::AnswerCancel, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        clear();
        // clear() does not touch this flag. The cancelled case comes after two that set it, and
        // would find it still true.
        state.OperationDone = false;
        build({{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
        // 50 stays where it is while 30 is lowered, so this relation has to be gone from both
        // works afterwards.
        link(30, 50);
        save();
        const QStringList before = picture();
        select({30, 40});
        ScriptedPrompt prompt;
        prompt.answerNext(c.answer);
        EXPECT_EQ(DegradeSelTask(state, state, state.printSet), c.done);
        // Has to be an ASSERT, as the lines below index the first prompt, which would be out of
        // range if none was shown.
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, u"是否将所选工作降级为工作20[工作 20]的子工作？"_qs);
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Question);
        EXPECT_EQ(prompt.shown()[0].buttons, Prompt::YesNoCancel);
        EXPECT_EQ(prompt.shown()[0].title, u"提示"_qs);
        EXPECT_EQ(state.OperationDone, c.done);
        if (!c.done) {
            EXPECT_EQ(picture(), before);
            continue;
        }
        EXPECT_EQ(outline(), c.outline);
        EXPECT_EQ(rows(), c.outline);
        // Yes puts the works under 20 itself. No files a new summary between 20 and 30, with the
        // id midway between them, 25; it takes code 003 and pushes 50 to 004.
        const CTaskPtr target = at(c.answer == Prompt::AnswerYes ? 20 : 25);
        EXPECT_EQ(target->kind, 摘要工作);
        EXPECT_EQ(target->Name, c.answer == Prompt::AnswerYes ? u"工作 20"_qs : u"摘要工作"_qs);
        EXPECT_EQ(at(30)->Parent(), target);
        EXPECT_EQ(at(30)->NextTask(), at(40));
        // Once 30 and 40 have gone down a level, the upper chain has to close over the place they
        // left.
        EXPECT_EQ(target->NextTask(), at(50));
        EXPECT_EQ(at(30)->join1, QString());
        EXPECT_EQ(at(50)->join, QString());
    }
}

// A fixed window with children takes the works after them and stays a
// window; a milestone in front is no target, so a summary comes without a
// question and takes the id between its neighbours.
TEST_F(OutlineMovesTest, LoweringUnderAWindowOrANewSummary)
{
    build({{10, 0}, {11, 10}, {20, 0}, {30, 0}});
    at(10)->kind = 工作计划;
    save();
    {
        // The scripted prompt lives for this block only; the second lowering below comes without a
        // question and needs no answer.
        ScriptedPrompt prompt;
        prompt.answerNext(Prompt::AnswerYes);
        select({20});
        EXPECT_TRUE(DegradeSelTask(state, state, state.printSet));
        EXPECT_EQ(prompt.texts().size(), 1);
    }
    // 20 is filed behind the existing child 11 as 001.002, and 30 closes up from 003 to 002.
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"11 001.001 2"_qs, u"20 001.002 2"_qs, u"30 002 1"_qs}));
    EXPECT_EQ(at(10)->kind, 工作计划);

    at(10)->kind = 里程碑;
    at(10)->childTasks->Remove(11);
    at(10)->childTasks->Remove(20);
    clear();
    build({{10, 0}, {20, 0}});
    at(10)->kind = 里程碑;
    save();
    select({20});
    EXPECT_TRUE(DegradeSelTask(state, state, state.printSet));
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"15 002 1"_qs, u"20 002.001 2"_qs}));
    EXPECT_EQ(listed(), (QList<int32_t>{10, 15, 20}));
}

// A relation naming a work missing from the plan makes cutting the
// relations fail after the works have moved: all of it goes back.
TEST_F(OutlineMovesTest, AFailureHalfwayLeavesThePlanAndTheTableAsTheyWere)
{
    twoLevels();
    // Written straight into the list, since link() would look up 99 with at() and fail the test
    // there. Saved afterwards, so that the table holds the same relation before the operation
    // starts.
    at(24)->join1 = u"99;"_qs;
    save();
    const QStringList before = picture();
    select({23, 24});
    EXPECT_EQ(errorNumberOf([&] { UpgradeSelTask(state, state, state.printSet); }), VbError::InvalidArgument);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(listed(), (QList<int32_t>{10, 11, 20, 21, 22, 23, 231, 24, 30, 40}));
    EXPECT_FALSE(state.OperationDone);

    ScriptedPrompt prompt;
    // The selection is still {23, 24} after the failed raise. With No the operation also brings in
    // a new summary, so going back means taking that work out again as well.
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_EQ(errorNumberOf([&] { DegradeSelTask(state, state, state.printSet); }), VbError::InvalidArgument);
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(picture(), before);
    // Checked on its own because chains() also verifies that the links forwards and backwards
    // agree.
    EXPECT_EQ(chains(), (QStringList{u"10-20-30-40"_qs, u"11"_qs, u"21-22-23-24"_qs, u"231"_qs}));
}

TEST_F(OutlineMovesTest, ASelectionOfOtherWorksThanTheCurrentWorksSiblingsChangesNothing)
{
    twoLevels();
    const QStringList before = picture();
    // 23 is a child of 20 and 11 one of 10, so the selection has no common parent. Both directions
    // refuse it with an error, not with a plain false.
    select({23, 11});
    EXPECT_EQ(errorNumberOf([&] { UpgradeSelTask(state, state, state.printSet); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { DegradeSelTask(state, state, state.printSet); }), VbError::InvalidArgument);
    EXPECT_EQ(picture(), before);
}

TEST_F(OutlineMovesTest, WalkingDownWrapsALeafIntoSummariesAndWalkingUpKeepsTheWork)
{
    build({{10, 0}, {20, 0}, {30, 0}, {40, 0}});
    link(30, 40);
    // New summaries take their ids by counting up from here, so the two needed below become 41 and
    // 42.
    state.Project->taskMaxID = 40;
    CTaskPtr work = at(40);
    // 40 is on level 1 and wanted on level 3, so two summaries are put around it: 41 takes over
    // its code 004, 42 becomes 004.001, and 40 goes down to 004.001.001.
    EXPECT_EQ(GetTaskAtLevel(state, state, 3, work), at(40));
    EXPECT_EQ(work, at(40));
    EXPECT_EQ(outline(),
              (QStringList{u"10 001 1"_qs, u"20 002 1"_qs, u"30 003 1"_qs, u"41 004 1"_qs, u"42 004.001 2"_qs,
                           u"40 004.001.001 3"_qs}));
    EXPECT_EQ(listed(), (QList<int32_t>{10, 20, 30, 41, 42, 40}));
    EXPECT_EQ(state.Project->taskMaxID, 42);
    // The relation from 30 passes to 41, the work now standing in the old place of 40, and is
    // rewritten on both sides.
    EXPECT_EQ(at(30)->join1, u"41;"_qs);
    EXPECT_EQ(at(41)->join, u"30;"_qs);
    EXPECT_EQ(at(40)->join, QString());
    EXPECT_EQ(at(41)->kind, 摘要工作);
    EXPECT_EQ(at(30)->NextTask(), at(41));

    CTaskPtr deep = at(40);
    // Walking up creates nothing: from 40 on level 3 it passes 42 and ends at 41 on level 1.
    // Levels begin at 1, so asking for 0 is an error.
    EXPECT_EQ(GetTaskAtLevel(state, state, 1, deep), at(41));
    EXPECT_EQ(deep, at(40));
    EXPECT_EQ(errorNumberOf([&] { GetTaskAtLevel(state, state, 0, deep); }), VbError::InvalidArgument);
}

TEST_F(OutlineMovesTest, AnEmptySummaryBecomesAnOrdinaryWorkAndAnyOtherGivesItsFullId)
{
    // These ids are above 32767, the largest signed 16-bit number, so an id narrowed on its way
    // back would come out as another number.
    build({{40000, 0}, {50000, 0}, {50001, 50000}});
    at(40000)->kind = 摘要工作;
    // The count says 3 while there are no children: the real child list has to decide, and the
    // count is set to 0 with the kind.
    at(40000)->childNum = 3;
    EXPECT_EQ(ClearEmptySummary(at(40000)), 0);
    EXPECT_EQ(at(40000)->kind, 一般工作);
    EXPECT_EQ(at(40000)->childNum, 0);
    EXPECT_EQ(ClearEmptySummary(at(50000)), 50000);
    // 50001 has no children either but is no summary, so it gives its id like any other work; 0
    // stands only for a summary that was just turned into an ordinary work.
    EXPECT_EQ(ClearEmptySummary(at(50001)), 50001);
}

// The command clears the selection and, having changed the plan,
// recalculates and takes the table's highest id.
// The host may edit the plan while a prompt is open: the works are found
// again after the question, and the messages of the operation's
// calculation wait until the operation is done with the plan.
TEST_F(OutlineMovesTest, AHostEditingThePlanWhileAPromptIsOpenCrashesNothing)
{
    build({{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    save();
    select({30, 40});
    {
        ScriptedPrompt prompt;
        prompt.answerNext(Prompt::AnswerYes);
        const CTaskPtr target = at(20);
        // Removes the very work the question names, between the moment it is asked and the moment
        // the answer is used.
        prompt.whenShown([&](const QString &) { RemoveTaskTree(state, state, target, DeleteWorks); });
        EXPECT_FALSE(DegradeSelTask(state, state, state.printSet)); // not under another work than the one agreed to
        EXPECT_EQ(prompt.texts(), QStringList {u"是否将所选工作降级为工作20[工作 20]的子工作？"_qs});
        // The gap at 002 comes from the removal in the hook; the refused lowering has moved and
        // recoded nothing.
        EXPECT_EQ(outline(), (QStringList {u"10 001 1"_qs, u"30 003 1"_qs, u"40 004 1"_qs, u"50 005 1"_qs}));
    }

    clear();
    twoLevels();
    // Makes the calculation after the raise put up a message about work 10, which is the moment
    // the hook below needs.
    at(10)->forceType = 2; // no date: never met
    select({23});
    ScriptedPrompt prompt;
    prompt.whenShown([this](const QString &) { state.Tasks->Destroy(); });
    // Still true, since the raise was complete before the message came up, although the list is
    // empty when the call returns.
    EXPECT_TRUE(UpgradeSelTask(state, state, state.printSet));
    EXPECT_EQ(prompt.texts(), QStringList {u"工作10[工作 10]不满足强制约束时间!"_qs});
    EXPECT_EQ(state.Tasks->Count(), 0);
}

TEST_F(OutlineMovesTest, TheRaiseCommandRecalculatesAndClearsTheSelection)
{
    twoLevels();
    state.printSet->mHDT->SelTasks->Clear();
    // An empty selection gives the command nothing to raise, and it says so by returning false.
    EXPECT_FALSE(UpgradeTask(state, state, state.printSet));
    select({23});
    // Set beforehand so that the check below shows the command clearing it.
    state.FlowSelection = true;
    EXPECT_TRUE(UpgradeTask(state, state, state.printSet));
    EXPECT_EQ(state.printSet->mHDT->SelTasks->Count(), 0);
    // UpgradeSelTask() leaves this flag true after a raise; the command around it has reset it by
    // the time it returns.
    EXPECT_FALSE(state.OperationDone);
    EXPECT_FALSE(state.FlowSelection);
    // The highest id in the table belongs to the nested work 231, not to 40, the last one in the
    // outline.
    EXPECT_EQ(state.Project->taskMaxID, 231);
    EXPECT_TRUE(state.Project->blnRedraw);
}

} // namespace
} // namespace varo
