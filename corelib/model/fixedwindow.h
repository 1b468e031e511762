#pragma once

#include "model/ctask.h"

namespace varo {

/*!
 * Whether \a task is a fixed window: a work of kind 4 with its window dates
 * (forceTime1 to forceTime). A kind-4 work with neither date set has no
 * window to keep to; the calculation and the drawing times treat it as an
 * ordinary work, so that no window is ever counted from day serial 0.
 */
inline bool isFixedWindow(const CTask &task)
{
    return task.kind == 工作计划 && (task.forceTime != 0 || task.forceTime1 != 0);
}

} // namespace varo
