/*
 * Drives the network's double-click through the catch it acts on: a test names the caught work or
 * node, and the third of the arrow, in the view, sets the operation mode and calls DwltDblClick.
 * Clicks puts a recording work dialog on top of the calculated two-work plan it inherits, so the
 * outcome shows in the returned caption or redraw, the prompts, the works in memory and the rows
 * of the stored table.
 */
#include "netedit/networkdoubleclick.h"

#include "device/printset.h"
#include "views/chdt.h"
#include "netplan.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class RecordingWorkDialog : public WorkInfoDialog
{
public:
    void Show(const CTaskPtr &work) override { shown << work->Id; }
    QList<int32_t> shown;
};

struct Clicks : NetPlan
{
    // The flag starts on the bar chart so that finding the network's flag after a double-click
    // proves that the call switched it.
    Clicks()
    {
        context.workInfo = workDialog;
        state.printSet->Flag = 横道图;
    }
    // Stands in for the mouse press that catches an arrow. As the tests use it, third 1 asks for a
    // predecessor, 3 for a successor and 2 is the middle, which opens the work dialog even in the
    // adding mode.
    void catchWork(const CTaskPtr &work, int16_t third)
    {
        view.CatchType = 实工作;
        view.CatchName = QString::number(work->Id);
        view.CatchWorkState = third;
    }

    std::shared_ptr<RecordingWorkDialog> workDialog = std::make_shared<RecordingWorkDialog>();
};

TEST(NetworkDoubleClick, AWorkOpensTheWorkDialogAndANodeShowsItsStreams)
{
    Clicks f;
    f.catchWork(f.b, 2);
    f.b->PlanTime = 6; // as the dialog would leave it
    // The recording dialog alters nothing, so the test makes the edit and marks it itself. Work 10
    // ends on day 5 and work 20 now takes 6 days, hence the finish of 11.
    f.state.changes().mark(20);
    EXPECT_TRUE(DwltDblClick(f.context, f.state).redraw);
    EXPECT_EQ(f.workDialog->shown, QList<int32_t>{20});
    EXPECT_EQ(f.state.CurrentTask, f.b);
    EXPECT_EQ(f.b->TEF, 11) << "recalculated after the dialog";
    EXPECT_EQ(f.canvas.layouts, 1) << "and its nodes placed again";
    EXPECT_EQ(f.state.printSet->Flag, 双代号);

    f.view.CatchType = 节点;
    f.view.CatchName = QStringLiteral("4");
    f.view.dNodes->Item(QStringLiteral("4"))->Text = QStringLiteral("4");
    EXPECT_EQ(DwltDblClick(f.context, f.state).caption, QStringLiteral("4,4,InNdWk=,,OutNdWk,"));
    f.view.CatchName = QStringLiteral("2");
    // Node 2 has no text, so its second field is empty; work 10 comes in from node 1 and work 20
    // goes out to node 3.
    EXPECT_EQ(DwltDblClick(f.context, f.state).caption, QStringLiteral("2,,InNdWk=1,,10,,OutNdWk3,,20,"));
}

TEST(NetworkDoubleClick, TheAddModesPromptCreatesThePredecessorItNames)
{
    Clicks f;
    f.view.WorkOper = 可增加工作;
    f.catchWork(f.b, 1);
    f.dialog->name = QStringLiteral("放线");
    f.dialog->duration = QStringLiteral("2");
    EXPECT_TRUE(DwltDblClick(f.context, f.state).redraw);
    EXPECT_EQ(f.dialog->captions, QStringList{QStringLiteral("增加工作 [W20] 的前导工作")});
    // The highest id was 20 and the proposed name already carries the next one, 30.
    EXPECT_EQ(f.dialog->proposedNames, QStringList{QStringLiteral("工作30")});
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name, QStringLiteral("放线"));
    EXPECT_EQ(made->PlanTime, 2);
    EXPECT_EQ(made->join1, QStringLiteral("20;"));
    // The link is written on both sides, and the earlier predecessor 10 stays in front of the new
    // one.
    EXPECT_EQ(f.b->join, QStringLiteral("10;30;"));
    EXPECT_TRUE(f.state.bnAutoDwlt) << "the network is laid out afresh";
    EXPECT_EQ(f.storedWorks().last(), QStringLiteral("30:2"));

    f.catchWork(f.b, 3);
    f.dialog->confirm = false;
    DwltDblClick(f.context, f.state);
    EXPECT_EQ(f.dialog->captions.last(), QStringLiteral("增加工作 [W20] 的后置工作"));
    EXPECT_EQ(f.state.Project->taskMaxID, 30) << "the reserved ids are given back";
    EXPECT_EQ(f.state.Tasks->Count(), 3);

    f.catchWork(f.a, 2);
    DwltDblClick(f.context, f.state);
    EXPECT_EQ(f.workDialog->shown, QList<int32_t>{10}) << "the middle third opens the work dialog";
}

TEST(NetworkDoubleClick, TheDeleteModeChecksThenDeletesThroughThePlanOperations)
{
    Clicks f;
    f.view.WorkOper = 删除工作;
    f.view.dFws->Add(3, 2, 1, 0, QString());
    // The dummy work between nodes 3 and 2 was added directly to the list, so the streams are
    // rebuilt before the check on work 10.
    f.context.rebuildNodeStreams();
    f.catchWork(f.a, 2);
    {
        ScriptedPrompt prompt;
        DwltDblClick(f.context, f.state);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("删除该工序将使网络逻辑错误，不能删除！"));
        EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("网络逻辑检查"));
    }
    EXPECT_EQ(f.state.Tasks->Count(), 2);

    // The bar chart keeps its own selection list, less the deleted work.
    const CTasksPtr chartSelection = std::make_shared<CTasks>();
    chartSelection->Add(f.a);
    chartSelection->Add(f.b);
    f.state.printSet->mHDT->SelTasks = chartSelection;
    f.catchWork(f.b, 2);
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    EXPECT_TRUE(DwltDblClick(f.context, f.state).redraw);
    // The same list object must survive, with only work 20 taken out of it.
    EXPECT_EQ(f.state.printSet->mHDT->SelTasks, chartSelection);
    EXPECT_EQ(chartSelection->Count(), 1);
    EXPECT_TRUE(chartSelection->Item(QString::number(f.a->Id)));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("真要删除(剪切)当前所选中的工作及其子工作吗？")});
    EXPECT_FALSE(f.state.Tasks->Item(QStringLiteral("20")));
    EXPECT_EQ(f.a->join1, QString());
    EXPECT_EQ(f.storedWorks(), QStringList{QStringLiteral("10:5")});
    EXPECT_TRUE(f.state.bnAutoDwlt);
}

TEST(NetworkDoubleClick, SubWorksAndSummariesAreNotDeleted)
{
    Clicks f;
    f.view.WorkOper = 删除工作;
    f.catchWork(f.b, 2);
    // Level, flow, child count and expected message. The first case has level 2 as well, so the
    // flow message takes precedence over the one about a parent.
    const QList<std::tuple<int16_t, int16_t, int16_t, QString>> cases{
        {2, 1, 0, QStringLiteral("不能删除流水工作！")},
        {0, 0, 1, QStringLiteral("该工序还有子工序，不能删除！")},
        {2, 0, 0, QStringLiteral("该工序还有父工序，不能删除！")},
    };
    for (const auto &[level, flow, children, text] : cases) {
        f.b->BLevel = level;
        f.b->Flow = flow;
        f.b->childNum = children;
        ScriptedPrompt prompt;
        DwltDblClick(f.context, f.state);
        EXPECT_EQ(prompt.texts(), QStringList{text});
    }
    EXPECT_EQ(f.state.Tasks->Count(), 2);
}

} // namespace
} // namespace varo
