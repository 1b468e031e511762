#pragma once

#include "model/rect.h"

#include <cstdint>
#include <utility>

namespace varo {

//! The platform's point-in-rectangle test: the left and top edges are inside, the right and bottom ones are not.
inline bool RectContains(const RECT &r, int32_t x, int32_t y)
{
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

//! \a r with Left and Right, and Top and Bottom, swapped where they are reversed.
inline RECT NormalisedRect(RECT r)
{
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    return r;
}

} // namespace varo
