#pragma once

#include "layoutblock.h"
#include "layoutstate.h"

#include <vector>

namespace arroplot {

/*!
 * Replaces a summary work's arrow by the sub-network of its block: the block
 * is moved onto the summary's row, earlier lines and points are pushed
 * outward where the block would collide with them in time, the summary line
 * is dropped and the block's open starts and ends are tied to the summary's
 * two points, by sharing the point or by a connector line.
 */
class BlockSplicer
{
public:
    BlockSplicer(LayoutBlock &block, LayoutState &state, std::size_t firstPoint)
        : m_block(block), m_state(state), m_firstPoint(firstPoint)
    {
    }

    //! False when no output line carries the summary work; nothing is changed then.
    bool spliceBlock();

private:
    void getBlockExtent();
    int32_t findSummaryArrow() const;
    bool overlapInRows(int32_t lo, int32_t hi) const;
    int32_t moveEarlierRows();
    void tieAnchors();
    bool isAnchor(int32_t point) const;
    void replacePoint(int32_t anchor, int32_t by);
    int32_t resolved(int32_t point) const;
    void addConnector(int32_t row, int32_t from, int32_t to);

    LayoutBlock &m_block;
    LayoutState &m_state;
    std::size_t m_firstPoint;
    int32_t m_summary = -1;
    int32_t m_maxRow = 0;
    int32_t m_minRowSize = 0;
    //! For each point of the block, the summary point that replaces it, -1 when none.
    std::vector<int32_t> m_replacement;
};

} // namespace arroplot
