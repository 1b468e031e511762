#pragma once

#include "layoutblock.h"
#include "layoutstate.h"

namespace arroplot {

/*!
 * Appends a laid-out plain block to the output: its drawn events become
 * points (numbered after the points of earlier blocks) and its arrows,
 * hidden links excepted, become the block's lines.
 */
class BlockEmitter
{
public:
    BlockEmitter(LayoutBlock &block, LayoutState &state) : m_block(block), m_state(state) {}

    void emitBlockGeometry();

private:
    int32_t pointOf(int32_t event) const;
    int32_t workIdOf(int32_t workArrow) const;

    LayoutBlock &m_block;
    LayoutState &m_state;
    int32_t m_firstPoint = 0;
};

} // namespace arroplot
