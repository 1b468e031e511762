#pragma once

#include "model/ctasks.h"

#include <vector>

namespace varo {

//! Every work of \a list, in order: a copy that stays as it is while the list changes.
std::vector<CTaskPtr> worksOf(const CTasks &list);

//! True when \a list holds \a work under its id.
bool heldUnderId(const CTasks &list, const CTaskPtr &work);

//! Adds \a work and its descendants, depth-first, to \a works.
void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work);

} // namespace varo
