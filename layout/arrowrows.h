#pragma once

#include "layoutblock.h"

namespace arroplot {

/*!
 * Gives every arrow of a plain block its row: chains, branch sides, row
 * stacking. A zero-length relation arrow on no chain is drawn vertically
 * between its two points and takes its predecessor's row.
 */
class ArrowRows
{
public:
    explicit ArrowRows(LayoutBlock &block) : m_block(block) {}

    void assignArrowRows();

private:
    void rowsForUnchainedRelations();

    LayoutBlock &m_block;
};

} // namespace arroplot
