/*
 * Plays mouse gestures on the canvas controller and checks what they do to the plan, the selection
 * and the host. Coordinates follow from the fixture's scale: 20 pixels a day with D0 at x = 0, so
 * work 10 spans 0 to 100 and work 20 spans 100 to 160. Presses and moves update the gesture and
 * its feedback, and the release applies the result. Dialogs are not opened by the release or the
 * double click: these return an outcome, which the test passes to follow().
 */
#include "editplan.h"
#include "hdtedit/hdtcanvascontroller.h"
#include "schedule/schedulecalc.h"

namespace varo {
namespace {

class CanvasTest : public EditPlan
{
protected:
    HdtCanvasController canvas{state, state, state.printSet, host, flags};

    //! Hover, press, drag and release with the left button, as the mouse does.
    CanvasOutcome drag(float x0, float y0, float x1, float y1)
    {
        // The button argument is 0 while hovering and 1 while dragging. There is a single move
        // between press and release, so tests that need a turn or a look at the feedback midway
        // call the canvas themselves.
        canvas.move(0, 0, x0, y0);
        canvas.press(1, 0, x0, y0);
        canvas.move(1, 0, x1, y1);
        return canvas.release(1, 0, x1, y1);
    }
    QList<int32_t> selected() const
    {
        QList<int32_t> ids;
        for (const CTaskPtr &w : *view().SelTasks)
            ids << w->Id;
        return ids;
    }
};

TEST_F(CanvasTest, APressOnABarRaisesTaskClickForAnyButtonAndALeftPressStartsADrag)
{
    for (int16_t button : {1, 2, 4}) {
        SCOPED_TRACE(button);
        // Each round starts with nothing selected, so a press does not depend on the one before
        // it.
        view().SelTasks->Clear();
        const CanvasOutcome out = canvas.press(button, 0, 50, midY(10));
        ASSERT_EQ(out.events.size(), 1u);
        EXPECT_EQ(out.events[0].kind, CanvasEvent::TaskClick);
        EXPECT_EQ(out.events[0].work, at(10));
        canvas.release(button, 0, 50, midY(10));
    }
    view().SelTasks->Clear();
    canvas.press(1, 0, 50, midY(10));
    EXPECT_EQ(selected(), QList<int32_t>{10});
    EXPECT_EQ(state.CurrentTask, at(10));
    EXPECT_EQ(view().WorkState, WK_MOVETASK);
    EXPECT_EQ(host.gridRowsOf.last(), 10);
    // The finish date is the last day worked: five days from January 1 end on January 5. The float
    // is 0 because work 20 starts right after.
    EXPECT_EQ(canvas.feedback().tip.text, u"[工作名称]Work 10\r\n[开始时间]2024-01-01    [持续时间]5\r\n"
                                          u"[结束时间]2024-01-05    [自由时差]0"_qs);
}

TEST_F(CanvasTest, WithoutAllowEditAPressOnlySelectsAndTellsTheHost)
{
    flags.AllowEdit = false;
    const CanvasOutcome out = canvas.press(1, 0, 50, midY(10));
    EXPECT_EQ(out.events.size(), 1u);
    EXPECT_EQ(selected(), QList<int32_t>{10});
    EXPECT_EQ(view().WorkState, WK_VIEW);
    EXPECT_FALSE(canvas.feedback().tip.shown);
    EXPECT_TRUE(canvas.release(1, 0, 50, midY(10)).events.size() == 1);
}

TEST_F(CanvasTest, TheTooltipStaysOnTheCanvas)
{
    // Day 40 lies at x = 800, beyond the canvas width of 600, so each x in the table hits the bar.
    at(10)->drwEF = 40; // a bar across the canvas
    // Below the pointer while 60 pixels remain under it, else above it.
    const struct
    {
        float x;
        int32_t row;
        float left;
        float below;
    } cases[] = {{5, 1, 10, 10}, {500, 1, 325, 10}, {200, 12, 68, -60}};
    for (const auto &c : cases) {
        at(10)->HdtRow = c.row;
        const float y = midY(10);
        canvas.press(1, 0, c.x, y);
        EXPECT_EQ(canvas.feedback().tip.at, QPointF(c.left, y + c.below)) << c.x;
        canvas.release(1, 0, c.x, y);
    }
}

TEST_F(CanvasTest, MovingABarTwoDaysGivesItAStartConstraintSavedWithTheSchedule)
{
    // 40 pixels are two days, so the constraint lands on D0 + 2 and work 20 moves to day 2 + 5 =
    // 7.
    drag(50, midY(10), 90, midY(10));
    EXPECT_EQ(at(10)->forceType, 1);
    EXPECT_EQ(at(10)->forceTime, d0() + 2);
    EXPECT_EQ(at(10)->PlanTime, 5);
    EXPECT_EQ(at(10)->drwES, 2);
    EXPECT_EQ(at(20)->drwES, 7);
    EXPECT_EQ(storedRow(10), u"5 1 %1 2 "_qs.arg(d0() + 2));
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(view().WorkState, WK_VIEW);
}

TEST_F(CanvasTest, TheDragTooltipShowsTheNewDatesAndAnUnknownFreeFloat)
{
    canvas.move(0, 0, 50, midY(10));
    canvas.press(1, 0, 50, midY(10));
    canvas.move(1, 0, 90, midY(10));
    // Nothing is recalculated before the release, so the free float is shown as a question mark.
    // The gaps between the fields are two spaces here but four in the tip of a plain press.
    EXPECT_EQ(canvas.feedback().tip.text, u"[工作名称]Work 10\r\n[开始时间]2024-01-03  [持续时间]5\r\n"
                                          u"[结束时间]2024-01-07  [自由时差] ? "_qs);
    // The band is the bar's new place: two days make 40 pixels and five days make a width of 100.
    EXPECT_EQ(canvas.feedback().band.left, 40);
    EXPECT_EQ(canvas.feedback().band.width, 100);
}

TEST_F(CanvasTest, AMoveKeepsAFractionalDuration)
{
    at(10)->PlanTime = 2.3f;
    calculate();
    // One day into the bar, because x = 50 would miss it: 2.3 days are only 46 pixels wide.
    const float x = dayX(1);
    drag(x, midY(10), x + 40, midY(10));
    EXPECT_EQ(at(10)->PlanTime, 2.3f);
    EXPECT_EQ(at(10)->forceType, 1);
}

TEST_F(CanvasTest, PullingTheFinishEndGivesWholeWorkingDays)
{
    state.Calendar->AddRestDay(d0() + 5);
    calculate();
    // The press is 2 pixels inside the finish end. The pull takes the end to about x = 140, seven
    // calendar days, and the rest day on D0 + 5 leaves six working days.
    drag(98, midY(10), 138, midY(10));
    EXPECT_EQ(at(10)->PlanTime, 6);
    EXPECT_EQ(at(10)->forceType, 0);
    EXPECT_TRUE(storedRow(10).startsWith(u"6 0"_qs));
}

TEST_F(CanvasTest, APullBackedOntoTheBarsStartAppliesNothing)
{
    const QStringList before = picture();
    canvas.move(0, 0, 98, midY(10));
    canvas.press(1, 0, 98, midY(10));
    canvas.move(1, 0, 138, midY(10));
    // Back to one pixel from the bar's start, which leaves no whole day to apply.
    canvas.move(1, 0, 1, midY(10));
    canvas.release(1, 0, 1, midY(10));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(CanvasTest, MovingAFixedWindowShiftsTheWindow)
{
    const float x = dayX(3);
    // A fixed window keeps both its ends in forceTime1 and forceTime, so both move by two days and
    // no constraint type is set.
    drag(x, midY(40), x + 40, midY(40));
    EXPECT_EQ(at(40)->forceTime1, d0() + 4);
    EXPECT_EQ(at(40)->forceTime, d0() + 7);
    EXPECT_EQ(at(40)->forceType, 0);
}

TEST_F(CanvasTest, MilestonesReadOnlyWorksAndShortDragsStayWhereTheyAre)
{
    const QStringList before = picture();
    const float m = float(bar(30).Left + 2);
    drag(m, midY(30), m + 40, midY(30));
    const float r = float(bar(50).Left + 10);
    drag(r, midY(50), r + 40, midY(50));
    // Three pixels are well under a day at this scale, so the gesture counts as a click and not as
    // a move.
    drag(50, midY(10), 53, midY(10));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(CanvasTest, WithPlanTimesShownNothingIsDragged)
{
    view().TStyle = 0;
    const QStringList before = picture();
    canvas.move(0, 0, 50, midY(10));
    canvas.press(1, 0, 50, midY(10));
    canvas.move(1, 0, 90, midY(10));
    EXPECT_FALSE(canvas.feedback().band.shown);
    canvas.release(1, 0, 90, midY(10));
    EXPECT_EQ(picture(), before);
}

TEST_F(CanvasTest, AFailedMoveGivesTheWorkItsEarlierConstraintBack)
{
    CTaskPtr window = at(40);
    CTaskPtr child = at(60);
    child->BLevel = 2;
    child->setParent(window);
    window->childTasks->Add(child);
    // The parent window now ends on D0 + 6. The drag moves the child by 200 pixels, ten days, so
    // it lands beyond that end and the calculation fails with a message. The constraint is written
    // before that calculation, so it has to be put back afterwards.
    window->forceTime = d0() + 6;
    calculate();
    const QStringList before = picture();
    const float x = float(bar(60).Left + 10);
    drag(x, midY(60), x + 200, midY(60));
    EXPECT_FALSE(prompt.texts().isEmpty());
    EXPECT_EQ(child->forceType, 1);
    EXPECT_EQ(child->forceTime, d0() + 1);
    EXPECT_EQ(picture(), before);
}

TEST_F(CanvasTest, ARelationDrawnFromBarToBarOpensTheEditorAfterTheRelease)
{
    canvas.move(0, 0, 50, midY(10));
    canvas.press(1, 0, 50, midY(10));
    canvas.move(1, 0, 50, midY(20));
    EXPECT_TRUE(canvas.feedback().line.shown);
    // At x = 50 the pointer is in row 2 but left of work 20's bar, which starts at 100; the
    // release at 120 is on the bar and so names the successor.
    const CanvasOutcome out = canvas.release(1, 0, 120, midY(20));
    EXPECT_TRUE(dialogs.opened.isEmpty());
    ASSERT_EQ(out.follow, CanvasOutcome::RelationEditor);
    EXPECT_EQ(out.predecessor, at(10));
    EXPECT_EQ(out.successor, at(20));
    EXPECT_EQ(state.CurrentTask, at(20));
    canvas.follow(out, dialogs);
    EXPECT_EQ(dialogs.opened, QStringList{u"relation 10 -> 20"_qs});
    EXPECT_EQ(host.queuedRefreshes, 1);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(CanvasTest, NoRelationIsDrawnToOrFromAReadOnlyWork)
{
    const float r = float(bar(50).Left + 10);
    EXPECT_EQ(drag(50, midY(10), r, midY(50)).follow, CanvasOutcome::None);
    EXPECT_EQ(drag(r, midY(50), 50, midY(10)).follow, CanvasOutcome::None);
    // 200 pixels down is more than six rows of 30, so the line ends below the last work.
    EXPECT_EQ(drag(50, midY(10), 50, midY(10) + 200).follow, CanvasOutcome::None);
}

TEST_F(CanvasTest, BandsSelectTheBarsTheyEncloseOrTouch)
{
    const float top = float(bar(10).Top) - 2;
    const float bottom = float(bar(20).Bottom) + 2;
    // Drawn to the right, the band takes only bars it fully encloses: work 10 starts at x = 0,
    // left of the band's edge at 5, and is left out. Drawn to the left, below, touching is enough
    // and both are selected.
    drag(5, top, 170, bottom);
    EXPECT_EQ(selected(), QList<int32_t>{20});
    EXPECT_EQ(state.CurrentTask, at(20));
    drag(170, top, 30, bottom);
    EXPECT_EQ(selected(), (QList<int32_t>{10, 20}));
    EXPECT_FALSE(canvas.feedback().band.shown);
}

TEST_F(CanvasTest, TheFrontLineFollowsTheMouseAndStopsAfterTheFirstShownDay)
{
    view().HdFree = u"SCH,"_qs;
    const struct
    {
        float x;
        double expected;
    } cases[] = {{100, d0() + 5}, {-30, d0() + 1}};
    for (const auto &c : cases) {
        // The date is 0 until a line has been set, and the first round then grabs at D0. The
        // second round grabs the line where the first one left it, at D0 + 5.
        const float lineX = dayX(state.printSet->mCurQFXDate ? state.printSet->mCurQFXDate - d0() : 0);
        canvas.move(0, 0, lineX + 2, 300);
        canvas.press(1, 0, lineX + 2, 300);
        canvas.move(1, 0, c.x, 300);
        EXPECT_TRUE(canvas.feedback().frontMarkerShown);
        canvas.release(1, 0, c.x, 300);
        EXPECT_EQ(state.printSet->mCurQFXDate, c.expected);
    }
}

TEST_F(CanvasTest, ANoteMovesByWholeRowsAndHalfDays)
{
    const CTxtPtr note = view().DTXTS->Add(u"note"_qs, float(d0() + 10), 7, 60, 20, 0, u"宋体"_qs, 9);
    const float y = view().GetPosY(7) + 5;
    drag(210, y, 250, y + 60);
    EXPECT_EQ(note->Mleft, float(d0() + 12));
    EXPECT_EQ(note->Mtop, 9);
    // The note's left edge is now at x = 240, so 250 is still on it. Ten pixels are half a day,
    // which gives 12.5.
    drag(250, y + 65, 260, y + 65);
    EXPECT_EQ(note->Mleft, float(d0() + 12.5));
    EXPECT_EQ(view().dResumes->Count(), 2);
    EXPECT_EQ(view().SeleTXTS->Count(1), 1);
}

TEST_F(CanvasTest, AMirroredPictureKeepsItsGripsWhereTheyAreOnTheScreen)
{
    CPicsPtr pics = view().DPICS;
    auto pic = std::make_shared<CPic>();
    pic->Id = 1;
    pic->Pleft = float(d0() + 10);
    pic->Ptop = 7;
    pic->Pwidth = 40;
    pic->Pheight = 30;
    pics->AddEx(pic);
    const float top = view().GetPosY(7);
    drag(210, top + 5, 210, top + 5); // selects it
    ASSERT_EQ(view().SelePICS->Count(), 1);
    // The left edge stays at x = 200 while the right one goes to 150, so the width becomes 150 -
    // 200 = -50.
    drag(243, top + 15, 150, top + 15); // the right-middle grip past the left edge
    EXPECT_EQ(pic->Pleft, float(d0() + 10));
    EXPECT_EQ(pic->Pwidth, -50);
    // On the screen the picture now spans 150 to 200, and its right side is the stored Pleft.
    // Pulling that to 260 moves Pleft to D0 + 13, and the width becomes 150 - 260 = -110, which
    // keeps the other edge at 150.
    drag(203, top + 15, 260, top + 15); // the grip on the screen's right side
    EXPECT_EQ(pic->Pleft, float(d0() + 13));
    EXPECT_EQ(pic->Pwidth, -110);
}

TEST_F(CanvasTest, EdgeScrollingMovesThePressPointByWhatTheViewScrolled)
{
    host.chartStep = 37;
    host.ruler = 10;
    host.gridStep = 1;
    canvas.move(0, 0, 50, midY(10));
    canvas.press(1, 0, 50, midY(10));
    canvas.move(1, 0, -5, midY(10));
    // The press point has to travel with the scrolled content: 50 + 37 = 87. When the host reports
    // no scrolling, as in the next step, it must stay.
    EXPECT_EQ(canvas.gesture().sngDownX, 87);
    host.chartStep = 0;
    canvas.move(1, 0, -5, midY(10));
    EXPECT_EQ(canvas.gesture().sngDownX, 87);
    const int32_t downY = canvas.gesture().lngDownY;
    canvas.move(1, 0, 50, 5);
    // y = 5 is inside the ruler strip of 10, so the grid scrolls one row, and a row is 30 pixels.
    EXPECT_EQ(canvas.gesture().lngDownY, downY + 30);
}

TEST_F(CanvasTest, ADoubleClickOnRelationLinesPicksEachRelationOnceFromTheWholePlan)
{
    at(20)->HdtRow = -1; // not shown, still found
    LinkLineRegistry &links = view().mDJXRectCol;
    // The last two arguments are successor and predecessor. Relation 10 to 20 has two lines here,
    // the second one 5 pixels away from the click, while the line of 20 to 30 passes right under
    // it.
    links.AddDJXStructNew(300, 40, 300, 100, 20, 10);
    links.AddDJXStructNew(290, 50, 320, 50, 30, 20);
    links.AddDJXStructNew(296, 45, 310, 45, 20, 10);
    canvas.press(1, 0, 301, 50);
    canvas.release(1, 0, 301, 50);
    const CanvasOutcome out = canvas.doubleClick();
    ASSERT_EQ(out.follow, CanvasOutcome::RelationEditor);
    EXPECT_EQ(view().nDJXGridRows, 3);
    EXPECT_EQ(links.DJXRelationArraySTask(2), 30);
    EXPECT_EQ(state.CurrentTask, at(20));
    canvas.follow(out, dialogs);
    EXPECT_EQ(dialogs.opened, QStringList{u"relation 10 -> 20"_qs});
    EXPECT_FALSE(state.printSet->bDJXFocus);
}

TEST_F(CanvasTest, ADoubleClickOnARelationToAMissingWorkOpensNothing)
{
    view().mDJXRectCol.AddDJXStructNew(300, 40, 300, 100, 20, 99);
    canvas.press(1, 0, 301, 50);
    canvas.release(1, 0, 301, 50);
    EXPECT_EQ(canvas.doubleClick().follow, CanvasOutcome::None);
}

TEST_F(CanvasTest, ADoubleClickOnABarOpensTheWorkDialogOrTellsTheHost)
{
    canvas.press(1, 0, 50, midY(10));
    canvas.release(1, 0, 50, midY(10));
    CanvasOutcome out = canvas.doubleClick();
    ASSERT_EQ(out.follow, CanvasOutcome::WorkDialog);
    canvas.follow(out, dialogs);
    EXPECT_EQ(at(10)->Name, u"Edited"_qs);
    EXPECT_EQ(host.refreshes, 1);

    flags.AllowShowWorkInfo = false;
    canvas.press(1, 0, 50, midY(10));
    canvas.release(1, 0, 50, midY(10));
    out = canvas.doubleClick();
    EXPECT_EQ(out.follow, CanvasOutcome::None);
    // With the work dialog switched off, the double click reaches the host as an event instead.
    ASSERT_EQ(out.events.size(), 1u);
    EXPECT_EQ(out.events[0].kind, CanvasEvent::TaskDblClick);
}

TEST_F(CanvasTest, ARightPressOpensThePopupOnlyWhenAllowed)
{
    EXPECT_EQ(canvas.press(2, 0, 50, midY(10)).follow, CanvasOutcome::TaskPopup);
    canvas.release(2, 0, 50, midY(10));
    flags.AllowPopMenu = false;
    // The selection is emptied so that the check below proves the right press itself selected work
    // 20, even though no popup follows.
    view().SelTasks->Clear();
    EXPECT_EQ(canvas.press(2, 0, 120, midY(20)).follow, CanvasOutcome::None);
    EXPECT_EQ(selected(), QList<int32_t>{20});
}

} // namespace
} // namespace varo
