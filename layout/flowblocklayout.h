#pragma once

#include "disjointsets.h"
#include "layoutblock.h"
#include "layoutstate.h"
#include "rowspace.h"

#include <vector>

namespace arroplot {

/*!
 * Lays out a flow-construction block on fixed rows: every work on the lane
 * of its trade and trade sub-index (arrangement by trade) or of its floor and
 * floor sub-index (by floor), every relation a finish-to-start dummy arrow.
 * Zero-length dummies fold into shared points where that creates no false
 * dependency; dummies that change rows get rows of their own between the
 * rows they join.
 */
class FlowBlockLayout
{
public:
    FlowBlockLayout(LayoutBlock &block, LayoutState &state) : m_block(block), m_state(state) {}

    void layoutFlowBlock();
    int32_t isBackwardTradeLink(int32_t predWork, int32_t succWork) const;

private:
    void completeTradeList();
    void markEndTies();
    void placeFlowWorksByTrade();
    void placeFlowWorksByFloor();
    void addWorkArrow(int32_t work, int32_t row);
    void addRelationArrows();
    void orderEvents();
    void foldCoincidingRelations();
    void foldZeroLengthJunctions();
    void dropMergedEvents();
    void mergeInto(int32_t event, int32_t target);
    void relationRows();
    void emitFlowBlockGeometry();

    LayoutBlock &m_block;
    LayoutState &m_state;
    DisjointSets m_sets;
};

} // namespace arroplot
