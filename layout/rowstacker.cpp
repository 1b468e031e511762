/*
 * Gives each branch a row offset and copies it to the branch's arrows and, for work arrows, to
 * their events. stackBranchOffsets has to run first: it puts every branch on a shared base row,
 * then goes level by level, asking findBranchRow for a value and letting settle record it before
 * the next branch is looked at. Branches are tied to row ids rather than to values, so a push that
 * shifts rows carries along the branches already on them. applyRowOffsets turns the ids into
 * values once all pushing is over.
 */
#include "rowstacker.h"

#include <algorithm>

namespace arroplot {

RowStacker::RowStacker(LayoutBlock &block, BranchSides &sides)
    : m_block(block), m_sides(sides), m_branches(sides.branches()), m_unstacked({})
{
}

RowStacker::SiblingGroup &RowStacker::groupOf(const LayoutBranch &branch)
{
    // Parent chain -1 maps to the first pair of entries; chain 3 lands at (3 + 1) * 2 = 8 for side
    // 1 and at 9 otherwise. m_groups must already be sized for the largest parent chain.
    return m_groups[std::size_t(branch.parentChain + 1) * 2 + (branch.side == 1 ? 0 : 1)];
}

void RowStacker::addStacked(SiblingGroup &group, int32_t row) const
{
    // Keeps two distinct row ids, the outer one first, with -1 as an empty place. With lowest at
    // values {2, 5}, a row at 1 gives {1, 2}, a row at 3 gives {2, 3} and a row at 7 changes
    // nothing.
    const auto keepOuter = [this, row](int32_t (&rows)[2], bool lower) {
        if (row == rows[0] || row == rows[1])
            return;
        const auto beyond = [&](int32_t other) {
            return other < 0 || (lower ? m_rows.value(row) < m_rows.value(other) : m_rows.value(row) > m_rows.value(other));
        };
        if (beyond(rows[0])) {
            rows[1] = rows[0];
            rows[0] = row;
        } else if (beyond(rows[1])) {
            rows[1] = row;
        }
    };
    keepOuter(group.lowest, true);
    keepOuter(group.highest, false);
}

int32_t RowStacker::countedRow(const int32_t (&rows)[2]) const
{
    return rows[0] >= 0 && m_rows.value(rows[0]) == 0 ? rows[1] : rows[0];
}

void RowStacker::stackBranchOffsets()
{
    m_rows.reserve(m_branches.size() + 1);
    // The id stays with the base row when a push moves it, so the unstacked branches that refer to
    // it move too.
    m_baseRow = m_rows.rowFor(0);
    m_rowOf.assign(m_branches.size(), m_baseRow);
    m_stacked.assign(m_branches.size(), 0);
    indexUnstacked();
    int32_t maxLevel = 0;
    for (const auto &arrow : m_block.arrows)
        maxLevel = std::max(maxLevel, arrow.level);
    std::vector<std::vector<std::size_t>> byLevel(std::size_t(maxLevel) + 1);
    int32_t parents = 0;
    for (const auto &branch : m_branches)
        parents = std::max(parents, branch.parentChain + 2);
    m_groups.assign(std::size_t(parents) * 2, {});
    for (std::size_t n = 0; n < m_branches.size(); ++n) {
        auto &branch = m_branches[n];
        branch.rowOffset = 0;
        if (branch.side != 0)
            ++groupOf(branch).unstacked;
        if (branch.level >= 1 && branch.level <= maxLevel)
            byLevel[std::size_t(branch.level)].push_back(n);
    }
    // Lower levels settle first, so a parent on a lower level has its row before its children look
    // for theirs. Branches below level 1 are in no list and stay on the base row.
    for (std::size_t level = 1; level < byLevel.size(); ++level) {
        const auto &list = byLevel[level];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            settle(*it, findBranchRow(*it));
    }
}

void RowStacker::indexUnstacked()
{
    // Every branch with a side stands on the base row until it is stacked.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    ranges.reserve(m_branches.size());
    for (const auto &branch : m_branches)
        ranges.emplace_back(branch.xMin, branch.xMax);
    m_unstacked = RemovableRanges(ranges);
    for (std::size_t n = 0; n < m_branches.size(); ++n) {
        if (m_branches[n].side == 0)
            m_unstacked.remove(n);
    }
}

void RowStacker::settle(std::size_t n, int32_t value)
{
    const auto &branch = m_branches[n];
    const int32_t row = m_rows.rowFor(value);
    m_rowOf[n] = row;
    m_stacked[n] = 1;
    if (branch.side == 0)
        return;
    // The range has to leave the unstacked set when it enters its own row, or it would go on
    // blocking the base row for others.
    m_unstacked.remove(n);
    m_rows.addRange(row, branch.xMin, branch.xMax);
    auto &group = groupOf(branch);
    --group.unstacked;
    addStacked(group, row);
}

bool RowStacker::siblingSpan(std::size_t n, int32_t &lo, int32_t &hi)
{
    // Stacked siblings on n's side, plus the unstacked ones that still stand on the base row;
    // rows at value 0 do not count.
    const auto &branch = m_branches[n];
    if (branch.side == 0)
        return false;
    const auto &group = groupOf(branch);
    bool any = false;
    const auto take = [&](int32_t value) {
        lo = any ? std::min(lo, value) : value;
        hi = any ? std::max(hi, value) : value;
        any = true;
    };
    for (const int32_t row : {countedRow(group.lowest), countedRow(group.highest)}) {
        if (row >= 0)
            take(m_rows.value(row));
    }
    // An unstacked n is part of its group's count and is taken out here: if n is the last one, 1 -
    // 1 = 0 and the base row does not widen the span.
    const int32_t othersUnstacked = group.unstacked - (m_stacked[n] ? 0 : 1);
    if (othersUnstacked > 0 && m_rows.value(m_baseRow) != 0)
        take(m_rows.value(m_baseRow));
    return any;
}

bool RowStacker::rowOccupied(int32_t value, std::size_t n, int32_t a, int32_t b) const
{
    const int32_t row = m_rows.rowAt(value);
    if (row < 0)
        return false;
    if (m_rows.touches(row, a, b))
        return true;
    if (row != m_baseRow)
        return false;
    // Unstacked branches with a side stand on the base row, n itself among them.
    if (!m_stacked[n] && m_branches[n].side != 0)
        return true;
    return m_unstacked.anyTouches(a, b);
}

std::optional<int32_t> RowStacker::firstFreeRow(std::size_t n, int32_t from, int32_t to) const
{
    // The row space knows the placed ranges; only the base row can still be taken besides, by
    // the branches not yet stacked.
    const auto &branch = m_branches[n];
    const int32_t step = from <= to ? 1 : -1;
    for (int32_t r = from;;) {
        const std::optional<int32_t> free = m_rows.firstFree(r, to, branch.xMin, branch.xMax);
        if (!free || !rowOccupied(*free, n, branch.xMin, branch.xMax))
            return free;
        if (*free == to)
            return std::nullopt;
        r = *free + step;
    }
}

// Side 1 searches the sibling span from its low end, other sides from the high end; a row is
// opened when nothing in the span fits.
int32_t RowStacker::findBranchRow(std::size_t n)
{
    const auto &branch = m_branches[n];
    const int32_t parentBranch = m_sides.branchOfChain(branch.parentChain);
    int32_t parentRow = 0;
    if (parentBranch >= 0 && std::size_t(parentBranch) != n && m_branches[std::size_t(parentBranch)].side != 0)
        parentRow = m_rows.value(m_rowOf[std::size_t(parentBranch)]);
    int32_t lo = 0, hi = 0;
    if (!siblingSpan(n, lo, hi)) {
        int32_t start = branch.side == 1 ? parentRow + 1 : parentRow - 1;
        // Value 0 is not used as a start: for side 1 under a parent at -1 the sum is 0, and -1 is
        // taken instead.
        if (start == 0)
            start = branch.side == 1 ? -1 : 1;
        lo = hi = start;
    }
    const std::optional<int32_t> free = branch.side == 1 ? firstFreeRow(n, lo, hi) : firstFreeRow(n, hi, lo);
    if (free)
        return *free;
    // Side 1 opens its row just under the siblings, other sides just over them. For a span 2..4
    // that is r = 2 or r = 5, pushing up from r; for -4..-2 it is r = -5 or r = -2, pushing down
    // from r.
    if (lo > 0) {
        const int32_t r = branch.side == 1 ? lo : hi + 1;
        if (rowOccupied(r, n, branch.xMin, branch.xMax))
            m_rows.moveUpFrom(r);
        return r;
    }
    const int32_t r = branch.side == 1 ? lo - 1 : hi;
    if (rowOccupied(r, n, branch.xMin, branch.xMax))
        m_rows.moveDownFrom(r);
    return r;
}

void RowStacker::applyRowOffsets()
{
    auto &arrows = m_block.arrows;
    auto &events = m_block.events;
    // Indexed by row id, not by value.
    const std::vector<int32_t> values = m_rows.values();
    for (std::size_t b = 0; b < m_branches.size(); ++b) {
        auto &branch = m_branches[b];
        branch.rowOffset = values[std::size_t(m_rowOf[b])];
        for (int32_t i : m_sides.arrowsOfChain(branch.chain)) {
            auto &arrow = arrows[i];
            arrow.row = branch.rowOffset;
            if (arrow.kind == WorkArrow) {
                events[arrow.from].row = branch.rowOffset;
                events[arrow.to].row = branch.rowOffset;
            }
        }
    }
}

} // namespace arroplot
