#pragma once

#include <concepts>

namespace varo {

struct InteractionState;
class PlanDocument;
struct ViewSettings;

/*!
 * A caller's state that holds every part a plan operation may take: the
 * plan's document, the interaction state and the view settings (a control's
 * whole state). The operations take only the parts they use; their
 * overloads on a WholeState let a caller that holds the whole pass it once.
 */
template<class State>
concept WholeState = std::derived_from<State, PlanDocument> && std::derived_from<State, InteractionState>
                     && std::derived_from<State, ViewSettings>;

} // namespace varo
