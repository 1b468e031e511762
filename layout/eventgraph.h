#pragma once

#include "layoutblock.h"

#include <vector>

namespace arroplot {

/*!
 * Builds the event graph of a plain block: a start and a finish event per
 * work (events 2k and 2k + 1), an arrow per work and an arrow per relation
 * inside the block, joining the events its type ties together.
 */
class EventGraph
{
public:
    explicit EventGraph(LayoutBlock &block) : m_block(block) {}

    void build();

    //! For each work index, the index of its first work arrow (-1 when it has none).
    static std::vector<int32_t> arrowsOfWorks(const LayoutBlock &block);
    static void recomputeLengths(LayoutBlock &block);

private:
    LayoutBlock &m_block;
};

} // namespace arroplot
