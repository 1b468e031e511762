#pragma once

#include "model/ctasks.h"

#include <vector>

namespace varo {

//! True when \a list holds \a work under its id.
bool heldUnderId(const CTasks &list, const CTaskPtr &work);

//! Adds \a work and its descendants, depth-first, to \a works.
void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work);

} // namespace varo
