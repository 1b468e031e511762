#pragma once

#include "model/ctasks.h"

#include <QSet>
#include <cstdint>
#include <vector>

namespace varo {

class PlanDocument;

//! True when \a list holds \a work under its id.
bool heldUnderId(const CTasks &list, const CTaskPtr &work);

//! Adds \a work and its descendants, depth-first, to \a works.
void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work);

//! Touches \a works and every work of the plan their relation lists name: all that cutting their relations edits.
void touchWithPartners(PlanDocument &state, const std::vector<CTaskPtr> &works);

//! Touches every work of the plan whose relation lists name an id of \a ids.
void touchWorksNaming(PlanDocument &state, const QSet<int32_t> &ids);

} // namespace varo
