/*
 * Checks which works a click or a dragged band finds among the bars. SelectTask changes the view's
 * SelTasks and returns a work, while PickTask leaves the result to its return value and tells
 * through location which part of the bar was hit. The selection lasts from one call to the next,
 * so tests clear it where a fresh one is needed. Points are taken from bar(), which gives a work's
 * rectangle.
 */
#include "editplan.h"
#include "hdtedit/barpicking.h"

namespace varo {
namespace {

using namespace BarPicking;

class BarPickingTest : public EditPlan
{
protected:
    QList<int32_t> selected() const
    {
        QList<int32_t> ids;
        for (const CTaskPtr &w : *view().SelTasks)
            ids << w->Id;
        return ids;
    }
    // Turns a miss into 0, so that a failed comparison shows work numbers and a null result is not
    // dereferenced.
    int32_t idOf(const CTaskPtr &w) const { return w ? w->Id : 0; }
};

TEST_F(BarPickingTest, PointsCountEdgesAsInsideAndMilestonesReachFurtherRight)
{
    const RECT b = bar(10);
    const RECT m = bar(30);
    // An ordinary bar ends exactly at its edges, and one pixel further is a miss. A milestone is
    // still hit 8 pixels right of its box and 2 left of it, but not 3 left.
    const struct
    {
        float x, y;
        int32_t expected;
    } cases[] = {
        {float(b.Right), float(b.Bottom), 10},     {float(b.Left), float(b.Top), 10},
        {float(b.Right) + 1, float(b.Top), 0},     {float(b.Left), float(b.Top) - 1, 0},
        {float(m.Right) + 8, float(m.Top), 30},    {float(m.Left) - 3, float(m.Top), 0},
        {float(m.Left) - 2, float(m.Bottom), 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        view().SelTasks->Clear();
        EXPECT_EQ(idOf(SelectTask(view(), PickPoint, c.x, c.y)), c.expected);
        EXPECT_EQ(selected(), c.expected ? QList<int32_t>{c.expected} : QList<int32_t>{});
    }
}

TEST_F(BarPickingTest, BandsEncloseFromTheLeftAndTouchFromTheRight)
{
    // Work 10 spans x 0 to 100 in row 1, work 20 x 100 to 160 in row 2.
    const float top = float(bar(10).Top) - 2;
    const float bottom = float(bar(20).Bottom) + 2;
    // Dragged rightwards from -5 to 130, the band holds all of work 10 but only part of work 20,
    // which ends at 160. Dragged leftwards from 130 to 50, touching is enough and both are taken.
    EXPECT_EQ(idOf(SelectTask(view(), Band, -5, top, 130, bottom)), 10);
    EXPECT_EQ(selected(), (QList<int32_t>{10}));
    view().SelTasks->Clear();
    EXPECT_EQ(idOf(SelectTask(view(), Band, 130, top, 50, bottom)), 10);
    EXPECT_EQ(selected(), (QList<int32_t>{10, 20}));
}

TEST_F(BarPickingTest, WorksNotShownAreNeverPicked)
{
    at(20)->HdtRow = -1;
    const RECT b = bar(20);
    // An odd starting value shows that PickTask leaves location alone when it finds nothing.
    int16_t location = 7;
    EXPECT_EQ(SelectTask(view(), Band, 400, -100, -100, 400), at(10));
    EXPECT_FALSE(selected().contains(20));
    EXPECT_EQ(PickTask(view(), float(b.Left + 5), float(b.Top), location), nullptr);
    EXPECT_EQ(location, 7);
}

TEST_F(BarPickingTest, ToggleTakesASelectedSiblingOutAndStillReturnsIt)
{
    const RECT b = bar(10);
    SelectTask(view(), TogglePoint, float(b.Left + 1), float(b.Top + 1));
    EXPECT_EQ(selected(), (QList<int32_t>{10}));
    // The same point again empties the selection, so the returned work does not tell whether it is
    // now selected.
    EXPECT_EQ(idOf(SelectTask(view(), TogglePoint, float(b.Left + 1), float(b.Top + 1))), 10);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(BarPickingTest, LaterHitsJoinOnlyAsSiblingsOfTheFirst)
{
    auto child = std::make_shared<CTask>();
    child->Id = 70;
    child->BLevel = 2;
    child->PlanTime = 5;
    child->HdtRow = 1;
    // Work 70 lies in the same row and over the same days as work 10, so the band touches both.
    // Being a child of work 40 it is no sibling of work 10, which is hit first, and stays out.
    child->setParent(at(40));
    state.Tasks->Add(child);
    child->drwES = child->drwPS = at(10)->drwES;
    child->drwEF = child->drwPF = at(10)->drwEF;
    const RECT b = bar(10);
    SelectTask(view(), Band, 400, float(b.Top), -10, float(b.Bottom));
    EXPECT_EQ(selected(), (QList<int32_t>{10}));
}

TEST_F(BarPickingTest, FlowWorksAreNeverSelectedButPickTaskFindsThem)
{
    at(10)->Flow = 99;
    const RECT b = bar(10);
    int16_t location = 0;
    EXPECT_EQ(SelectTask(view(), PickPoint, float(b.Left + 50), float(b.Top + 1)), nullptr);
    EXPECT_EQ(PickTask(view(), float(b.Left + 50), float(b.Top + 1), location), at(10));
}

TEST_F(BarPickingTest, PickTaskTellsTheEndsOfABar)
{
    const RECT b = bar(10);
    const struct
    {
        float x;
        int16_t location;
    } cases[] = {{float(b.Left + 2), -1}, {float(b.Left + 50), 0}, {float(b.Right - 2), 1}};
    for (const auto &c : cases) {
        // Starting from 9 shows that location is written for the middle of a bar too, where the
        // result is 0.
        int16_t location = 9;
        EXPECT_EQ(PickTask(view(), c.x, float(b.Top + 1), location), at(10));
        EXPECT_EQ(location, c.location) << c.x;
    }
    // A bar narrower than 10 pixels: the finish end wins.
    at(10)->drwEF = at(10)->drwES + 0.4f;
    int16_t location = 0;
    const RECT narrow = bar(10);
    // The middle of so short a bar is near both ends, so this point shows which end is preferred.
    PickTask(view(), float(narrow.Left + narrow.Right) / 2, float(narrow.Top + 1), location);
    EXPECT_EQ(location, 1);
}

} // namespace
} // namespace varo
