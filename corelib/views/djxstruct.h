#pragma once

#include "model/rect.h"

#include <cstdint>

namespace varo {

//! One drawn straight segment of a bar-chart relation line and the two works it joins.
struct DJXStruct
{
    //! Registration number, 1 for the first segment after a clearing; also the entry's key.
    int32_t Number = 0;
    //! (Left, Top) the first end point and (Right, Bottom) the second, in drawing order.
    RECT TaskDJXRect;
    //! The successor: the work whose predecessor list holds the relation.
    int32_t STaskID = 0;
    //! The predecessor.
    int32_t ETaskID = 0;
};

} // namespace varo
