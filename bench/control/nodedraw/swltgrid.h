#pragma once

#include "model/ctask.h"
#include "model/ctasks.h"
#include "views/cswlt.h"

namespace varo::swltgrid {

//! One screen of the single-code window, in pixels.
constexpr int Width = 1600;
constexpr int Height = 1000;
//! The works stand on a plain grid, this many to a row, in the order of the list.
constexpr int Columns = 400;
constexpr int StepX = 170;
constexpr int StepY = 100;

//! Shows every work of \a plan at its place on the grid and scrolls \a view to the grid's middle.
inline void place(const CTasks &plan, CSWLT &view)
{
    int i = 0;
    for (const CTaskPtr &w : plan) {
        w->drawNum = 1;
        w->Cx2 = i % Columns * StepX;
        w->Cy2 = i / Columns * StepY;
        ++i;
    }
    view.OffsetX = Columns / 2 * StepX;
    view.OffsetY = (i / Columns / 2) * StepY;
}

} // namespace varo::swltgrid
