#pragma once

#include "branchsides.h"
#include "layoutblock.h"
#include "removableranges.h"
#include "rowspace.h"

#include <optional>
#include <vector>

namespace arroplot {

/*!
 * Stacks the branches of a plain block into rows, level by level: each
 * branch takes the first free row beside its siblings on its side of the
 * parent, or opens a new row and pushes the rows beyond it outward. Branches
 * not yet stacked stand on row 0 meanwhile, as the rules count them there.
 * Then every arrow takes its branch's row, and work arrows pass it to their
 * events.
 */
class RowStacker
{
public:
    RowStacker(LayoutBlock &block, BranchSides &sides);

    void stackBranchOffsets();
    void applyRowOffsets();

private:
    //! The stacked branches of one parent's side: rows never change their order, so the two
    //! outermost rows at each end are all that the sibling span needs (one of them may sit at
    //! value 0, which does not count).
    struct SiblingGroup
    {
        int32_t lowest[2] = {-1, -1};
        int32_t highest[2] = {-1, -1};
        int32_t unstacked = 0;
    };

    int32_t findBranchRow(std::size_t n);
    //! The first row from \a from to \a to that branch \a n fits on.
    std::optional<int32_t> firstFreeRow(std::size_t n, int32_t from, int32_t to) const;
    bool rowOccupied(int32_t value, std::size_t n, int32_t a, int32_t b) const;
    bool siblingSpan(std::size_t n, int32_t &lo, int32_t &hi);
    SiblingGroup &groupOf(const LayoutBranch &branch);
    void addStacked(SiblingGroup &group, int32_t row) const;
    //! The outer of the two rows, or the inner one when the outer sits at value 0; -1 when none.
    int32_t countedRow(const int32_t (&rows)[2]) const;
    void indexUnstacked();
    void settle(std::size_t n, int32_t value);

    LayoutBlock &m_block;
    BranchSides &m_sides;
    std::vector<LayoutBranch> &m_branches;
    RowSpace m_rows;
    int32_t m_baseRow = 0;
    std::vector<int32_t> m_rowOf;
    std::vector<char> m_stacked;
    //! The x-ranges of the branches with a side not yet stacked.
    RemovableRanges m_unstacked;
    //! By parent chain (+1) and side (+1 first).
    std::vector<SiblingGroup> m_groups;
};

} // namespace arroplot
