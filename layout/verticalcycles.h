#pragma once

#include "layoutstate.h"

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * Points that vertical lines (relation lines, connectors and works of zero
 * length) join in a cycle are one event drawn several times: each can be
 * reached from every other, so the dependencies they show are those of a
 * single point. Such a cycle arises where merged points meet the lines of
 * a common start node or of another block; it would leave the network
 * without a numbering. Each cycle becomes its lowest-numbered point; the
 * lines between its points then run from a point to itself and are not
 * written.
 */
class VerticalCycles
{
public:
    explicit VerticalCycles(LayoutState &state) : m_state(state) {}

    void mergeVerticalCycles();

private:
    //! Links the points along the vertical lines; the number of such lines.
    std::size_t linkVerticalLines();
    void removeMergedPoints(const std::vector<int32_t> &root);

    LayoutState &m_state;
    //! By point, the points its vertical lines lead to.
    std::vector<std::vector<int32_t>> m_next;
};

} // namespace arroplot
