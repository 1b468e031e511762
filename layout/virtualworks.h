#pragma once

#include "layoutblock.h"
#include "layoutstate.h"

namespace arroplot {

/*!
 * What becomes of the virtual start and finish works once rows are known:
 * removed with their arrows (keep flag 0), or absorbed so that their nodes
 * stay as the common start and end node (keep flag 1). With them removed, the
 * open starts and ends of the block are flagged as anchors for splicing.
 */
class VirtualWorks
{
public:
    explicit VirtualWorks(LayoutBlock &block) : m_block(block) {}

    void markVirtualArrows();
    void removeVirtualStartArrows();
    void markVirtualEndPoints(LayoutState &state) const;

private:
    int32_t arrowOfWorkId(int32_t id) const;
    void absorbStart(int32_t virtualArrow);
    void absorbFinish(int32_t virtualArrow);

    LayoutBlock &m_block;
};

} // namespace arroplot
