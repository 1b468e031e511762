#pragma once

#include "model/ctask.h"
#include "model/ctasks.h"

#include <cstdint>

namespace varo {

/*!
 * The grid row (drawNum) of \a work's first child: 0 for a work without
 * children and for a collapsed summary, -1 for a child drawn on the network
 * before the grid gave it a row.
 */
inline int32_t FirstChildRow(const CTask &work)
{
    if (work.childNum <= 0 || !work.childTasks)
        return 0;
    const CTaskPtr first = work.childTasks->Item(1);
    return first ? first->drawNum : 0;
}

//! An expanded summary: its first child is shown, so its children are drawn in place of its arrow.
inline bool IsExpanded(const CTask &work)
{
    return FirstChildRow(work) != 0;
}

} // namespace varo
