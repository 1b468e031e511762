// The preview's navigation over a screen that only records what it is
// asked to draw: the pointer states, the zoomed page, the toolbar, the
// scroll bars and the keys.
#include "a4pagemodel.h"

#include "pagedraw/pagepass.h"
#include "previewwindow/previewnavigation.h"
#include "previewwindow/previewscreen.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varo {

namespace {

class RecordingScreen : public PreviewScreen
{
public:
    QSize pageAreaSize() const override { return {1000, 800}; }
    void clearPageArea() override {}
    void prepareBuffers() override {}
    void drawThumbnails(const PageGridLayout &) override
    {
        calls << u"thumbnails"_qs;
        if (during)
            during();
    }
    QSize drawZoomedPage(float zoom) override
    {
        calls << u"page %1,%2 at %3"_qs.arg(pass->PageCol).arg(pass->PageRow).arg(double(zoom));
        return zoomedSize;
    }
    void showZoomedPage(bool shown) override { zoomedShown = shown; }
    void placeZoomedPage(QPoint at) override { zoomedAt = at; }
    void focusPageArea() override { focused = true; }

    //! What the calls since the last look asked for.
    QStringList taken() { return std::exchange(calls, {}); }

    const PagePass *pass = nullptr;
    QSize zoomedSize{800, 1100};
    QStringList calls;
    std::function<void()> during;
    bool zoomedShown = false;
    QPoint zoomedAt;
    bool focused = false;
};

//! Ten page columns and two rows, at most four by four shown at a time, in a page area of 1000 x 800.
class PreviewNavigationTest : public ::testing::Test, protected A4PageModel
{
protected:
    PreviewNavigationTest()
    {
        set.PnumX = 10;
        set.PnumY = 2;
        set.ShowNumX = set.ShowNumY = 4;
        set.PreviewAllPages = false;
        screen.pass = &pass;
        nav.LayoutPageGrid();
    }

    //! The centre of shown thumbnail (\a c, \a r).
    QPointF over(int c, int r) const
    {
        const PageGridLayout &g = nav.grid();
        return QPointF(g.corner(c, r) + QPoint(g.ThumbW / 2, g.ThumbH / 2));
    }

    PagePass pass;
    RecordingScreen screen;
    PreviewNavigation nav{set, pass, screen};
};

TEST_F(PreviewNavigationTest, TheBarsSelectTheShownWindowOfPages)
{
    EXPECT_EQ(screen.taken(), QStringList{u"thumbnails"_qs});
    EXPECT_TRUE(nav.hBar.visible);
    EXPECT_EQ(nav.hBar.max, 6);
    EXPECT_FALSE(nav.vBar.visible) << "both rows are shown";

    nav.hScrolled(6);
    EXPECT_EQ(pass.FirstCol, 6);
    EXPECT_TRUE(pass.ChartDirty);
    EXPECT_EQ(screen.taken(), QStringList{u"thumbnails"_qs});

    // At the end of the range a step, a key or a tool-bar arrow changes nothing.
    nav.ScrollOneStep(3);
    EXPECT_TRUE(nav.keyPressed(39, false));
    nav.toolClicked(PreviewNavigation::ToolKey::Right);
    EXPECT_EQ(pass.FirstCol, 6);
    EXPECT_TRUE(screen.taken().isEmpty());
    nav.toolClicked(PreviewNavigation::ToolKey::Left);
    EXPECT_EQ(pass.FirstCol, 5);

    // Twelve wanted of ten: all ten shown, no bar.
    set.ShowNumX = 12;
    nav.LayoutPageGrid();
    EXPECT_EQ(nav.grid().ShowCols, 10);
    EXPECT_FALSE(nav.hBar.visible);
}

TEST_F(PreviewNavigationTest, APassStartedDuringAPassDoesNothing)
{
    screen.taken();
    screen.during = [this] { nav.ShowAllPages(); };
    nav.ShowAllPages();
    EXPECT_EQ(screen.taken(), QStringList{u"thumbnails"_qs});
    EXPECT_FALSE(nav.Drawing);
}

TEST_F(PreviewNavigationTest, APointedThumbnailOpensOnAPressAndTheNextPressReturns)
{
    nav.hScrolled(2);
    screen.taken();
    nav.mouseMoved(over(1, 1));
    EXPECT_EQ(nav.MouseState, PreviewNavigation::MouseInPage);
    EXPECT_TRUE(nav.customPointer);
    EXPECT_EQ(nav.pointerImage, 1);
    // Off every thumbnail the arrow comes back, the page pointed at stays.
    nav.mouseMoved({nav.grid().corner(1, 1).x() - 3.0, over(1, 1).y()});
    EXPECT_FALSE(nav.customPointer);
    EXPECT_EQ(nav.MouseState, PreviewNavigation::MouseInPage);
    EXPECT_EQ(nav.HitCol, 1);
    EXPECT_EQ(nav.HitRow, 1);

    nav.mousePressed({nav.grid().corner(1, 1).x() - 3.0, over(1, 1).y()});
    EXPECT_TRUE(pass.SinglePage);
    EXPECT_EQ(nav.MouseState, PreviewNavigation::ZoomedByClick);
    EXPECT_TRUE(nav.zoomListShown);
    EXPECT_TRUE(nav.printThisPageEnabled);
    EXPECT_EQ(nav.pointerImage, 2);
    EXPECT_EQ(screen.taken(), QStringList{u"page 3,1 at 0.8"_qs});
    // The page is larger than the area across and down: 50 pixels a step.
    EXPECT_TRUE(nav.vBar.visible);
    EXPECT_EQ(nav.vBar.max, 7);
    nav.vScrolled(2);
    EXPECT_EQ(screen.zoomedAt, QPoint(5, -95));

    // The zoom list redraws the page while it is shown.
    nav.zoomChosen(3);
    EXPECT_EQ(screen.taken(), QStringList{u"page 3,1 at 1"_qs});

    nav.mousePressed(over(0, 0));
    EXPECT_FALSE(pass.SinglePage);
    EXPECT_FALSE(nav.printThisPageEnabled);
    EXPECT_FALSE(nav.zoomListShown);
    EXPECT_EQ(nav.pointerImage, 1);
    EXPECT_EQ(screen.taken().last(), u"thumbnails"_qs);
    EXPECT_EQ(nav.hBar.value, 2) << "the shown window of pages is the one left";
    nav.mouseMoved(over(0, 0));
    EXPECT_TRUE(nav.MouseState.isEmpty());
    EXPECT_FALSE(nav.customPointer);
}

// Back in the page grid, a press on a thumbnail opens it with no move before it, and so does one after a single move.
TEST_F(PreviewNavigationTest, BackInThePageGridAPressOpensTheThumbnailItLandsOn)
{
    nav.mouseMoved(over(1, 1));
    nav.mousePressed(over(1, 1));
    nav.zoomedPageClicked();
    ASSERT_FALSE(pass.SinglePage);
    screen.taken();
    nav.mousePressed(over(2, 0));
    EXPECT_TRUE(pass.SinglePage);
    EXPECT_EQ(screen.taken(), QStringList{u"page 2,0 at 0.8"_qs});

    nav.toolClicked(PreviewNavigation::ToolKey::Mul);
    nav.mouseMoved(over(3, 1));
    screen.taken();
    nav.mousePressed(over(3, 1));
    EXPECT_EQ(screen.taken(), QStringList{u"page 3,1 at 0.8"_qs});
}

TEST_F(PreviewNavigationTest, TheToolbarsSinglePageKeepsTheZoomListAndPrintingOff)
{
    screen.taken();
    nav.toolClicked(PreviewNavigation::ToolKey::Single);
    EXPECT_TRUE(pass.SinglePage);
    EXPECT_TRUE(screen.zoomedShown);
    EXPECT_FALSE(nav.zoomListShown);
    EXPECT_FALSE(nav.printThisPageEnabled);
    EXPECT_TRUE(nav.MouseState.isEmpty());
    EXPECT_EQ(screen.taken(), QStringList{u"page 0,0 at 0.8"_qs});

    // Moves stop at the grid's edge, but the bars go back to the start all the same.
    nav.toolClicked(PreviewNavigation::ToolKey::Down);
    EXPECT_EQ(screen.taken(), QStringList{u"page 0,1 at 0.8"_qs});
    nav.vScrolled(3);
    nav.toolClicked(PreviewNavigation::ToolKey::Down);
    EXPECT_TRUE(screen.taken().isEmpty());
    EXPECT_EQ(nav.vBar.value, 0);
    EXPECT_EQ(screen.zoomedAt, QPoint(5, 5));
    nav.toolClicked(PreviewNavigation::ToolKey::Left);
    EXPECT_TRUE(screen.taken().isEmpty());

    nav.toolClicked(PreviewNavigation::ToolKey::Mul);
    EXPECT_FALSE(pass.SinglePage);
    EXPECT_FALSE(screen.zoomedShown);
    EXPECT_EQ(screen.taken(), QStringList{u"thumbnails"_qs});
}

TEST_F(PreviewNavigationTest, ZoomKeysStopAtTheEndsOfTheList)
{
    const struct
    {
        int start;
        int code;
        int index;
    } cases[] = {
        {0, 90, 0},  {0, 122, 0}, {3, 90, 2},  {3, 119, 2}, // Z, F11, F8: smaller
        {6, 88, 6},  {6, 118, 6}, {3, 88, 4},  {3, 120, 4}, // X, F7, F9: larger
    };
    for (const auto &c : cases) {
        nav.zoomIndex = c.start;
        EXPECT_TRUE(nav.keyPressed(c.code, false));
        EXPECT_EQ(nav.zoomIndex, c.index) << c.start << " key " << c.code;
    }
    // In the thumbnail view the choice waits for the next zoomed page.
    EXPECT_EQ(screen.taken(), QStringList{u"thumbnails"_qs});
    // The zoom list keeps its own keys; other keys are not the window's.
    EXPECT_FALSE(nav.keyPressed(88, true));
    EXPECT_EQ(nav.zoomIndex, 4);
    EXPECT_FALSE(nav.keyPressed(65, false));
    EXPECT_EQ(PreviewNavigation::keyCodeOf(Qt::Key_F11), 122);
    EXPECT_EQ(PreviewNavigation::keyCodeOf(Qt::Key_Down), 40);
}

} // namespace

} // namespace varo
