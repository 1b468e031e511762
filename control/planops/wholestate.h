#pragma once

#include "document/interactionstate.h"
#include "store/planwithview.h"

#include <concepts>

namespace varo {

/*!
 * A caller's state that holds every part a plan operation may take: the
 * plan's document, the interaction state and the view settings (a control's
 * whole state). The operations take only the parts they use; their
 * overloads on a WholeState let a caller that holds the whole pass it once.
 */
template<class State>
concept WholeState = PlanWithView<State> && std::derived_from<State, InteractionState>;

} // namespace varo
