#pragma once

#include "branchsides.h"
#include "layoutblock.h"
#include "removableranges.h"
#include "rowspace.h"

#include <map>
#include <optional>
#include <set>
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
    struct ByRowValue
    {
        const RowSpace *rows;
        bool operator()(int32_t a, int32_t b) const { return rows->value(a) < rows->value(b); }
    };
    using RowSet = std::multiset<int32_t, ByRowValue>;
    struct SiblingGroup
    {
        explicit SiblingGroup(const RowSpace *rows) : stacked(ByRowValue {rows}) {}
        RowSet stacked;
        int32_t unstacked = 0;
    };

    int32_t findBranchRow(std::size_t n);
    //! The first row from \a from to \a to that branch \a n fits on.
    std::optional<int32_t> firstFreeRow(std::size_t n, int32_t from, int32_t to) const;
    bool rowOccupied(int32_t value, std::size_t n, int32_t a, int32_t b) const;
    bool siblingSpan(std::size_t n, int32_t &lo, int32_t &hi);
    SiblingGroup &groupOf(const LayoutBranch &branch);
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
    std::map<std::pair<int32_t, int32_t>, SiblingGroup> m_groups;
};

} // namespace arroplot
