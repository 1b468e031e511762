/*
 * Drives the ruler strip with mouse presses, moves and releases and checks the day widths and time
 * regions that result. Ruler 0 is the base scale and is not part of Count(); regions start at
 * index 1. The fixture puts the left day at d0() + 5 with 20 pixels a day, so x 100 is day 10.
 */
#include "editplan.h"
#include "hdtedit/rulerstripcontroller.h"

namespace varo {
namespace {

class CountingRulerHost
{
public:
    int strips = 0;
    int redraws = 0;
    int refreshes = 0;
    int networkDeletes = 0;
    void RefreshGridAndChart() { ++refreshes; }
    RulerStripController::Host host()
    {
        // There is no callback for a refresh; that counter is reached through followReports in the
        // fixture's constructor.
        return {[this] { ++strips; }, [this] { ++redraws; }, [this] { ++networkDeletes; }};
    }
};

class RulerStripTest : public EditPlan
{
protected:
    RulerStripTest()
    {
        view().SetLeftDay(d0() + 5);
        followReports(state, rulerHost);
    }

    CRulerSet &rulers() const { return *view().RulerSet; }
    float width(int i) const { return rulers().Ruler(i)->UnitX(); }
    void drag(int16_t shift, float from, float to)
    {
        strip.press(1, shift, from);
        strip.move(to);
        strip.release(to);
    }

    CountingRulerHost rulerHost;
    RulerStripController strip{state, state, rulerHost.host()};
};

TEST_F(RulerStripTest, ADragOnTheBaseScaleStretchesEveryDayAndKeepsTheLeftDay)
{
    ASSERT_TRUE(rulers().InsertRuler(d0() + 40, 10));
    rulers().Ruler(1)->setUnitX(30);
    // From 200 to 300 is a factor of 1.5, which takes the base from 20 to 30 and the region from
    // 30 to 45. The left day, five days in, then needs an offset of 5 * 30 = 150.
    drag(0, 200, 300);
    EXPECT_FLOAT_EQ(width(0), 30);
    EXPECT_FLOAT_EQ(width(1), 45);
    EXPECT_EQ(state.printSet->OffsetX(), 150);
    EXPECT_FLOAT_EQ(view().GetDateX(view().LeftDay), 0);
    EXPECT_EQ(rulerHost.redraws, 1);
}

TEST_F(RulerStripTest, ScalingFollowsTheMouseFromTheWidthsAtThePressAndWaitsPastTheAnchor)
{
    strip.press(1, 0, 200);
    strip.move(300);
    // A position left of the anchor gives no usable factor, so the last width stays.
    strip.move(-50);
    EXPECT_FLOAT_EQ(width(0), 30);
    // Half the press distance gives half the press width, 20 / 2 = 10; scaling the current 30
    // would give 15.
    strip.move(100);
    strip.release(100);
    EXPECT_FLOAT_EQ(width(0), 10);
}

TEST_F(RulerStripTest, ADragInsideARegionScalesThatRegionAlone)
{
    ASSERT_TRUE(rulers().InsertRuler(d0() + 10, 10));
    const float start = view().GetDateX(d0() + 10);
    drag(0, start + 50, start + 100);
    EXPECT_FLOAT_EQ(width(0), 20);
    EXPECT_FLOAT_EQ(width(1), 40);
    // A press exactly on the region's start has no distance to scale from, so nothing changes.
    drag(0, view().GetDateX(d0() + 10), 400);
    EXPECT_FLOAT_EQ(width(1), 40);
}

TEST_F(RulerStripTest, AModifierDragMarksARegionInEitherDirection)
{
    drag(1, 100, 300);
    ASSERT_EQ(rulers().Count(), 1);
    EXPECT_EQ(rulers().Ruler(1)->StartDate(), d0() + 10);
    EXPECT_EQ(rulers().Ruler(1)->Length(), 10);
    rulers().RemoveRuler(1);
    drag(1, 300, 100);
    EXPECT_EQ(rulers().Ruler(1)->StartDate(), d0() + 10);
    rulers().RemoveRuler(1);
    // Ten pixels are only half a day, too short for a region.
    drag(1, 100, 110);
    EXPECT_EQ(rulers().Count(), 0);
}

TEST_F(RulerStripTest, ATwentyFirstRegionIsRefusedWithAMessage)
{
    // Two days long and three apart, far from days 10 to 20, so only the number of regions can
    // refuse the drag.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(rulers().InsertRuler(d0() + 100 + 3 * i, 2));
    drag(1, 100, 300);
    EXPECT_EQ(rulers().Count(), 20);
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(RulerStripTest, TheRegionUnderTheLastPressIsDeletedAfterYes)
{
    ASSERT_TRUE(rulers().InsertRuler(d0() + 10, 10));
    strip.press(2, 0, view().GetDateX(d0() + 12));
    prompt.answerNext(Prompt::AnswerYes);
    strip.deleteRegion();
    EXPECT_EQ(prompt.texts(), QStringList{u"删除本时间区域?"_qs});
    EXPECT_EQ(rulers().Count(), 0);
    // This press lies outside the region's days, so deleteRegion asks nothing.
    strip.press(2, 0, 10);
    strip.deleteRegion();
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(RulerStripTest, TheCalendarEntryRecalculatesAndRefreshesAlways)
{
    strip.EditCalendarAndRecalc(dialogs);
    EXPECT_EQ(dialogs.opened, QStringList{u"calendar"_qs});
    EXPECT_EQ(rulerHost.refreshes, 1);
}

} // namespace
} // namespace varo
