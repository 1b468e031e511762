/*
 * Drives the mouse tracking of the info bar and the front line without a window. Each gesture
 * passes through move, press, move and release, with the current state held in the view between
 * calls. While dragging, the tracker reports guides and tips through its feedback; the release
 * writes the final width, row or date. Widths and dates also reach the print settings.
 */
#include "netedit/infobartracking.h"

#include "device/printset.h"
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// Info bar 250 pixels wide; rows of 40 pixels; texts 1, 2 and 3 at rows 0, 2 and 5; day 46000 at x 0, 20 pixels a day.
struct BarFixture
{
    BarFixture()
    {
        view.setStartDate(46000);
        view.RulerSet->Ruler(0)->setUnitX(20);
        view.LeftDay = 46000;
        view.RowHeight = 600;
        view.bShowInfoBar = true;
        view.mInfoBarW = 250;
        for (float top : {0.f, 2.f, 5.f})
            view.DBarTXTS->Add(QString(), 0, top, 10, 10, 0, QString(), 9, {}, 2);
    }

    CDWLT view;
    PrintSet printSet;
    InfoBarTracking bar{view, printSet};
};

TEST(InfoBarTracking, TheWidthDropIsHeldBetweenTwentyPixelsAndHalfTheCanvas)
{
    // Each pair is the drop position and the stored width: 5 is raised to 20, and 800 is cut to
    // 450, half of the 900-pixel canvas.
    for (auto [drop, width] : {std::pair{5.f, 20.f}, {300.f, 300.f}, {450.f, 450.f}, {800.f, 450.f}}) {
        BarFixture f;
        EXPECT_TRUE(f.bar.move(252, 100, 900, 600));
        EXPECT_EQ(f.bar.feedback().windowPointer, InfoBarTracking::WestEast);
        EXPECT_TRUE(f.bar.press(252, 100, 900, 600));
        EXPECT_EQ(f.view.mBarState, 鼠标按下);
        EXPECT_TRUE(f.bar.move(drop, 100, 900, 600));
        // The guide follows the mouse unclamped; the limits apply only on release.
        EXPECT_EQ(f.bar.feedback().verticalGuideX, drop);
        EXPECT_TRUE(f.bar.release(drop, 100, 900));
        EXPECT_EQ(f.view.mInfoBarW, width) << drop;
        EXPECT_EQ(f.printSet.mInfoBarW, width);
        EXPECT_EQ(f.view.mBarState, 鼠标抬起);
    }
}

TEST(InfoBarTracking, ARowBoundaryLandsOnHalfRowsWithinItsNeighbours)
{
    // The drop is divided by 40 and rounded to half rows: 3.3 gives 3.5, but 3.25 gives 3. Text 2
    // must stay half a row away from its neighbours at rows 0 and 5, hence 0.5 and 4.5 at the
    // extremes.
    const QList<std::pair<float, float>> cases{
        {3.5f * 40, 3.5f}, {3.3f * 40, 3.5f}, {3.25f * 40, 3}, {10, 0.5f}, {6 * 40, 4.5f}};
    for (const auto &[y, top] : cases) {
        BarFixture f;
        EXPECT_TRUE(f.bar.move(100, 2 * 40 + 3, 900, 600));
        EXPECT_EQ(f.view.mBarState, 鼠标移动到信息栏);
        EXPECT_EQ(f.view.mBarSelectPos, 2);
        EXPECT_TRUE(f.bar.press(100, 2 * 40 + 3, 900, 600));
        // Pressed at 83, the guide still starts on the boundary itself, 2 * 40 = 80.
        EXPECT_EQ(f.bar.feedback().horizontalGuideY, 80.f);
        EXPECT_TRUE(f.bar.move(100, y, 900, 600));
        EXPECT_TRUE(f.bar.release(100, y, 900));
        EXPECT_EQ(f.view.DBarTXTS->Item(QStringLiteral("2"), 2)->Mtop, top) << y;
        EXPECT_EQ(f.view.mBarState, 鼠标空);
    }
}

TEST(InfoBarTracking, TheFirstTextsBoundaryAndPointsOutsideTheBarDoNotReact)
{
    BarFixture f;
    EXPECT_FALSE(f.bar.move(100, 1, 900, 600)) << "text 1";
    EXPECT_FALSE(f.bar.move(300, 80, 900, 600)) << "outside the bar";
    f.view.bShowInfoBar = false;
    EXPECT_FALSE(f.bar.move(252, 100, 900, 600));
    EXPECT_FALSE(f.bar.press(252, 100, 900, 600));
}

TEST(InfoBarTracking, TheFrontLineIsDraggedToADayAfterTheFirstShownDay)
{
    BarFixture f;
    f.view.bShowInfoBar = false;
    EXPECT_FALSE(f.bar.move(2, 100, 900, 600)) << "no SCH option: no front line";
    f.view.HdFree = QStringLiteral("SCH,");
    EXPECT_TRUE(f.bar.move(2, 100, 900, 600)) << "without a check date the line stands at the start";
    EXPECT_TRUE(f.bar.press(2, 100, 900, 600));
    EXPECT_EQ(f.bar.feedback().tipText, QStringLiteral("[前锋线时间]2025-12-09"));
    // The tip keeps at least 10 pixels from the left and sits 10 below the mouse; near the bottom
    // it is held at 520, which is 80 above the canvas height of 600.
    EXPECT_EQ(f.bar.feedback().tipAt, QPointF(10, 110));
    EXPECT_TRUE(f.bar.move(100, 580, 900, 600));
    EXPECT_EQ(f.bar.feedback().tipText, QStringLiteral("[前锋线时间]2025-12-14"));
    EXPECT_EQ(f.bar.feedback().tipAt, QPointF(100, 520));
    EXPECT_TRUE(f.bar.release(100, 580, 900));
    // Pixel 100 at 20 pixels a day is five days after 46000.
    EXPECT_EQ(f.printSet.mCurQFXDate, 46005);

    f.view.bShowInfoBar = true;
    // The dragging state is set by hand, so the release can be checked without a press.
    f.view.mBarState = 鼠标选中前锋线;
    // 260 - 250 leaves 10 pixels, half a day, which is then raised to the minimum of one day.
    EXPECT_TRUE(f.bar.release(260, 100, 900)) << "read at x less the info bar";
    EXPECT_EQ(f.printSet.mCurQFXDate, 46001) << "the day after the first shown day at the least";
}

} // namespace
} // namespace varo
