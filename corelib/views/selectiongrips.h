#pragma once

#include "varo_core_export.h"

#include "model/rect.h"
#include "views/pointapi.h"

#include <cstdint>

namespace varo {

/*!
 * The eight grips that frame an object selected on a chart, numbered
 * clockwise from the top-left corner: squares of 6 units just outside the
 * rectangle, at its corners and the middles of its sides. Centres are
 * rounded half to even; coordinates past the 32-bit range raise overflow (6).
 */

//! Sets \a square to grip \a grip of \a rect; for another number only its size follows from the left and top it holds.
VARO_CORE_EXPORT void GetGripRect(const RECT &rect, int16_t grip, RECT &square);
//! The grip whose square holds (\a x, \a y) strictly inside, the lowest number first; 0 for none.
VARO_CORE_EXPORT int16_t HitTestGrip(int32_t x, int32_t y, const RECT &rect);
//! The mouse pointer over \a grip: 8 (NW-SE), 7 (N-S), 6 (NE-SW), 9 (W-E), 0 for no grip.
VARO_CORE_EXPORT int16_t GripMousePointer(int16_t grip);
//! Moves the edges \a grip drags to \a point and gives the result; the corners may come out of order.
VARO_CORE_EXPORT RECT MoveRectByGrip(RECT &rect, int16_t grip, const POINTAPI &point);
//! Swaps left and right, and top and bottom, where they are reversed.
VARO_CORE_EXPORT void OrderRectCorners(RECT &rect);
//! With \a inside: \a a lies within \a b widened by 1; without: \a a meets \a b widened by 1.
VARO_CORE_EXPORT bool RectInRect(const RECT &a, const RECT &b, bool inside);

} // namespace varo
