#pragma once

#include "model/ctask.h"

#include <cstdint>

namespace varo {

/*!
 * Gives a work just created the kind the control adds works of (\a kind, as
 * UserControl1::intDefaultTaskType): 工作计划 a fixed window from the project
 * start \a projectStart, 里程碑 a milestone; any other value leaves it
 * ordinary. Shared by the work commands and the grid's blank row.
 */
void GiveNewWorkKind(CTask &work, int16_t kind, double projectStart);

} // namespace varo
