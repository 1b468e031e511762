#pragma once

#include "layoutstate.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * The order of the plan's events as it was read: each work's start and
 * finish, the start leading to the finish, each relation leading from its
 * predecessor's end to its successor's end by type, and a summary's start
 * leading to the starts of its block's works, their finishes to its finish.
 * A plan whose relations run in a circle cannot be drawn without one; the
 * layout leaves such a cycle as it is.
 */
class PlanEvents
{
public:
    explicit PlanEvents(const LayoutState &state);

    //! True when the end of work \a from (its start or finish) and that of \a to lie on one cycle.
    bool onOneCycle(int32_t from, bool fromStart, int32_t to, bool toStart) const;
    //! True when the end of work \a from (its start or finish) leads to that of \a to.
    bool leadsTo(int32_t from, bool fromStart, int32_t to, bool toStart) const;

private:
    //! The node of a work's start (or finish); -1 for a work not read.
    int32_t node(int32_t work, bool start) const;
    void link(int32_t from, bool fromStart, int32_t to, bool toStart);

    std::unordered_map<int32_t, int32_t> m_indexOf;
    std::vector<std::vector<int32_t>> m_next;
    std::vector<int32_t> m_component;
};

} // namespace arroplot
