#pragma once

#include "disjointsets.h"
#include "layoutstate.h"

#include <vector>

namespace arroplot {

/*!
 * Whole-network steps around the cross-block lines: putting the points of
 * all blocks in one order (by time, then row), drawing each zero-duration
 * work through one point, removing the points splicing replaced; and at the
 * very end moving points that lost their line, or that are open ends of a
 * sub-network, onto the row of the nearest work line that uses them.
 */
class FinalOrder
{
public:
    explicit FinalOrder(LayoutState &state) : m_state(state) {}

    void sortAndMergePoints();
    void flagLinePoints();

private:
    void orderPoints();
    void mergeZeroDurationWorks();
    void removeFlaggedPoints();

    LayoutState &m_state;
    DisjointSets m_sets;
};

} // namespace arroplot
