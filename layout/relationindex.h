#pragma once

#include "layoutblock.h"

#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * Turns each work's relations into an index the later stages walk: the
 * range of its relation records, successor ids replaced by work indices,
 * relations into other blocks set aside as pending, and (plain blocks) the
 * ranges ordered by successor start plus the virtual start and finish works.
 */
class RelationIndex
{
public:
    RelationIndex(LayoutBlock &block, std::vector<PendingRelation> &pending);

    //! The whole step for a plain block.
    void indexWorkRelations();
    //! Ranges, successor indices and pending relations only (flow blocks).
    void indexRangesAndSuccessors();
    //! Index of the first work with \a id, -1 when none.
    int32_t findWorkIndex(int32_t id) const;

private:
    void orderRanges();
    void addVirtualStart();
    void addVirtualFinish();

    LayoutBlock &m_block;
    std::vector<PendingRelation> &m_pending;
    std::unordered_map<int32_t, int32_t> m_firstWork;
};

} // namespace arroplot
