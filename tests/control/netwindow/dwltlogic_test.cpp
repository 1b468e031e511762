/*
 * Checks the arithmetic and decisions behind the network view without opening a window: scroll
 * ranges, zoom steps, finding a work, dragging the thumbnail frame and choosing a key's command.
 * The thumbnail test is a sequence: measure fixes the scales, press picks up the frame, move
 * shifts it and release turns its last place into scroll positions. An empty optional means there
 * is nothing to scroll or zoom to.
 */
#include "netwindow/dwltfind.h"
#include "netwindow/dwltkeys.h"
#include "netwindow/dwltscrollranges.h"
#include "netwindow/dwltthumbnail.h"
#include "netwindow/dwltzoom.h"

#include "dwltfixture.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {

TEST(DwltScrollRanges, VerticalScrollingCountsRowsAtEveryZoom)
{
    // 400 pixels of 20-pixel rows: 20 rows at zoom 1, 10 at zoom 2.
    EXPECT_EQ(DwltScrollRanges::visibleRows(400, 15, 300, 1), 20);
    EXPECT_EQ(DwltScrollRanges::visibleRows(400, 15, 300, 2), 10);
    EXPECT_EQ(DwltScrollRanges::verticalMax(20, 10), std::nullopt); // 10 rows and 10 spare fit
    // The range is the rows plus 10 spare, less the visible ones: 10 + 10 - 10 = 10.
    EXPECT_EQ(DwltScrollRanges::verticalMax(10, 10), 10);
    // A step of the bar is one row whatever the zoom: OffsetY counts pixels at zoom 1.
    DwltFixture f(2);
    // Three rows of 300 / 15 = 20 pixels make an offset of 60, and at zoom 2 row 3 must still land
    // on the canvas's top edge.
    f.view.OffsetY = DwltScrollRanges::offsetYForRows(3, 300, 15);
    EXPECT_EQ(f.view.GetPosY(3), 0);
    // A page is the whole steps the canvas shows: 45 days at two days a step are 22 steps, never none.
    EXPECT_EQ(DwltScrollRanges::page(45, 2), 22);
    EXPECT_EQ(DwltScrollRanges::page(0.5, 1), 1);
}

TEST(DwltZoom, StepsStayBetweenTheFloorAndTheCeiling)
{
    // A step multiplies or divides by 1.2. One that would overshoot is cut to the bound, as 1800 *
    // 1.2 = 2160 becomes 2000; from the bound itself there is no step, so the result is empty.
    EXPECT_FLOAT_EQ(*DwltZoom::zoomedIn(20), 24);
    EXPECT_FLOAT_EQ(*DwltZoom::zoomedOut(24), 20);
    EXPECT_EQ(*DwltZoom::zoomedOut(0.22f), 0.2f);
    EXPECT_EQ(DwltZoom::zoomedOut(0.2f), std::nullopt);
    EXPECT_EQ(*DwltZoom::zoomedIn(1800), 2000);
    EXPECT_EQ(DwltZoom::zoomedIn(2000), std::nullopt);
    // Fit: the planned days (at least 25) and the margin before the start across the printable width.
    EXPECT_FLOAT_EQ(DwltZoom::fitted(1000, 99, 1), 10);
    EXPECT_FLOAT_EQ(DwltZoom::fitted(1040, 10, 1), 40);
    EXPECT_EQ(DwltZoom::fitted(1000, 100000, 0), DwltZoom::Floor);
}

TEST(DwltFind, FindsOnlyWorksTheNetworkShows)
{
    CTasks works;
    auto add = [&](int32_t id, int32_t row, int16_t flow, const char *wbs) {
        auto w = std::make_shared<CTask>();
        w->Id = id;
        w->drawY = row;
        w->Flow = flow;
        w->WBS = QString::fromLatin1(wbs);
        // Day 120 lies beyond the view's horizontal maximum of 100, so a found work also exercises
        // the clamp.
        w->drwPS = 120;
        works.Add(w);
        return w;
    };
    const DwltFind::View view {0, 100, 1, 50, 12.4f};
    const auto shown = add(1, 30, 0, "001");
    const DwltFind::Result found = DwltFind::find(works, shown, view);
    EXPECT_EQ(found.work, shown);
    EXPECT_EQ(found.hValue, 100); // past the maximum: the maximum
    EXPECT_EQ(found.vValue, 18);  // row 30 at the bottom edge of 12.4 rows
    EXPECT_EQ(DwltFind::find(works, add(2, 3, 0, "002"), view).vValue, 0);

    auto missing = std::make_shared<CTask>();
    missing->Id = 7;
    struct Case
    {
        CTaskPtr work;
        int32_t id;
    };
    // Each entry is hidden for one reason: not in the collection, a WBS of cut003, a Flow of 99,
    // or row 0. The last three are added to the works first, so it is their fields that hide them.
    const Case hidden[] = {{missing, 7}, {add(3, 5, 0, "cut003"), 3}, {add(4, 5, 99, "004"), 4}, {add(5, 0, 0, "005"), 5}};
    for (const Case &c : hidden) {
        const DwltFind::Result r = DwltFind::find(works, c.work, view);
        EXPECT_EQ(r.work, nullptr);
        EXPECT_EQ(r.message, u"在双代号网络中没有找到代号为(" + QString::number(c.id) + u")的工作");
    }
    EXPECT_TRUE(DwltFind::find(works, nullptr, view).message.isEmpty());
}

TEST(DwltThumbnail, ScalesFitTheWholeNetworkAndTheFrameDropScrolls)
{
    DwltFixture f;
    f.work(1, 0, 5, 0)->drawNum = 1;
    DwltThumbnail t;
    t.measure(f.view, QSize(525, 200), 10, 15);
    EXPECT_FLOAT_EQ(t.thumbScaleX, 20);  // (525 - 25) pixels over at least 25 days
    EXPECT_EQ(t.thumbRows, 2);            // everything on row 0 still spans two rows
    // Nine tenths of the height over two rows is 90 pixels a row, 4.5 times the 300 / 15 = 20
    // pixels of a row at zoom 1.
    EXPECT_FLOAT_EQ(t.thumbScaleY, 0.9f * 200 * 15 / (2 * 300));

    t.measure(f.view, QSize(525, 200), 100, 15);
    EXPECT_FLOAT_EQ(t.thumbScaleX, 5);
    const RECT frame {10, 10, 60, 40};
    t.press(frame, {5, 5}); // outside: no drag
    EXPECT_FALSE(t.dragging());
    EXPECT_EQ(t.move({50, 50}), frame);
    EXPECT_EQ(t.release({0, 100, 1, 30}, 300, 15), std::nullopt);

    const DwltThumbnail::Ranges ranges {0, 100, 1, 30};
    t.press(frame, {20, 20});
    EXPECT_TRUE(t.dragging());
    // The frame keeps its distance to the pointer from the press: 1000 right and 5 up from (20,
    // 20). The move does not hold it within the pane; the release limits the result.
    EXPECT_EQ(t.move({1020, 15}), (RECT {1010, 5, 1060, 35}));
    const auto far = t.release(ranges, 300, 15);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->h, 100); // the far right: the horizontal maximum
    EXPECT_EQ(far->v, 0);   // the top edge: row 0
    EXPECT_FALSE(t.dragging());
}

TEST(DwltKeys, KeysDispatchByWhatIsSelected)
{
    using C = DwltKeys::Command;
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        DwltKeys::State state;
        C command;
        int dx, dy;
        // The vertical move stands before the horizontal one, the reverse of dx and dy, and the
        // table's last two columns follow that order.
        float moveDy, moveDx;
    };
    const DwltKeys::State nothing {};
    const DwltKeys::State works {移动, 2, 2, 0, 0};
    const DwltKeys::State pictures {移动, 0, 0, 1, 0};
    const DwltKeys::State texts {移动, 0, 0, 0, 1};
    const DwltKeys::State worksAndTexts {移动, 1, 1, 0, 1};
    const DwltKeys::State names {移动工作名称, 1, 1, 0, 0};
    // Works move one row a press, and a mixed selection of works and texts takes that step of 1
    // too. Pictures need Shift or Ctrl, texts alone do not, and both go by 2. An arrow the
    // selection cannot use falls back to scrolling.
    const Case cases[] = {
        {Qt::Key_F7, {}, nothing, C::ZoomIn, 0, 0, 0, 0},
        {Qt::Key_F8, {}, nothing, C::ZoomOut, 0, 0, 0, 0},
        {Qt::Key_Left, {}, nothing, C::Scroll, -1, 0, 0, 0},
        {Qt::Key_Down, {}, nothing, C::Scroll, 0, 1, 0, 0},
        {Qt::Key_Right, {}, works, C::Scroll, 1, 0, 0, 0}, // works move by rows only
        {Qt::Key_Up, {}, works, C::MoveSelection, 0, 0, -1, 0},
        {Qt::Key_Left, {}, pictures, C::Scroll, -1, 0, 0, 0},
        {Qt::Key_Left, Qt::ShiftModifier, pictures, C::MoveSelection, 0, 0, 0, -2},
        {Qt::Key_Down, Qt::ControlModifier, pictures, C::MoveSelection, 0, 0, 2, 0},
        {Qt::Key_Right, {}, texts, C::MoveSelection, 0, 0, 0, 2},
        {Qt::Key_Up, {}, worksAndTexts, C::MoveSelection, 0, 0, -1, 0},
        {Qt::Key_Right, {}, names, C::NudgeName, 1, 0, 0, 0},
        {Qt::Key_Up, {}, names, C::NudgeName, 0, -1, 0, 0},
        {Qt::Key_Delete, {}, nothing, C::None, 0, 0, 0, 0},
        {Qt::Key_A, {}, works, C::None, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const DwltKeys::Action a = DwltKeys::dispatch(c.key, c.mods, c.state);
        EXPECT_EQ(a.command, c.command) << c.key;
        EXPECT_EQ(std::make_pair(a.dx, a.dy), std::make_pair(c.dx, c.dy)) << c.key;
        EXPECT_EQ(std::make_pair(a.moveDy, a.moveDx), std::make_pair(c.moveDy, c.moveDx)) << c.key;
    }
    // One press removes both kinds: the flags are separate, so neither hides the other.
    const DwltKeys::Action del = DwltKeys::dispatch(Qt::Key_Delete, {}, {移动, 0, 0, 2, 1});
    EXPECT_EQ(del.command, C::Delete);
    EXPECT_TRUE(del.deletePictures && del.deleteTexts);
}

} // namespace varo
