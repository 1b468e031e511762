#pragma once

#include "layoutrecords.h"

#include <vector>

namespace arroplot {

/*!
 * The working tables of one block: what the reader filled in (works,
 * relations, trade list) and what the stages build from it (events, arrows,
 * the block's emitted lines). A new block starts from empty tables.
 */
struct LayoutBlock
{
    int32_t id = 0;
    int32_t mode = 0;
    //! 1 keeps the virtual start and finish works as common end nodes (main block only).
    int32_t keepVirtual = 0;
    //! Flow blocks: 0 by trade, any other value by floor.
    int32_t arrangement = 0;
    std::vector<TradeEntry> trades;
    std::vector<LayoutWork> works;
    std::vector<LayoutRelation> relations;
    std::vector<LayoutEvent> events;
    std::vector<LayoutArrow> arrows;
    std::vector<LayoutLine> lines;
};

} // namespace arroplot
