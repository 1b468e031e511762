/*
 * Plays mouse gestures through the network editor and checks what they change in the plan, the
 * view and the working database. A press chooses the operation from the object under the mouse and
 * the view's current mode, moves update the feedback, and the release applies the result or drops
 * it. A fake canvas answers the hit tests from placed rectangles, while scripted dialogs and
 * prompts stand in for the user. Refused or cancelled gestures are compared with a snapshot taken
 * beforehand.
 */
#include "netedit/netcanvascontroller.h"

#include "netedit/toplevelwork.h"
#include "netplan.h"
#include "planstate.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

using C = NetCanvasController;

struct Canvas : NetPlan
{
    // The base class is built first, so the inherited context is complete when the controller
    // receives it.
    C controller{context};

    void click(float x, float y, int16_t shift = 0)
    {
        controller.MouseDown(C::LeftButton, shift, x, y);
        controller.MouseUp(C::LeftButton, shift, x, y);
    }
    // Two moves are sent, one halfway and one at the end, so the controller sees a drag in
    // progress before the release.
    void drag(float x0, float y0, float x1, float y1)
    {
        controller.MouseDown(C::LeftButton, 0, x0, y0);
        controller.MouseMove(0, (x0 + x1) / 2, (y0 + y1) / 2);
        controller.MouseMove(0, x1, y1);
        controller.MouseUp(C::LeftButton, 0, x1, y1);
    }
    //! What a refused or cancelled gesture must leave as it was.
    struct Snapshot
    {
        // Both the plan in memory and the stored works are held, so a change written to only one
        // of them still breaks the comparison.
        PlanState plan;
        int32_t works;
        int32_t taskMaxID;
        int32_t nodes;
        QStringList stored;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot()
    {
        return {PlanState::of(*state.Tasks, *state.Project), state.Tasks->Count(), state.Project->taskMaxID,
                view.dNodes->Count(), storedWorks()};
    }
};

TEST(NetCanvasController, DraggingAWorksEndSetsItsWorkingDaysAndTheSaveKeepsThem)
{
    Canvas f;
    // The rest day lies inside the stretched work, and the schedule is recalculated so that the
    // gesture starts from dates that respect it.
    f.state.Calendar->AddRestDay(NetFixture::Start + 6);
    ASSERT_TRUE(ScheduleCalc(f.state.scheduleModel()).CalcKeyPath(true));
    f.click(130, 40); // selects work 20
    ASSERT_EQ(f.view.SeleDTasks->Count(), 1);

    f.controller.MouseDown(C::LeftButton, 0, 148, 40); // its end grip
    EXPECT_EQ(f.view.NowWork, 改变持续时间);
    EXPECT_EQ(f.controller.feedback().canvasPointer, 9);
    f.controller.MouseMove(0, 90, 40);
    EXPECT_EQ(f.controller.feedback().durationLabel, QString()) << "left of the start the box freezes";
    // Day 5 to day 10 spans five calendar days; day 6 is a rest day, so four working days remain.
    f.controller.MouseMove(0, NetFixture::dayX(10), 40);
    EXPECT_EQ(f.controller.feedback().durationLabel, QStringLiteral("持续时间:4(5天)"));
    ASSERT_TRUE(f.controller.feedback().durationBox);
    EXPECT_EQ(f.controller.feedback().durationBox->Right, 200);
    f.controller.MouseUp(C::LeftButton, 0, NetFixture::dayX(10), 40);

    EXPECT_EQ(f.b->PlanTime, 4) << "five calendar days holding one rest day";
    EXPECT_EQ(f.view.NowWork, 空类型);
    EXPECT_EQ(f.canvas.layouts, 1);
    EXPECT_TRUE(f.controller.feedback().redraw);
    // The undo record carries the duration from before the drag, 3, not the new 4.
    EXPECT_EQ(f.view.dResumes->Item(f.view.dResumes->Count())->WorkID, QStringLiteral("20,3"));
    EXPECT_EQ(f.b->TEF, 9);
    EXPECT_EQ(f.storedWorks(), (QStringList{QStringLiteral("10:5"), QStringLiteral("20:4")}));
    const auto read = f.savedAndRead();
    EXPECT_EQ(read->Tasks->Item(QStringLiteral("20"))->PlanTime, 4);
}

TEST(NetCanvasController, AModifierKeyHeldDuringTheDragEndsTheWorkWhereItWasFirstHeld)
{
    Canvas f;
    f.click(130, 40);
    f.controller.MouseDown(C::LeftButton, 0, 148, 40);
    f.controller.MouseMove(0, NetFixture::dayX(9), 40);
    f.controller.MouseMove(1, NetFixture::dayX(11), 40);
    // The first move with a modifier fixes the anchor at x 220, which is day 11; the work starts
    // on day 5, so its length is 6. Following the mouse to day 14 would give 9.
    EXPECT_EQ(f.controller.shiftAnchor, (POINTAPI{220, 40}));
    f.controller.MouseMove(1, NetFixture::dayX(14), 40);
    EXPECT_EQ(f.controller.feedback().durationLabel, QStringLiteral("持续时间:6")) << "the end stays at the anchor";
    f.controller.MouseUp(C::LeftButton, 1, NetFixture::dayX(14), 40);
    EXPECT_EQ(f.b->PlanTime, 6);
    EXPECT_EQ(f.controller.shiftAnchor, POINTAPI{}) << "cleared for the next gesture";
}

TEST(NetCanvasController, ASelectionMovesByWholeHalfDaysAndRowsOnlyWhenItMoved)
{
    Canvas f;
    // Forty pixels across are two days and forty down are one row. The canvas receives the row
    // shift first, hence the pair (1, 2).
    f.drag(50, 40, 50 + 2 * NetFixture::DayWidth, 80);
    ASSERT_EQ(f.canvas.moves.size(), 1u);
    EXPECT_EQ(f.canvas.moves[0], std::pair(1.f, 2.f));
    EXPECT_TRUE(f.controller.feedback().redraw);
    f.drag(50, 40, 50, 40);
    EXPECT_EQ(f.canvas.moves.size(), 1u);
    EXPECT_FALSE(f.controller.feedback().redraw);

    // x 50 lies on work 10's arrow and opens the menu, whereas x 100 is the centre of node 2 and
    // does not.
    f.controller.MouseDown(C::RightButton, 0, 50, 40);
    EXPECT_TRUE(f.controller.feedback().popupMenu);
    f.controller.MouseDown(C::RightButton, 0, 100, 40);
    EXPECT_FALSE(f.controller.feedback().popupMenu) << "not on a node";
    EXPECT_EQ(f.view.NowWork, 空类型);
}

TEST(NetCanvasController, TheInfoBarTakesItsEdgeBeforeTheEditing)
{
    Canvas f;
    f.view.bShowInfoBar = true;
    f.view.mInfoBarW = 250;
    f.controller.MouseMove(0, 252, 300);
    f.controller.MouseDown(C::LeftButton, 0, 252, 300);
    EXPECT_EQ(f.view.mBarState, 鼠标按下);
    EXPECT_EQ(f.view.NowWork, 空类型);
    f.controller.MouseMove(0, 300, 300);
    EXPECT_EQ(f.controller.infoBar().feedback().verticalGuideX, 300.f);
    f.controller.MouseUp(C::LeftButton, 0, 300, 300);
    EXPECT_EQ(f.view.mInfoBarW, 300.f);
    EXPECT_TRUE(f.controller.feedback().redraw);

    f.view.WorkOper = 可增加工作;
    // At x 200 the press is inside the bar, now 300 wide, so even the drawing mode must not start
    // a work.
    f.controller.MouseDown(C::LeftButton, 0, 200, 300);
    EXPECT_EQ(f.view.NowWork, 空类型) << "a press on the info bar draws nothing";
}

// The bar is drawn mInfoBarW x zoom wide: its edge and the presses on it
// are found where it is drawn, and a dragged edge keeps its place at zoom 1.
TEST(NetCanvasController, TheInfoBarIsAsWideOnTheCanvasAsItIsDrawnAtTheZoom)
{
    Canvas f;
    f.view.setPFDSX(2);
    f.view.bShowInfoBar = true;
    f.view.mInfoBarW = 250;
    f.controller.MouseMove(0, 252, 300);
    EXPECT_NE(f.controller.infoBar().feedback().windowPointer, InfoBarTracking::WestEast) << "inside the bar";
    // A width of 250 at zoom 2 puts the drawn edge at 500, so 502 is within reach and 252 is not.
    f.controller.MouseMove(0, 502, 300);
    f.controller.MouseDown(C::LeftButton, 0, 502, 300);
    EXPECT_EQ(f.view.mBarState, 鼠标按下);
    f.controller.MouseMove(0, 400, 300);
    // The drop is divided by the zoom before it is stored: 400 / 2 = 200.
    f.controller.MouseUp(C::LeftButton, 0, 400, 300);
    EXPECT_EQ(f.view.mInfoBarW, 200.f);

    f.view.WorkOper = 可增加工作;
    // x 350 lies beyond the stored width of 200 but inside the drawn 400, so comparing with the
    // unscaled width would wrongly begin a work.
    f.controller.MouseDown(C::LeftButton, 0, 350, 300);
    EXPECT_EQ(f.view.NowWork, 空类型) << "a press on the drawn bar draws nothing";
}

TEST(NetCanvasController, AWorkEndDroppedAtOrLeftOfItsStartAppliesNothing)
{
    Canvas f;
    f.click(130, 40);
    const Canvas::Snapshot before = f.snapshot();
    // The snapshot does not cover undo records, so they are counted separately.
    const int32_t records = f.view.dResumes->Count();
    f.controller.MouseDown(C::LeftButton, 0, 148, 40);
    ASSERT_EQ(f.view.NowWork, 改变持续时间);
    f.controller.MouseMove(0, 60, 40);
    f.controller.MouseUp(C::LeftButton, 0, 60, 40);
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(f.view.dResumes->Count(), records);
    EXPECT_EQ(f.canvas.layouts, 0);
    EXPECT_EQ(f.view.NowWork, 空类型);
}

TEST(NetCanvasController, AWorkDrawnOnEmptyCanvasStandsAloneBetweenTwoNewNodes)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    // y 200 is row 5 at 40 pixels a row, away from the existing nodes, so both ends need new ones.
    f.controller.MouseDown(C::LeftButton, 0, NetFixture::dayX(10), 200);
    EXPECT_EQ(f.view.NowWork, 增加工作);
    f.controller.MouseMove(0, NetFixture::dayX(13), 200);
    // This label has a full-width colon, unlike the one shown while an existing work is resized.
    EXPECT_EQ(f.controller.feedback().durationLabel, QStringLiteral("持续时间：3"));
    EXPECT_EQ(f.controller.feedback().guideAcross, QLineF(200, 200, 260, 200));
    f.controller.MouseUp(C::LeftButton, 0, NetFixture::dayX(13), 200);

    // Ids advance in tens, so the work after 20 is 30.
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(f.dialog->proposedNames, QStringList{QStringLiteral("工作30")});
    EXPECT_EQ(f.dialog->proposedDays, QList<int16_t>{3});
    EXPECT_EQ(made->Name, QStringLiteral("新工作"));
    EXPECT_EQ(made->WBS, QStringLiteral("003"));
    // Following work 20 in the plan's order does not link the two: both link texts stay empty.
    EXPECT_EQ(made->PreviousTask(), f.b);
    EXPECT_EQ(made->PlanTime, 3);
    EXPECT_EQ(made->join + made->join1, QString());
    EXPECT_EQ(std::pair(made->Ns, made->Ne), std::pair(5, 6));
    EXPECT_EQ(made->drawY, 5);
    EXPECT_EQ(f.view.SeleNodes->Count(), 2);
    EXPECT_EQ(f.view.dResumes->Item(1)->CType, 3);
    EXPECT_EQ(f.view.WorkOper, 可增加工作) << "ready for the next work";
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("5"))->outWkSteam, QStringLiteral("30,"));
    EXPECT_EQ(f.storedWorks().last(), QStringLiteral("30:3"));

    const auto read = f.savedAndRead();
    ASSERT_TRUE(read->Tasks->Item(QStringLiteral("30")));
    EXPECT_EQ(read->Tasks->Item(QStringLiteral("30"))->WBS, QStringLiteral("003"));
    EXPECT_TRUE(read->dNodes->Item(QStringLiteral("6")));
}

TEST(NetCanvasController, AWorkDrawnFromANodeFollowsTheWorksEnteringIt)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    f.drag(100, 40, NetFixture::dayX(9), 80);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->join, QStringLiteral("10;")) << "after 10, not beside 20";
    EXPECT_EQ(f.a->join1, QStringLiteral("20;30;"));
    EXPECT_EQ(made->Ns, 2);
    EXPECT_EQ(made->Ne, 5);
    EXPECT_EQ(made->drawY, 2);
    // Work 10 takes five days from the start, so its successor can begin at 5.
    EXPECT_EQ(made->TES, 5);
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("2"))->outWkSteam, QStringLiteral("20,30,"));
}

TEST(NetCanvasController, AfterADummyWorkTheNewWorkFollowsTheWorksBeforeIt)
{
    Canvas f;
    // The end node is given first, then the start node.
    f.view.dFws->Add(4, 3, 3, 0, QString()); // node 3 (day 8) to node 4 (day 12)
    f.context.rebuildNodeStreams();
    f.view.WorkOper = 可增加虚工作;
    const Canvas::Snapshot before = f.snapshot();
    ScriptedPrompt prompt;
    f.drag(240, 120, NetFixture::dayX(15), 120);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("在虚工作后不能加虚工作！")});
    EXPECT_EQ(f.snapshot(), before);
    // The relation is checked on its own because the snapshot holds no dummy works.
    EXPECT_EQ(f.view.dFws->Item(1)->Mrel, QString());

    f.view.WorkOper = 可增加工作;
    f.drag(240, 120, NetFixture::dayX(15), 120);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->join, QStringLiteral("20FS4;")) << "lagged by the dummy work's length";
    EXPECT_EQ(f.b->join1, QStringLiteral("30FS4;"));
    EXPECT_EQ(f.view.dFws->Item(1)->Mrel, QStringLiteral("FS"));
    // Work 20 ends at day 8 and the lag adds 4, the distance from node 3 to node 4.
    EXPECT_EQ(made->TES, 12);
}

TEST(NetCanvasController, WithoutWorksBeforeItTheNewWorkStartsWithTheFirstWorkBesideIt)
{
    Canvas f;
    const CTaskPtr beside = f.work(40, 1, 3, 2, 2, QStringLiteral("003"));
    f.state.Project->taskMaxID = 40;
    // Adding a work through the fixture leaves the nodes untouched, so their lists of entering and
    // leaving works must be rebuilt before the drag.
    f.context.rebuildNodeStreams();
    f.view.WorkOper = 可增加工作;
    // Node 1 has two leaving works, 10 and 40, but none entering. The new work is therefore tied
    // start to start with the first of them, and work 40 gains no link.
    f.drag(0, 40, NetFixture::dayX(4), 160);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("50"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->join, QStringLiteral("10SS0;"));
    EXPECT_EQ(beside->join1, QString());
    EXPECT_EQ(made->WBS, QStringLiteral("004"));
}

TEST(NetCanvasController, FlowSubNetworkWorksAreNoPredecessorsAndTheSameNodeDrawsNothing)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    const Canvas::Snapshot before = f.snapshot();
    // Both points lie in node 2's square, which runs from 91 to 109 across and from 31 to 49 down.
    f.drag(100, 40, 104, 44);
    EXPECT_TRUE(f.dialog->captions.isEmpty()) << "released on the press node";
    EXPECT_EQ(f.snapshot(), before);

    // With work 10 ruled out as a predecessor, the rule for nodes without entering works applies,
    // and the new work starts beside 20.
    f.a->Flow = 20;
    f.drag(100, 40, NetFixture::dayX(9), 80);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->join, QStringLiteral("20SS0;"));
}

TEST(NetCanvasController, ANewWorkBetweenNodesOfOneRowGoesAboveOrBelowTheirWorks)
{
    // Two pixels decide the side: the row line is at y 40, so 42 puts the work on row 2 and 38 on
    // row 0, though both drops hit node 3.
    for (auto [y, row] : {std::pair{42, 2}, {38, 0}}) {
        Canvas f;
        f.view.WorkOper = 可增加工作;
        f.drag(100, 40, 160, float(y));
        const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->drawY, row) << y;
        EXPECT_EQ(std::pair(made->Ns, made->Ne), std::pair(2, 3));
        EXPECT_EQ(made->join, QStringLiteral("10;"));
    }
}

TEST(NetCanvasController, AWorkDrawnToANodeOnAnotherRowOpensARowForItself)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    // The drop is node 4 on row 3. The new work takes row 2, which pushes that node down to row 4.
    f.drag(100, 40, NetFixture::dayX(12), 120);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Ne, 4);
    EXPECT_EQ(made->drawY, 2);
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("4"))->Ny, 4) << "the row below the press opened";
}

TEST(NetCanvasController, ADrawingThatWouldCloseALoopIsRefusedAndCreatesNothing)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    const Canvas::Snapshot before = f.snapshot();
    ScriptedPrompt prompt;
    f.drag(NetFixture::dayX(8), 40, NetFixture::dayX(0), 40); // from after 20 back to before 10
    EXPECT_EQ(prompt.texts(), QStringList{}) << "leftwards: no working day";

    // The node's day and its rectangle on the canvas are separate data, so both have to be moved
    // for the drag to run rightwards.
    f.view.dNodes->Item(QStringLiteral("1"))->Nx = 12;
    f.canvas.objects.push_back({节点, QStringLiteral("1"), {251, 111, 269, 129}});
    f.canvas.objects.erase(f.canvas.objects.begin()); // node 1 drawn further right, on row 3
    f.drag(NetFixture::dayX(8), 40, 260, 120);
    // Works 10 and 20 already lead from node 1 to node 3, so an arrow from 3 to 1 would close the
    // circle.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("网络有回路！")});
    EXPECT_TRUE(f.dialog->captions.isEmpty()) << "refused before the prompt";
    EXPECT_EQ(f.snapshot(), before);
}

TEST(NetCanvasController, WorksTheHostRemovedWhileThePromptWasOpenAreNotLinked)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    // The change happens while the dialog is open, so predecessors gathered before the prompt
    // would be out of date afterwards.
    f.dialog->whileShown = [&f] {
        f.state.Tasks->Remove(QStringLiteral("10"));
        f.b->join.clear();
    };
    f.drag(100, 40, NetFixture::dayX(9), 80);
    const CTaskPtr made = f.state.Tasks->Item(QStringLiteral("30"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->join, QStringLiteral("20SS0;")) << "beside 20 now that 10 is gone";
    // The fixture still holds the removed work, which makes it possible to check that it received
    // no link to 30.
    EXPECT_EQ(f.a->join1, QStringLiteral("20;"));
}

TEST(NetCanvasController, ACancelledPromptLeavesPlanIdsAndStoreAsTheyWere)
{
    Canvas f;
    f.view.WorkOper = 可增加工作;
    f.dialog->confirm = false;
    const Canvas::Snapshot before = f.snapshot();
    f.drag(100, 40, NetFixture::dayX(9), 80);
    // One caption proves that the prompt was reached, so the unchanged plan is due to the
    // cancellation.
    EXPECT_EQ(f.dialog->captions.size(), 1);
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(f.view.NowWork, 空类型);
}

TEST(NetCanvasController, NewTopLevelCodesPassOverCutCodes)
{
    NetFixture f;
    CTaskPtr previous;
    // An empty plan gives the first code and leaves the previous work null.
    EXPECT_EQ(NewTopLevelCode(*f.state.Tasks, previous), QStringLiteral("001"));
    EXPECT_FALSE(previous);
    const CTaskPtr seventh = f.work(1, 0, 0, 0, 1, QStringLiteral("007"));
    f.work(2, 0, 0, 0, 1, QStringLiteral("cut009"));
    f.work(3, 0, 0, 0, 1, QStringLiteral("002"));
    // The highest number counts, not the last one added: 007 leads to 008 although 002 follows it,
    // and the cut code 009 is ignored.
    EXPECT_EQ(NewTopLevelCode(*f.state.Tasks, previous), QStringLiteral("008"));
    EXPECT_EQ(previous, seventh);
    // The codes must be compared as numbers, since as text 999 would rank above 1000.
    f.work(4, 0, 0, 0, 1, QStringLiteral("999"));
    f.work(5, 0, 0, 0, 1, QStringLiteral("1000"));
    EXPECT_EQ(NewTopLevelCode(*f.state.Tasks, previous), QStringLiteral("1001"));
}

TEST(NetCanvasController, NamesMoveByTheDraggedPixels)
{
    Canvas f;
    f.view.WorkOper = 移动工作名称;
    // The hit test takes the first matching object, so the name is placed at the front of the
    // list.
    f.canvas.objects.insert(f.canvas.objects.begin(), {双代号工作名称, QStringLiteral("10"), {40, 20, 80, 35}});
    f.a->NameOffset = {40, 20, 80, 35};
    f.drag(50, 30, 65, 25);
    f.drag(50, 30, 55, 30);
    // Both drags add up: 15 + 5 across and -5 + 0 down turn the corner (40, 20) into (60, 15).
    EXPECT_EQ(f.a->NameOffset, (RECT{60, 15, 100, 30}));
    EXPECT_EQ(f.a->TxtMouseOffset, (RECT{20, -5, 0, 0}));
    f.drag(50, 30, 50, 30);
    EXPECT_FALSE(f.controller.feedback().redraw);
}

TEST(NetCanvasController, APasteFrameFollowsTheMouseAndAReleaseOutsideEndsThePaste)
{
    Canvas f;
    f.view.WorkOper = 粘贴工作;
    f.controller.pasteFrame = QRect(300, 300, 50, 50);
    // A selected work is needed to show that ending the paste empties the selection without
    // removing anything from the plan.
    f.view.SeleDTasks->Add(f.a);
    f.drag(310, 310, 330, 320);
    EXPECT_EQ(f.controller.pasteFrame, QRect(320, 310, 50, 50));
    EXPECT_EQ(f.view.WorkOper, 粘贴工作) << "released inside the frame";
    f.controller.pasteFrame = QRect(300, 300, 50, 50);
    // The frame starts at 300 and is 50 wide, so its last inside pixel is 349.
    f.click(350, 310);
    EXPECT_EQ(f.view.WorkOper, 移动) << "its right edge lies outside";
    EXPECT_EQ(f.view.SeleDTasks->Count(), 0);
    EXPECT_EQ(f.state.Tasks->Count(), 2);
}

TEST(NetCanvasController, AnAreaDrawnRightwardsEnclosesLeftwardsTouches)
{
    Canvas f;
    // Both arrows, from 10 to 91 and from 110 to 151, fit between 0 and 160, but the node squares
    // reach down to 49, past the area's lower edge at 45.
    f.drag(0, 30, 160, 45);
    EXPECT_EQ(f.view.SeleDTasks->Count(), 2);
    EXPECT_EQ(f.view.SeleNodes->Count(), 0) << "nodes stick out of the area";
    // Drawn leftwards from 120, the area only has to touch: work 20 begins at 110, and nodes 1 and
    // 2 overlap it while node 3 begins at 151.
    f.drag(120, 30, 0, 45);
    EXPECT_EQ(f.view.SeleDTasks->Count(), 2);
    EXPECT_EQ(f.view.SeleNodes->Count(), 2);
    EXPECT_TRUE(f.controller.feedback().selectionMarks);
    // From 5 to 100 only work 10 is enclosed, as work 20 begins at 110.
    f.drag(5, 30, 100, 45);
    EXPECT_EQ(f.view.SeleDTasks->Count(), 1);
}

TEST(NetCanvasController, APictureResizedPastItsCornerIsStoredInOrder)
{
    Canvas f;
    auto picture = std::make_shared<CPic>();
    picture->Id = 1;
    f.view.DPICS->AddEx(picture);
    f.view.SelePICS->AddEx(picture);
    f.canvas.objects.insert(f.canvas.objects.begin(), {图片, QStringLiteral("1"), {400, 200, 500, 280}});
    // The mouse is two pixels outside the corner at (500, 280), and the handle still catches it.
    f.controller.MouseMove(0, 502, 282);
    EXPECT_EQ(f.view.nHandle, 5);
    EXPECT_EQ(f.controller.feedback().canvasPointer, 8);
    f.controller.MouseDown(C::LeftButton, 0, 502, 282);
    EXPECT_EQ(f.view.NowWork, 改变图元大小);
    f.controller.MouseMove(0, 360, 160);
    // The outline keeps the fixed corner as left and top, so right and bottom may be smaller
    // during the drag; only the release puts them in order.
    EXPECT_EQ(f.controller.feedback().pictureOutline, (RECT{400, 200, 360, 160}));
    f.controller.MouseUp(C::LeftButton, 0, 360, 160);
    // The new left edge is 360 / 20 = 18 days from the start, the top is 160 / 40 = 4 rows, and
    // the sizes are the distances back to (400, 200).
    EXPECT_EQ(picture->Pleft, NetFixture::Start + 18);
    EXPECT_EQ(picture->Ptop, 4.f);
    EXPECT_EQ(picture->Pwidth, 40.f);
    EXPECT_EQ(picture->Pheight, 40.f);

    f.view.SeleDTasks->Add(f.a);
    f.controller.MouseMove(0, 502, 282);
    EXPECT_EQ(f.view.nHandle, 0) << "the selection is no longer one picture";
}

} // namespace
} // namespace varo
