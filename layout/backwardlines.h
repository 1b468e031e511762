#pragma once

#include "layoutstate.h"
#include "planevents.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace arroplot {

/*!
 * A relation line that runs back in time (a negative lag) can end at a
 * point that leads to its own start: events merged into one point (a
 * common start node, a shared start of a sub-network, a node of a
 * zero-length relation) that the relation must separate. The successor's
 * end of such a line is taken off the point onto a new point at the same
 * place, which a connector joins from the old one: whatever led to the
 * point still leads to the successor, and the relation no longer closes a
 * cycle. Other lines never leave a point earlier than they reach it, so
 * this and the merging of vertical cycles leave no cycle but those the
 * plan's own relations make (PlanEvents), which are left as they are.
 */
class BackwardLines
{
public:
    explicit BackwardLines(LayoutState &state) : m_state(state) {}

    void splitCycles();

private:
    void linkLines();
    bool isRelation(const LayoutLine &line) const;
    bool runsBack(const LayoutLine &line) const;
    //! Splits at line \a line when it closes a cycle the plan does not make; true when it did.
    bool splitIfOnCycle(std::size_t line);
    //! True when the relation the line draws lies on a cycle of the plan itself.
    bool madeByThePlan(const LayoutLine &line);
    //! True when \a from leads to \a to along the live lines.
    bool leadsTo(int32_t from, int32_t to);
    //! Moves the successor's end of line \a line off its point onto a new one; false when that cannot part them.
    bool split(std::size_t line);
    void placeNewPoints();

    LayoutState &m_state;
    //! Made when first asked: most layouts have no line to split.
    std::optional<PlanEvents> m_plan;
    std::vector<std::vector<int32_t>> m_next;
    std::vector<int32_t> m_seen;
    int32_t m_visit = 0;
    //! The point each new point was split from, by new point (from the first new one).
    std::vector<int32_t> m_splitFrom;
    std::size_t m_firstNew = 0;
};

} // namespace arroplot
