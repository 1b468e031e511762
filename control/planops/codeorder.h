#pragma once

#include "model/ctasks.h"

#include <vector>

namespace varo {

/*!
 * Puts the works of \a plan (the plan's work list) back in code order, the
 * order a load gives: each top-level work followed by its subworks depth
 * first, and every child list in the order of its codes. Works outside the
 * outline (no parent and a level below 1) keep their places at the end.
 * Operations that insert works call it once their codes are final.
 */
void RestoreCodeOrder(CTasks &plan);

//! Fills \a list with \a works in this order, keeping its WorkTask.
void RefillList(CTasks &list, const std::vector<CTaskPtr> &works);

} // namespace varo
