/*
 * Assigns rows in stages, from chains through branch sides to stacked offsets, then fills in the
 * relations left without a chain.
 */
#include "arrowrows.h"

#include "arrowchains.h"
#include "branchsides.h"
#include "rowstacker.h"

namespace arroplot {

void ArrowRows::assignArrowRows()
{
    for (auto &arrow : m_block.arrows)
        arrow.row = 0;
    ArrowChains(m_block).build();
    BranchSides sides(m_block);
    sides.chooseBranchSides();
    RowStacker stacker(m_block, sides);
    stacker.stackBranchOffsets();
    stacker.applyRowOffsets();
    // Comes last because it copies rows that the stacker must have settled.
    rowsForUnchainedRelations();
}

void ArrowRows::rowsForUnchainedRelations()
{
    for (auto &arrow : m_block.arrows) {
        if (arrow.kind != WorkArrow && arrow.chain < 0 && arrow.pred >= 0)
            arrow.row = m_block.arrows[arrow.pred].row;
    }
}

} // namespace arroplot
