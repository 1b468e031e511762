// The overview strip of the single-code window: its own scale, the frame of
// what the canvas shows, and the drag of that frame that scrolls the canvas.
#include "nodewindow/frmswlt.h"
#include "dialogs/controlglobals.h"
#include "nodewindow/swltoverviewstrip.h"

#include "device/printset.h"
#include "model/ctask.h"
#include "nodewindow/swltscrollranges.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "views/cswlt.h"

#include "qstringprinter.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

// The size of a work's box, which the fit adds to the network's extent: the 157, 357, 2113 and
// 200113 in the table below are an extent plus 57 or 113.
const QSize Box(113, 57); // 3 x 1.5 cm at 15 twips a pixel

// Each expected scale is the smaller of (strip width - 5) / (network width + 113) and (strip
// height - 5) / (network height + 57), the network counting as at least 100 each way. For a strip
// of 600 x 73 and a network of 1000 x 300 these are 595 / 1113 = 0.53 and 68 / 357 = 0.19, so the
// height decides. A strip with nothing left after the 5 pixels gives 0, not a negative scale.
TEST(SwltOverviewStrip, TheNetworkFitsTheStripAtAScaleOfItsOwn)
{
    struct Case
    {
        const char *name;
        QSize strip, extent;
        float scale;
    };
    const Case cases[] = {
        {"a small network counts as 100 x 100", {600, 73}, {50, 80}, float(68.0 / 157)},
        {"a strip wider than the network is fitted by its height", {600, 73}, {1000, 300}, float(68.0 / 357)},
        {"a narrower one by its width", {200, 73}, {2000, 100}, float(195.0 / 2113)},
        {"beyond the largest zoom of a chart", {3000, 2000}, {100, 100}, float(1995.0 / 157)},
        {"a large network, below the smallest zoom", {600, 73}, {200000, 3000}, float(595.0 / 200113)},
        {"a strip of no size", {0, 0}, {1000, 300}, 0},
        {"a strip no higher than what it spares", {600, 5}, {1000, 300}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FLOAT_EQ(SwltOverviewStrip::fit(k.strip, k.extent, Box), k.scale);
    }
}

// The frame's corner is the canvas offset times the strip's scale, its size the canvas size times
// that scale over the zoom. In the first case 200 x 0.5 = 100 and 640 x 0.5 / 2 = 160. A zoom or
// scale of 0 yields an empty rectangle at the origin, while a canvas of no size keeps its corner.
TEST(SwltOverviewStrip, TheFrameIsTheCanvasAtItsZoomOnTheStrip)
{
    struct Case
    {
        const char *name;
        float scale;
        QPoint offset;
        QSize canvas;
        float zoom;
        QRect frame;
    };
    const Case cases[] = {
        {"zoomed in and scrolled", 0.5f, {200, 100}, {640, 400}, 2, {100, 50, 160, 100}},
        {"zoomed out", 0.1f, {0, 0}, {640, 400}, 0.5f, {0, 0, 128, 80}},
        {"no zoom", 0.5f, {200, 100}, {640, 400}, 0, {}},
        {"no strip scale", 0, {200, 100}, {640, 400}, 1, {}},
        {"a canvas of no size", 0.5f, {200, 100}, {0, 0}, 1, {100, 50, 0, 0}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(SwltOverviewStrip::frame(k.scale, k.offset, k.canvas, k.zoom), k.frame);
    }
}

// On release the held frame's corner becomes bar values: corner / scale / 50 x zoom, rounded, then
// kept within each bar's range. Far right the corner is 100 + 2000 - 150 = 1950, which would give
// 156 and ends at 40; left of the edge it is -150 and ends at 0.
TEST(SwltOverviewStrip, ADroppedFrameScrollsWithinTheBars)
{
    struct Case
    {
        const char *name;
        QPoint to;
        SwltOverviewStrip::Bar across, down;
        QPoint values;
    };
    // The frame (100, 50) 160 x 100 on a strip at 0.5, the canvas at zoom 2, taken at (150, 80).
    const Case cases[] = {
        {"right and up", {170, 70}, {0, 40}, {0, 20}, {10, 3}}, // 120 / 0.5 / 50 x 2 = 9.6; 40: 3.2
        {"left of the strip's edge", {-100, 80}, {0, 40}, {0, 20}, {0, 4}},
        {"far right and below", {2000, 900}, {0, 40}, {0, 20}, {40, 20}},
        {"the bars hidden", {170, 70}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QString mode = u"TXTCANCHANGE"_qs;
        SwltOverviewStrip strip(mode);
        strip.press(QPoint(150, 80), QRect(100, 50, 160, 100));
        EXPECT_EQ(mode, u"OVKMOV"_qs);
        const std::optional<QRect> held = strip.move(k.to);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->size(), QSize(160, 100));
        // The frame moves by the cursor's way since the press, it does not jump to the cursor:
        // from (150, 80) to (170, 70) the corner goes from (100, 50) to (120, 40). It may leave
        // the strip here, as the limits apply on release.
        EXPECT_EQ(held->topLeft(), QPoint(100, 50) + k.to - QPoint(150, 80));
        // Optional, so that a callback that was not called can't pass for the (0, 0) expected with
        // the bars hidden.
        std::optional<QPoint> values;
        EXPECT_TRUE(strip.release(0.5f, 2, k.across, k.down, [&](QPoint v) {
            EXPECT_EQ(mode, u"OVKMOV"_qs) << "the bars only move the canvas";
            values = v;
        }));
        EXPECT_EQ(values, k.values);
        EXPECT_TRUE(mode.isEmpty());
    }
}

// A press that misses the frame still clears the mode it found and leaves no drag behind: move
// gives no rectangle, and release returns false without calling back.
TEST(SwltOverviewStrip, APressBesideTheFrameStartsNoDragAndEndsTheMode)
{
    QString mode = u"TXTCANCHANGE"_qs;
    SwltOverviewStrip strip(mode);
    // Right and bottom edges lie outside the frame.
    strip.press(QPoint(260, 80), QRect(100, 50, 160, 100));
    EXPECT_TRUE(mode.isEmpty());
    EXPECT_FALSE(strip.move(QPoint(200, 80)));
    bool scrolled = false;
    EXPECT_FALSE(strip.release(0.5f, 1, {0, 40}, {0, 20}, [&](QPoint) { scrolled = true; }));
    EXPECT_FALSE(scrolled);
    // Any move without a drag ends another mouse mode too.
    mode = u"PICCANCHANGE"_qs;
    EXPECT_FALSE(strip.move(QPoint(10, 10)));
    EXPECT_TRUE(mode.isEmpty());
}

// Opens the window on a plan built in memory. The window is declared last, so it is destroyed
// before the state and globals it was built from.
class SwltStripWindow : public ::testing::Test
{
protected:
    //! A chain of \a works works, each the successor of the one before.
    void open(int works)
    {
        for (int32_t id = 1; id <= works; ++id) {
            const CTaskPtr w = CTask::create();
            w->Id = id;
            w->Name = u"工作"_qs + QString::number(id);
            w->drawNum = id;
            w->BLevel = 1;
            w->PlanTime = 2;
            // The last work names no successor, as there is no work with the next id: three works
            // get "2;", "3;" and nothing.
            if (id < works)
                w->join1 = QString::number(id + 1) + u';';
            state.Tasks->Add(w);
        }
        window = std::make_unique<frmSWLT>(state, globals);
        window->resize(640, 480);
        window->show();
        QApplication::processEvents();
    }

    CSWLT &view() const { return *state.printSet->mSWLT; }
    QFrame &frame() const { return *window->overviewFrame(); }
    //! The menu bar's height: the strip and the canvas lie under it.
    int top() const { return window->findChild<QMenuBar *>()->height(); }

    ControlState state;
    ControlGlobals globals;
    std::unique_ptr<frmSWLT> window;
};

// Counts the pixels that are not pure white, so 0 means a blank picture.
int inked(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST_F(SwltStripWindow, TheEntryShowsTheStripAboveTheCanvasAndTakesItAway)
{
    open(30);
    window->MnuSwltExtend1_Click();
    window->MnuSwltExtend1_Click();
    // Taken after the zoom clicks and before the strip opens, so that the comparison below shows
    // the canvas zoom untouched by the strip's own scale.
    const float zoom = view().PFDSX();
    window->overviewEntry()->trigger();
    PictureBox &strip = *window->overview();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_TRUE(window->overviewEntry()->isChecked());
    // Below the menu bar come 73 rows of strip and 2 of edge, which puts the canvas at 75.
    EXPECT_EQ(strip.geometry(), QRect(0, top(), 640, 73));
    EXPECT_EQ(window->canvas()->geometry(), QRect(0, top() + 75, 640, 406 - top()));
    // The whole network in outline at the strip's own scale; the canvas keeps its zoom.
    const float scale = SwltOverviewStrip::fit(strip.size(), QSize(window->maxx, window->maxy), window->boxSize());
    EXPECT_FLOAT_EQ(window->overlookScale(), scale);
    // A strip 73 high would give the smallest network 68 / 157 = 0.43; the chain of 30 must come
    // out well below that.
    EXPECT_LT(scale, 0.2f);
    EXPECT_EQ(view().PFDSX(), zoom);
    EXPECT_GT(inked(strip.picture()), 0);
    // The end of the chain: ink at its corner shows that the outline reaches the last work, not
    // just the part the canvas shows.
    const CTask &last = *state.Tasks->Item(u"30"_qs);
    EXPECT_NE(strip.picture().pixel(qRound(last.Cx2 * scale), qRound(last.Cy2 * scale)), qRgb(255, 255, 255));
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().geometry(),
              SwltOverviewStrip::frame(scale, QPoint(0, 0), window->canvas()->size(), zoom));
    // The canvas scrolled by its bar: the frame follows.
    window->hScroll()->setValue(4);
    EXPECT_EQ(frame().x(), qRound(scale * view().OffsetX));

    window->overviewEntry()->trigger();
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(window->canvas()->geometry(), QRect(0, top(), 640, 480 - top()));
}

TEST_F(SwltStripWindow, TheStripsEdgeIsDraggedToAHeightWithinBounds)
{
    open(30);
    window->overviewEntry()->trigger();
    struct Case
    {
        const char *name;
        int y;
        int height;
    };
    // The cases build on each other, each starting from the height the last one left: 73, then
    // 150, then 190. The y is counted from the strip's top, and heights are held between 40 and
    // 190.
    const Case cases[] = {
        {"lower", 150, 150},
        {"below the largest height", 300, 190},
        {"above the smallest", 10, 40},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The edge: the two pixels of the window between strip and canvas.
        const QPoint edge(200, top() + window->overview()->height() + 1);
        // Sent to the window itself, because the edge belongs to neither the strip nor the canvas.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, edge);
        EXPECT_EQ(window->mouse.strMode, u"OVKCHANGESIZE"_qs);
        QTest::mouseMove(window.get(), QPoint(200, top() + k.y));
        EXPECT_EQ(window->cursor().shape(), Qt::SizeVerCursor);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, top() + k.y));
        EXPECT_EQ(window->overview()->height(), k.height);
        EXPECT_EQ(window->canvas()->y(), top() + k.height + 2);
        // A new height changes the fit, so the scale must be worked out again after the drag.
        EXPECT_FLOAT_EQ(window->overlookScale(), SwltOverviewStrip::fit(window->overview()->size(),
                                                                        QSize(window->maxx, window->maxy),
                                                                        window->boxSize()));
    }
}

TEST_F(SwltStripWindow, DraggingTheFrameScrollsTheCanvasThere)
{
    open(60);
    window->overviewEntry()->trigger();
    PictureBox &strip = *window->overview();
    const QRect before = frame().geometry();
    // The centre lies inside the frame, as a press beside it would start no drag.
    const QPoint from = before.center();
    const QPoint to = from + QPoint(40, 0);
    QTest::mousePress(&strip, Qt::LeftButton, {}, from);
    EXPECT_EQ(window->mouse.strMode, u"OVKMOV"_qs);
    QTest::mouseMove(&strip, to);
    EXPECT_EQ(frame().pos(), before.topLeft() + QPoint(40, 0)) << "only the frame moves";
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, to);
    EXPECT_TRUE(window->mouse.strMode.isEmpty());
    // The same sum as in the strip's own test, from the frame's left edge after the drag. At a
    // scale of 0.1 and zoom 1, a left edge of 40 gives 40 / 0.1 / 50 = 8. The bar stops at its
    // maximum, hence the min below.
    const int value = qRound((before.left() + 40) / window->overlookScale() / 50 * view().PFDSX());
    EXPECT_EQ(window->hScroll()->value(), std::min(value, window->hScroll()->maximum()));
    // The offset follows from the bar's whole-number value, not from the drop point, so the frame
    // may settle a little off the 40 pixels it was dragged.
    EXPECT_EQ(view().OffsetX, SwltScrollRanges::offsetFor(window->hScroll()->value(), view().PFDSX()));
    EXPECT_EQ(frame().x(), qRound(window->overlookScale() * view().OffsetX));
}

// Two works fit the window, so there is no range to scroll in. The dropped frame must return to
// the origin, and both pictures must still be drawn.
TEST_F(SwltStripWindow, WithTheBarsHiddenADropScrollsNothing)
{
    open(2);
    window->overviewEntry()->trigger();
    ASSERT_TRUE(window->hScroll()->isHidden());
    PictureBox &strip = *window->overview();
    const QPoint from = frame().geometry().center();
    // The window's handlers are called directly, in the order a real drag would reach them.
    window->Picture1_MouseDown(from);
    window->Picture1_MouseMove(from + QPoint(50, 20));
    window->Picture1_MouseUp();
    EXPECT_EQ(view().OffsetX, 0);
    EXPECT_EQ(view().OffsetY, 0);
    EXPECT_EQ(frame().pos(), QPoint(0, 0));
    EXPECT_GT(inked(strip.picture()), 0);
    EXPECT_GT(inked(window->canvas()->picture()), 0);
}

} // namespace

} // namespace varo
