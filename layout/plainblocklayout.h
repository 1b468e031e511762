#pragma once

#include "layoutblock.h"
#include "layoutstate.h"

namespace arroplot {

//! Lays out one plain block, stage by stage, and appends its points and lines to the output.
class PlainBlockLayout
{
public:
    PlainBlockLayout(LayoutBlock &block, LayoutState &state) : m_block(block), m_state(state) {}

    void layoutPlainBlock();

private:
    LayoutBlock &m_block;
    LayoutState &m_state;
};

} // namespace arroplot
