/*
 * Places the selection grips around a rectangle, finds the one under a point and applies a drag to
 * the edges it controls. The geometry lives in GetGripRect alone; HitTestGrip tries its squares in
 * turn, and the grip number it returns is what GripMousePointer and MoveRectByGrip switch on, so
 * all of them have to share one numbering.
 */
#include "selectiongrips.h"

#include "base/vbnumbers.h"
#include "views/rectgeometry.h"

namespace varo {

namespace {

constexpr int32_t gripSize = 6;

// Adding as double keeps the exact sum, so that CLng can judge its range; an int32_t addition
// could overflow first.
int32_t sum(int32_t a, int32_t b)
{
    return vb::CLng(double(a) + double(b));
}

// An odd sum ends in a half: 0 and 5 give 2, 0 and 7 give 4.
int32_t centre(int32_t a, int32_t b)
{
    return vb::CLng((double(a) + double(b)) / 2);
}

} // namespace

void GetGripRect(const RECT &rect, int16_t grip, RECT &square)
{
    const int32_t cx = centre(rect.Left, rect.Right);
    const int32_t cy = centre(rect.Top, rect.Bottom);
    const int32_t left = sum(rect.Left, -gripSize);
    const int32_t top = sum(rect.Top, -gripSize);
    switch (grip) {
    case 1:
        square.Left = left, square.Top = top;
        break;
    case 2:
        // Half the grip size to the left centres the square: with cx 50 it runs from 47 to 53.
        square.Left = sum(cx, -3), square.Top = top;
        break;
    case 3:
        square.Left = rect.Right, square.Top = top;
        break;
    case 4:
        square.Left = rect.Right, square.Top = sum(cy, -3);
        break;
    case 5:
        square.Left = rect.Right, square.Top = rect.Bottom;
        break;
    case 6:
        square.Left = sum(cx, -3), square.Top = rect.Bottom;
        break;
    case 7:
        square.Left = left, square.Top = rect.Bottom;
        break;
    case 8:
        square.Left = left, square.Top = sum(cy, -3);
        break;
    default:
        break;
    }
    square.Right = sum(square.Left, gripSize);
    square.Bottom = sum(square.Top, gripSize);
}

int16_t HitTestGrip(int32_t x, int32_t y, const RECT &rect)
{
    for (int16_t grip = 1; grip <= 8; ++grip) {
        RECT square;
        GetGripRect(rect, grip, square);
        // The border does not count, so a square from 47 to 53 is hit at 48 to 52.
        if (square.Left < x && x < square.Right && square.Top < y && y < square.Bottom)
            return grip;
    }
    return 0;
}

int16_t GripMousePointer(int16_t grip)
{
    switch (grip) {
    case 1:
    case 5:
        return 8;
    case 2:
    case 6:
        return 7;
    case 3:
    case 7:
        return 6;
    case 4:
    case 8:
        return 9;
    default:
        return 0;
    }
}

RECT MoveRectByGrip(RECT &rect, int16_t grip, const POINTAPI &point)
{
    // A corner grip passes two of these four tests and a side grip one; any other number leaves
    // rect as it is.
    if (grip == 1 || grip == 7 || grip == 8)
        rect.Left = point.x;
    if (grip == 3 || grip == 4 || grip == 5)
        rect.Right = point.x;
    if (grip == 1 || grip == 2 || grip == 3)
        rect.Top = point.y;
    if (grip == 5 || grip == 6 || grip == 7)
        rect.Bottom = point.y;
    return rect;
}

void OrderRectCorners(RECT &rect)
{
    rect = NormalisedRect(rect);
}

bool RectInRect(const RECT &a, const RECT &b, bool inside)
{
    // Widened as double because one step past the end of the 32-bit range would overflow. With
    // b.Right at 10, an a.Left of 11 still meets b and 12 does not.
    const double left = double(b.Left) - 1;
    const double top = double(b.Top) - 1;
    const double right = double(b.Right) + 1;
    const double bottom = double(b.Bottom) + 1;
    if (inside)
        return a.Right <= right && a.Left >= left && a.Top >= top && a.Bottom <= bottom;
    return a.Right >= left && a.Left <= right && a.Bottom >= top && a.Top <= bottom;
}

} // namespace varo
