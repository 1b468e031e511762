#pragma once

#include "document/plandocument.h"
#include "document/viewsettings.h"

#include <concepts>

namespace varo {

/*!
 * A control's state as one object that is both its document and its view
 * settings, for the store routines that read or write the plan together
 * with how it is shown: each takes the two parts, and also the whole.
 */
template<class State>
concept PlanWithView = std::derived_from<State, PlanDocument> && std::derived_from<State, ViewSettings>;

} // namespace varo
