#pragma once

#include "model/ctasks.h"

#include <vector>

namespace varo {

//! Every work of \a list, in order: a copy that stays as it is while the list changes.
std::vector<CTaskPtr> worksOf(const CTasks &list);

//! Adds \a work and its descendants, depth-first, to \a works.
void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work);

} // namespace varo
