#pragma once

#include "model/ctask.h"

#include <cstdint>

namespace varo {

//! The drawing times of \a task for time style \a style (1 early, 2 late,
//! 3 PaintFacts, 4 drwAS/drwAF, else plan), in calendar days from the
//! project start. A work without duration starts and ends at the start time.
inline void drawingTimesOf(const CTask &task, int16_t style, float &StartDay, float &EndDay)
{
    auto pick = [&](float s, float e) {
        StartDay = s;
        EndDay = task.PlanTime == 0 ? s : e;
    };
    switch (style) {
    case 1:
        return pick(task.drwES, task.drwEF);
    case 2:
        return pick(task.drwLS, task.drwLF);
    case 3:
        return pick(task.PaintFacts, task.PaintFacts);
    case 4:
        return pick(task.drwAS, task.drwAF);
    default:
        return pick(task.drwPS, task.drwPF);
    }
}

} // namespace varo
