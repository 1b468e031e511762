#include "swltscene.h"

#include "model/ctask.h"

namespace varo {
namespace {

class DrawSwltShadowsTest : public SwltDrawing
{
protected:
    void select(const CTaskPtr &work) { selection.Add(work); }
    CTasks selection;
};

TEST_F(DrawSwltShadowsTest, SelectedWorksOnTheTargetCastABlackShadowRightAndBelow)
{
    select(placed(1, 10, 20));
    const CTaskPtr hidden = placed(2, 200, 100);
    hidden->drawNum = 0; // not drawable, still selected
    select(hidden);
    select(placed(3, 401, 20));  // beyond the right border
    select(placed(4, -W - 1, 20)); // beyond the left border
    select(placed(5, 20, 301));  // below the bottom border
    placed(6, 100, 200);         // not selected
    rec.setRop2(gfx::R2_XORPEN);
    DrawSwltShadows(target, selection, scene());
    QList<QList<int>> strips;
    for (const auto &call : rec.calls(u"rectangle"_qs)) {
        EXPECT_EQ(call.brush.color, 0u);
        EXPECT_EQ(call.pen.color, 0u);
        EXPECT_EQ(call.rop2, gfx::R2_COPYPEN);
        strips << call.args;
    }
    EXPECT_EQ(strips, (QList<QList<int>>{{10 + W + 1, 24, 10 + W + 4, 20 + H + 4},
                                         {14, 20 + H + 1, 10 + W + 4, 20 + H + 4},
                                         {200 + W + 1, 104, 200 + W + 4, 100 + H + 4},
                                         {204, 100 + H + 1, 200 + W + 4, 100 + H + 4}}));
    // The canvas is left filling nothing, with the caller's raster operation on its surface.
    EXPECT_EQ(target.FillStyle, 1);
    EXPECT_EQ(rec.rop2(), gfx::R2_XORPEN);
}

TEST_F(DrawSwltShadowsTest, AWorkFarAwayAtALargeScaleCastsNoShadow)
{
    view->setPFDSX(3);
    select(placed(1, 1000000000, 10));
    select(placed(2, 10, 10));
    DrawSwltShadows(target, selection, scene());
    const auto strips = rec.calls(u"rectangle"_qs);
    ASSERT_EQ(strips.size(), 2);
    EXPECT_EQ(strips[0].args.mid(0, 2), (QList<int>{30 + 339 + 1, 34}));
}

} // namespace
} // namespace varo
