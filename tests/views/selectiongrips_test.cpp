/*
 * Checks the geometry of the eight grips around a selected rectangle, numbered clockwise from the
 * top left corner. GetGripRect places a grip's square, HitTestGrip finds the grip under a point,
 * and MoveRectByGrip then drags the edges that grip holds. A drag may leave the edges reversed,
 * which OrderRectCorners puts right as a separate step.
 */
#include "base/vberror.h"
#include "views/selectiongrips.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>
#include <limits>

namespace varo {

// Found by argument-dependent lookup, so it lives in RECT's namespace.
void PrintTo(const RECT &r, std::ostream *os)
{
    *os << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace {

const RECT note{100, 50, 200, 80};

TEST(SelectionGripsTest, GripsAreSquaresJustOutsideCornersAndSideMiddles)
{
    const RECT expected[] = {{94, 44, 100, 50},  {147, 44, 153, 50}, {200, 44, 206, 50}, {200, 62, 206, 68},
                             {200, 80, 206, 86}, {147, 80, 153, 86}, {94, 80, 100, 86},  {94, 62, 100, 68}};
    for (int16_t grip = 1; grip <= 8; ++grip) {
        RECT square;
        GetGripRect(note, grip, square);
        EXPECT_EQ(square, expected[grip - 1]) << grip;
    }
    // An unknown grip keeps the square's Left and Top and sets only its size, 6 by 6 from (5, 7).
    RECT held{5, 7, 0, 0};
    GetGripRect(note, 9, held);
    EXPECT_EQ(held, (RECT{5, 7, 11, 13}));
}

TEST(SelectionGripsTest, CentresRoundHalfToEven)
{
    // The middles 2.5 and 3.5 round to 2 and 4 before half the square, 3, is taken off.
    const struct
    {
        int32_t right;
        int32_t squareLeft;
    } cases[] = {{5, 2 - 3}, {7, 4 - 3}};
    for (const auto &c : cases) {
        RECT square;
        GetGripRect({0, 0, c.right, 10}, 2, square);
        EXPECT_EQ(square.Left, c.squareLeft) << c.right;
    }
    RECT square;
    GetGripRect({0, 40000, 10, 40010}, 4, square);
    EXPECT_EQ(square.Top, 40002);
    EXPECT_EQ(errorNumberOf([&] {
                  GetGripRect({std::numeric_limits<int32_t>::min(), 0, 0, 0}, 1, square);
              }),
              VbError::Overflow);
}

// Border lines of a square do not count; overlapping squares give the lower grip.
TEST(SelectionGripsTest, HitTestingFindsTheGripStrictlyUnderThePoint)
{
    // In the 2 by 2 rectangle, grip 1 spans x from -6 to 0 and grip 2 from -2 to 4, so x = -1 lies
    // in both and gives 1.
    const struct
    {
        RECT rect;
        int32_t x, y;
        int16_t grip;
    } cases[] = {
        {note, 150, 47, 2}, {note, 147, 47, 0},        {note, 150, 50, 0},       {note, 203, 83, 5},
        {note, 150, 65, 0}, {{0, 0, 2, 2}, -1, -3, 1}, {{0, 0, 2, 2}, 3, -3, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HitTestGrip(c.x, c.y, c.rect), c.grip) << c.x << ", " << c.y;
}

TEST(SelectionGripsTest, PointersFollowTheDragDirection)
{
    // Opposite grips, four numbers apart, share a pointer because they drag along the same line.
    const int16_t pointers[] = {0, 8, 7, 6, 9, 8, 7, 6, 9, 0};
    for (int16_t grip = 0; grip <= 9; ++grip)
        EXPECT_EQ(GripMousePointer(grip), pointers[grip]) << grip;
}

TEST(SelectionGripsTest, DraggingMovesOnlyTheGripsEdgesAndOrderingSwapsReversedOnes)
{
    // Dragging grip 1 to x = 300 passes the right edge at 200, and the result stays reversed.
    const struct
    {
        int16_t grip;
        POINTAPI point;
        RECT moved;
    } cases[] = {
        {6, {5, 120}, {100, 50, 200, 120}},
        {1, {300, 10}, {300, 10, 200, 80}},
        {4, {250, 0}, {100, 50, 250, 80}},
        {8, {90, 0}, {90, 50, 200, 80}},
        {9, {1, 1}, note},
    };
    for (const auto &c : cases) {
        RECT rect = note;
        EXPECT_EQ(MoveRectByGrip(rect, c.grip, c.point), c.moved) << c.grip;
        EXPECT_EQ(rect, c.moved);
    }
    RECT reversed{300, 10, 200, 80};
    OrderRectCorners(reversed);
    EXPECT_EQ(reversed, (RECT{200, 10, 300, 80}));
    RECT upsideDown{1, 9, 2, 3};
    OrderRectCorners(upsideDown);
    EXPECT_EQ(upsideDown, (RECT{1, 3, 2, 9}));
}

TEST(SelectionGripsTest, RectanglesLieInsideOrMeetWithinOneUnit)
{
    // With inside set, a must fit into b widened by one unit: 11 to 19 widens to 10 to 20 and
    // holds a, while a left edge of 12 reaches only 11. Otherwise a gap of one unit still counts
    // as meeting.
    const struct
    {
        RECT a, b;
        bool inside;
        bool result;
    } cases[] = {
        {{10, 10, 20, 20}, {11, 11, 19, 19}, true, true}, {{10, 10, 20, 20}, {12, 11, 19, 19}, true, false},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false, true},   {{0, 0, 10, 10}, {12, 0, 20, 10}, false, false},
        {{0, 12, 10, 20}, {0, 0, 10, 10}, false, false},  {{0, 11, 10, 20}, {0, 0, 10, 10}, false, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RectInRect(c.a, c.b, c.inside), c.result) << testing::PrintToString(c.b);
}

} // namespace
} // namespace varo
