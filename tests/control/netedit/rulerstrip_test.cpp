/*
 * Plays mouse presses, moves and releases on the time ruler against a view whose scales are known,
 * and reads the feedback the strip leaves after each. A press decides what the drag will be:
 * stretching a scale, marking a new time region or, with the right button, picking a region for
 * the menu. Moves update the view or the band, and the release finishes the action. The width of
 * the info bar is dragged through the same calls.
 */
#include "netedit/rulerstrip.h"

#include "device/printset.h"
#include "scriptedprompt.h"
#include "views/cdwlt.h"
#include "views/crulerset.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// An axis of 10 pixels a day from day 46000 with a region of 10 days at 20 pixels a day from day 46010.
struct StripFixture
{
    // The base scale covers days 46000 to 46010 in 100 pixels, so the region runs from x 100 to x
    // 300; beyond it the base scale of 10 pixels a day applies again.
    StripFixture()
    {
        view.setStartDate(46000);
        view.RulerSet->Ruler(0)->setUnitX(10);
        const auto region = view.RulerSet->InsertRuler(46010, 10);
        region->setUnitX(20);
        view.LeftDay = 46000;
    }
    float unit(int ruler) const { return view.RulerSet->Ruler(ruler)->UnitX(); }

    CDWLT view;
    PrintSet printSet;
    // Declared after the view and the print settings because it is built on both, and members are
    // initialised in the order of declaration.
    RulerStrip strip{view, printSet};
};

TEST(RulerStrip, StretchingTheBaseScaleScalesEveryRulerAndComesBack)
{
    StripFixture f;
    f.strip.MouseDown(RulerStrip::Left, 0, 50);
    EXPECT_EQ(f.strip.MoveRuler, 0);
    ASSERT_TRUE(f.strip.RulerStretching);
    // From 50 to 75 is a ratio of 1.5, so 10 becomes 15 and the region's 20 becomes 30.
    f.strip.MouseMove(75);
    EXPECT_FLOAT_EQ(f.unit(0), 15);
    EXPECT_FLOAT_EQ(f.unit(1), 30);
    EXPECT_TRUE(f.strip.feedback().rulerChanged);
    f.strip.MouseMove(-20);
    EXPECT_FLOAT_EQ(f.unit(0), 15) << "a ratio of zero or less is ignored";
    // The ratio is taken against the scales at the press, not the last move: 50 / 50 = 1 brings
    // back 10 and 20.
    f.strip.MouseMove(50);
    EXPECT_FLOAT_EQ(f.unit(0), 10);
    EXPECT_FLOAT_EQ(f.unit(1), 20);
    f.strip.MouseUp(50, 900);
    EXPECT_FALSE(f.strip.RulerStretching);
    EXPECT_TRUE(f.strip.feedback().redraw);
}

TEST(RulerStrip, AStretchFromARegionsStartIsNoStretchAndARegionStretchesAlone)
{
    StripFixture f;
    // A press at distance zero from the start of the scale leaves no length to form a ratio with.
    f.strip.MouseDown(RulerStrip::Left, 0, 100); // the region's own start
    EXPECT_EQ(f.strip.MoveRuler, 1);
    EXPECT_FALSE(f.strip.RulerStretching);

    f.strip.MouseDown(RulerStrip::Left, 0, 200);
    ASSERT_TRUE(f.strip.RulerStretching);
    // The distance from the region's start at x 100 grows from 100 to 200 pixels, which doubles
    // its 20 to 40 and leaves the base scale alone.
    f.strip.MouseMove(300);
    EXPECT_FLOAT_EQ(f.unit(0), 10);
    EXPECT_FLOAT_EQ(f.unit(1), 40);
}

TEST(RulerStrip, AMarkedRangeBecomesARegionOfItsDaysRoundedHalfToEven)
{
    // Halves go to the even neighbour: 0.5 gives 0 and adds no region, 1.5 and 2.5 both give 2.
    const QList<std::pair<float, int32_t>> cases{{0, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3, 3}};
    for (const auto &[days, length] : cases) {
        StripFixture f;
        f.strip.MouseDown(RulerStrip::Left, 1, 400);
        f.strip.MouseMove(400 - days * 10);
        ASSERT_TRUE(f.strip.feedback().band);
        f.strip.MouseUp(400 - days * 10, 900); // marked leftwards
        EXPECT_TRUE(f.strip.feedback().redraw);
        ASSERT_EQ(f.view.RulerSet->Count(), length == 0 ? 1 : 2) << days;
        if (length > 0) {
            EXPECT_EQ(f.view.RulerSet->Ruler(2)->Length(), length) << days;
        }
    }
}

TEST(RulerStrip, ATwentyFirstRegionIsRefusedWithAMessage)
{
    StripFixture f;
    // One-day regions two days apart cannot overlap, and they lie well beyond the range marked
    // below.
    for (int i = 0; f.view.RulerSet->Count() < CRulerSet::MaxSegments; ++i)
        f.view.RulerSet->InsertRuler(46100 + 2 * i, 1);
    ScriptedPrompt prompt;
    f.strip.MouseDown(RulerStrip::Left, 1, 400);
    EXPECT_NO_THROW(f.strip.MouseUp(370, 900));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("时间区域最多只能有20个！")});
    EXPECT_EQ(f.view.RulerSet->Count(), CRulerSet::MaxSegments);
    EXPECT_TRUE(f.strip.feedback().redraw);
}

TEST(RulerStrip, DeletingAsksOnlyForARegion)
{
    StripFixture f;
    f.strip.MouseDown(RulerStrip::Right, 0, 50);
    EXPECT_TRUE(f.strip.feedback().popupMenu);
    EXPECT_FALSE(f.strip.DelRuler()) << "the base scale: nothing asked";

    ScriptedPrompt prompt;
    f.strip.MouseDown(RulerStrip::Right, 0, 150);
    // Answering no keeps the region picked, so the second call asks again without another press.
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_FALSE(f.strip.DelRuler());
    prompt.answerNext(Prompt::AnswerYes);
    EXPECT_TRUE(f.strip.DelRuler());
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("删除本时间区域?"), QStringLiteral("删除本时间区域?")}));
    // The base scale is not part of the count.
    EXPECT_EQ(f.view.RulerSet->Count(), 0);
}

TEST(RulerStrip, TheInfoBarEdgeIsSizedHereAndClampedAsOnTheCanvas)
{
    StripFixture f;
    f.view.bShowInfoBar = true;
    f.view.mInfoBarW = 250;
    f.strip.MouseMove(253);
    EXPECT_TRUE(f.strip.feedback().sizingPointer);
    f.strip.MouseMove(300);
    EXPECT_FALSE(f.strip.feedback().sizingPointer);
    EXPECT_TRUE(f.strip.feedback().infoBarEdge);

    f.view.mBarState = 鼠标按下; // a drag of the edge started on the canvas
    f.strip.MouseMove(700);
    EXPECT_EQ(f.strip.feedback().guideX, 700.f);
    f.strip.MouseUp(700, 900);
    // The drop at 700 is held to 450, half of the width 900 given to MouseUp, and the print
    // settings receive the same value.
    EXPECT_EQ(f.view.mInfoBarW, 450.f);
    EXPECT_EQ(f.printSet.mInfoBarW, 450.f);
    EXPECT_EQ(f.view.mBarState, 鼠标抬起);
    EXPECT_EQ(ClampInfoBarWidth(5, 900), 20.f);
}

TEST(RulerStrip, AtZoomTwoTheEdgeIsWhereTheWiderBarIsDrawn)
{
    StripFixture f;
    f.view.setPFDSX(2);
    f.view.bShowInfoBar = true;
    f.view.mInfoBarW = 150;
    // At zoom 2 the bar of 150 is drawn 300 wide, so 153 misses its edge and 302 hits it.
    f.strip.MouseMove(153);
    EXPECT_FALSE(f.strip.feedback().sizingPointer);
    f.strip.MouseMove(302);
    EXPECT_TRUE(f.strip.feedback().sizingPointer);
    f.view.mBarState = 鼠标按下;
    f.strip.MouseMove(400);
    f.strip.MouseUp(400, 900);
    EXPECT_EQ(f.view.mInfoBarW, 200.f) << "the edge dropped at 400 at zoom 2";
    EXPECT_EQ(f.printSet.mInfoBarW, 200.f);
}

} // namespace
} // namespace varo
