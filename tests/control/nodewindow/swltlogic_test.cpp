// The single-code window's rules apart from the window: zoom steps, scroll
// ranges, keys per mouse mode, undo records, find and snap.
#include "nodewindow/swltextent.h"
#include "nodewindow/swltfind.h"
#include "nodewindow/swltkeys.h"
#include "nodewindow/swltscrollranges.h"
#include "nodewindow/swltsnap.h"
#include "nodewindow/swltundo.h"
#include "nodewindow/swltzoom.h"

#include "../nodedraw/swltplan.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace varo {

namespace {

// Size of a work's box at zoom 1. The odd sides make its halves 56.5 and 28.5, which are the
// limits the snap test works against.
const QSize Box(113, 57);

TEST(SwltZoom, StepsByATenthBetweenItsBounds)
{
    std::vector<float> in;
    float z = 1;
    for (int i = 0; i < 7; ++i)
        in.push_back(z = SwltZoom::zoomedIn(z));
    const float shown[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    for (size_t i = 0; i < std::size(shown); ++i)
        EXPECT_FLOAT_EQ(in[i], shown[i]) << i;
    // The fifth step lands just above 1.5; only the next one gives 1.5 itself.
    EXPECT_GT(in[4], 1.5f);
    EXPECT_EQ(in[5], 1.5f);
    EXPECT_EQ(in[6], 1.5f);

    z = 1;
    int steps = 0;
    // An empty result, not a repeated value, marks the lower end. The seventh step from 1 lands
    // just below 0.3, and from there the eighth is refused; the limit of 20 turns an endless loop
    // into a failure.
    while (const std::optional<float> out = SwltZoom::zoomedOut(z)) {
        z = *out;
        ++steps;
        ASSERT_LT(steps, 20);
    }
    EXPECT_EQ(steps, 7);
    EXPECT_FLOAT_EQ(z, 0.3f);
    EXPECT_LT(z, 0.3f);
}

TEST(SwltScrollRanges, FiftyPixelsAStepAndAtMost32760Steps)
{
    struct Case
    {
        int32_t extent;
        int32_t shown;
        std::optional<int32_t> max;
    };
    // The maximum is the hidden part over 50, rounded: 625 - 500 = 125 gives 2.5 and so 2, while
    // 126 gives 2.52 and so 3. A drawing that just fits has no range, which is not the same as a
    // maximum of 0. The cap is met exactly at 1,638,000 / 50 = 32760.
    const Case cases[] = {
        {500, 500, std::nullopt}, {400, 500, std::nullopt}, {575, 500, 2}, // 1.5 steps: halves to even
        {625, 500, 2},            {626, 500, 3},           {1'638'500, 500, 32760}, {200'000'000, 500, 32760},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SwltScrollRanges::maximum(c.extent, c.shown), c.max) << c.extent;
    EXPECT_EQ(SwltScrollRanges::offsetFor(3, 1), 150);
    EXPECT_EQ(SwltScrollRanges::offsetFor(3, 0.5f), 300);
    // 150 / 1.5000001 falls just short of 100, so the offset has to be rounded; cutting it off
    // would give 99. Zooming in by steps reaches such a value just above 1.5.
    EXPECT_EQ(SwltScrollRanges::offsetFor(3, 1.5000001f), 100);
}

TEST(SwltKeys, EachModeBlocksWhatWouldDisturbIt)
{
    using C = SwltKeys::Command;
    const SwltKeys::Bar mid {true, 2, 5};
    struct Case
    {
        int key;
        QString mode;
        C command;
        int dx = 0;
        int dy = 0;
    };
    // A box drag (WOKCHANGE) stops the zoom but lets the arrows scroll, whereas WOKADDREL stops
    // both. The two note modes block the zoom and give Delete its target; with an empty mode
    // Delete does nothing.
    const Case cases[] = {
        {Qt::Key_Z, u""_qs, C::ZoomOut},
        {Qt::Key_F11, u"SELEWORKS"_qs, C::ZoomOut},
        {Qt::Key_F8, u""_qs, C::ZoomOut},
        {Qt::Key_X, u""_qs, C::ZoomIn},
        {Qt::Key_F9, u""_qs, C::ZoomIn},
        {Qt::Key_F7, u"OVKMOV"_qs, C::ZoomIn},
        {Qt::Key_Z, u"PICCANCHANGE"_qs, C::None},
        {Qt::Key_X, u"TXTCANCHANGE"_qs, C::None},
        {Qt::Key_F8, u"WOKCHANGE"_qs, C::None},
        {Qt::Key_F7, u"WOKADDREL"_qs, C::None},
        {Qt::Key_Left, u""_qs, C::Scroll, -1, 0},
        {Qt::Key_Right, u"WOKCHANGE"_qs, C::Scroll, 1, 0},
        {Qt::Key_Up, u""_qs, C::Scroll, 0, -1},
        {Qt::Key_Down, u""_qs, C::Scroll, 0, 1},
        {Qt::Key_Down, u"WOKADDREL"_qs, C::None},
        {Qt::Key_Delete, u"PICCANCHANGE"_qs, C::DeletePicture},
        {Qt::Key_Delete, u"TXTCANCHANGE"_qs, C::DeleteText},
        {Qt::Key_Delete, u""_qs, C::None},
        {Qt::Key_A, u""_qs, C::None},
    };
    for (const Case &c : cases) {
        const SwltKeys::Action a = SwltKeys::dispatch(c.key, c.mode, mid, mid);
        EXPECT_EQ(a.command, c.command) << c.key << " in " << c.mode.toStdString();
        EXPECT_EQ(a.dx, c.dx) << c.key;
        EXPECT_EQ(a.dy, c.dy) << c.key;
    }
}

TEST(SwltKeys, ArrowsStayWithinAShownBar)
{
    // The last two numbers are the bar's value and maximum; a key that would step outside 0 to the
    // maximum yields None instead of a Scroll.
    const SwltKeys::Bar atStart {true, 0, 4};
    const SwltKeys::Bar atEnd {true, 4, 4};
    const SwltKeys::Bar hidden {false, 0, 0};
    using C = SwltKeys::Command;
    EXPECT_EQ(SwltKeys::dispatch(Qt::Key_Left, {}, atStart, atStart).command, C::None);
    EXPECT_EQ(SwltKeys::dispatch(Qt::Key_Right, {}, atStart, atStart).command, C::Scroll);
    EXPECT_EQ(SwltKeys::dispatch(Qt::Key_Down, {}, atEnd, atEnd).command, C::None);
    EXPECT_EQ(SwltKeys::dispatch(Qt::Key_Up, {}, atEnd, atEnd).command, C::Scroll);
    EXPECT_EQ(SwltKeys::dispatch(Qt::Key_Right, {}, hidden, hidden).command, C::None);
}

class SwltUndoTest : public ::testing::Test
{
protected:
    SwltUndoTest()
    {
        place(plan.add(12), 245, 82);
        place(plan.add(13), 383, 82);
        place(plan.add(14), 10, 10).drawNum = 0; // inside a collapsed summary
    }

    static CTask &place(CTask &w, int32_t x, int32_t y)
    {
        w.Cx2 = x;
        w.Cy2 = y;
        return w;
    }

    SwltPlan plan;
    CTasks selection;
    SwltUndo undo;
};

TEST_F(SwltUndoTest, ALayoutSnapshotHoldsEveryShownWorkAndPutsThemBack)
{
    undo.ResumeMove(selection); // nothing selected: no record
    EXPECT_EQ(undo.records().Count(), 0);
    // The record is taken from the whole plan, not from the selection, which is empty here. Work
    // 14 has a position too, but its drawNum of 0 keeps it out of the string.
    undo.ResumeAutoChange(*plan.plan);
    ASSERT_EQ(undo.records().Count(), 1);
    const Cresume &r = *undo.records().Item(1);
    EXPECT_EQ(r.Id, 1);
    EXPECT_EQ(r.CType, 1);
    EXPECT_EQ(r.WorkID, u"12,245,82;13,383,82;"_qs);

    place(plan.work(12), 0, 0);
    place(plan.work(13), 0, 0);
    // Undoing reads the positions from the last record, writes them into the works and drops the
    // record, so a record serves once.
    undo.DwltResume(*plan.plan, selection);
    EXPECT_EQ(plan.work(12).Cx2, 245);
    EXPECT_EQ(plan.work(13).Cx2, 383);
    EXPECT_EQ(plan.work(13).Cy2, 82);
    EXPECT_EQ(selection.Count(), 0); // a layout snapshot selects nothing
    EXPECT_EQ(undo.records().Count(), 0);
}

TEST_F(SwltUndoTest, AMoveIsUndoneLastFirstAndSelectsItsWorksAgain)
{
    selection.Add(plan.plan->Item(u"13"_qs));
    // A record holds the positions at the time of the call, so it has to be made before the move:
    // the first one keeps 383,82 and the second 500,100.
    undo.ResumeMove(selection);
    place(plan.work(13), 500, 100);
    undo.ResumeMove(selection);
    place(plan.work(13), 900, 300);
    selection.Clear();
    ASSERT_EQ(undo.records().Count(), 2);
    EXPECT_EQ(undo.records().Item(2)->Id, 2);
    EXPECT_EQ(undo.records().Item(2)->WorkID, u"13,500,100;"_qs);

    undo.DwltResume(*plan.plan, selection);
    EXPECT_EQ(plan.work(13).Cx2, 500);
    ASSERT_EQ(selection.Count(), 1);
    undo.DwltResume(*plan.plan, selection);
    EXPECT_EQ(plan.work(13).Cx2, 383);
    EXPECT_EQ(selection.Count(), 1); // already selected: once
    undo.DwltResume(*plan.plan, selection); // an empty list: nothing
    EXPECT_EQ(plan.work(13).Cx2, 383);
}

TEST_F(SwltUndoTest, AnEntryNamingNoWorkIsPassedOverAndTheRestRestored)
{
    plan.add(99);
    // Work 99 is selected ahead of 12 and is gone by the time of the undo, which has to get past
    // its entry to restore 12.
    selection.Add(plan.plan->Item(u"99"_qs));
    selection.Add(plan.plan->Item(u"12"_qs));
    undo.ResumeMove(selection);
    plan.plan->Remove(u"99"_qs);
    place(plan.work(12), 1, 1);
    selection.Clear();
    undo.DwltResume(*plan.plan, selection);
    EXPECT_EQ(plan.work(12).Cx2, 245);
    EXPECT_EQ(selection.Count(), 1);
    EXPECT_EQ(undo.records().Count(), 0);
}

class SwltFindTest : public ::testing::Test
{
protected:
    SwltFindTest()
    {
        for (int32_t id : {1, 2, 3}) {
            CTask &w = plan.add(id);
            w.Name = u" 工作"_qs + QString::number(id);
        }
        plan.work(3).drawNum = 0;
        // Half of this canvas, 200 x 150, is how far in from the top left a found box is set where
        // the range allows. hMax and vMax count scroll steps of 50 pixels, not pixels.
        view.canvas = QSize(400, 300);
        view.box = Box;
        view.hMax = 40;
        view.vMax = 30;
    }

    SwltFind::Result find(int32_t id) const { return SwltFind::find(*plan.plan, plan.plan->Item(QString::number(id)), view); }

    SwltPlan plan;
    SwltFind::View view;
};

TEST_F(SwltFindTest, AWorkNotShownIsReportedByIdOrByName)
{
    EXPECT_EQ(SwltFind::find(*plan.plan, nullptr, view).message, QString());
    EXPECT_EQ(find(3).message, u"不存在代号为(3)的工作"_qs);
    // Its Id is left unset, so the search goes by name, and the message gives the name instead of
    // the id.
    const CTaskPtr unnamed = CTask::create();
    unnamed->Name = u"0"_qs;
    EXPECT_EQ(SwltFind::find(*plan.plan, unnamed, view).message, u"不存在名称为(0)的工作"_qs);
    plan.add(0).Name = u" 0 "_qs;
    EXPECT_EQ(SwltFind::find(*plan.plan, unnamed, view).work, plan.plan->Item(u"0"_qs));
    const SwltFind::Result shown = find(2);
    EXPECT_EQ(shown.work, plan.plan->Item(u"2"_qs));
    EXPECT_TRUE(shown.message.isEmpty());
    EXPECT_FALSE(shown.hValue); // in view: no scrolling
    EXPECT_FALSE(shown.vValue);
}

// A box beyond the bars' reach is scrolled to the end of the range; the work stays where it is.
TEST_F(SwltFindTest, ScrollValuesStayInRangeAndTheWorkStays)
{
    CTask &w = plan.work(2);
    w.Cx2 = 5000; // (5000 - 200) / 50 = 96 steps, past the 40 the bar has
    w.Cy2 = 400;  // (400 - 150) / 50 = 5 steps
    SwltFind::Result r = find(2);
    EXPECT_EQ(r.hValue, 40);
    EXPECT_EQ(r.vValue, 5);
    EXPECT_EQ(w.Cx2, 5000);

    // Left of the view: scrolled back a step of 50 pixels each.
    view.offsetX = 3000;
    w.Cx2 = 1000;
    view.zoom = 0.5f;
    r = find(2);
    EXPECT_EQ(r.hValue, 6); // 0.5 x 1000 = 500 less half the canvas, over 50
    // Half a canvas back from 150 would be negative, so the box's own position sets the value, and
    // 3 steps bring it to the left edge instead of the middle.
    w.Cx2 = 300;
    EXPECT_EQ(find(2).hValue, 3); // within half a canvas of the start: 0.5 x 300 / 50

    w.Cx2 = -900; // not placed: scrolled to the start, not moved
    view.offsetX = 0;
    w.Cy2 = 0;
    r = find(2);
    EXPECT_EQ(r.hValue, 0);
    EXPECT_EQ(w.Cx2, -900);
}

TEST(SwltFind, TheMarkFramesTheBoxAtTheZoom)
{
    CTask w;
    w.Cx2 = 300;
    w.Cy2 = 100;
    // Left is (300 - 100) x 0.5 = 100 and top (100 - 20) x 0.5 = 40. The box adds 56.5 and 28.5,
    // whose halves are dropped. Both corners belong to a QRect, so this one measures 57 x 29
    // pixels.
    EXPECT_EQ(SwltFind::mark(w, 0.5f, 100, 20, Box), QRect(QPoint(100, 40), QPoint(156, 68)));
}

TEST(SwltSnap, NearlyAlignedBoxesTakeTheLargerCorner)
{
    SwltPlan plan;
    CTask &a = plan.add(1);
    CTask &b = plan.add(2);
    CTask &c = plan.add(3);
    CTask &hidden = plan.add(4);
    // Work a takes part in two alignments: across with b, where both go to 150, and down with c,
    // where both go to 128.
    a.Cx2 = 100, a.Cy2 = 100;
    b.Cx2 = 150, b.Cy2 = 300;   // 50 across: less than half a box (56.5)
    c.Cx2 = 400, c.Cy2 = 128;   // 28 down from a: less than 28.5
    // Ten pixels across from where a and b end up: were it counted, they would be pulled on to
    // 160.
    hidden.Cx2 = 160, hidden.Cy2 = 100;
    hidden.Flow = 99;
    SwltSnap(*plan.plan, Box);
    EXPECT_EQ(a.Cx2, 150);
    EXPECT_EQ(b.Cx2, 150);
    EXPECT_EQ(a.Cy2, 128);
    EXPECT_EQ(c.Cy2, 128);
    EXPECT_EQ(c.Cx2, 400);
    EXPECT_EQ(hidden.Cx2, 160); // not shown: left alone
}

TEST(SwltDrawingExtent, TwoBoxesBeyondTheFarthestCorner)
{
    SwltPlan plan;
    EXPECT_EQ(SwltDrawingExtent(*plan.plan, Box), QSize(226, 114));
    plan.add(1).Cx2 = 700;
    CTask &hidden = plan.add(2);
    hidden.Cy2 = 900;
    hidden.drawNum = 0;
    // The farthest corner is taken for each axis on its own: 700 + 226 from the first work, 900 +
    // 114 from the second. A drawNum of 0 does not leave a work out here, unlike in find and the
    // layout snapshot.
    EXPECT_EQ(SwltDrawingExtent(*plan.plan, Box), QSize(926, 1014));
}

} // namespace

} // namespace varo
