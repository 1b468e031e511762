/*
 * Groups the chains of a block into branches, one batch per parent chain and level, and picks for
 * each batch on which side of the parent its branches lie. The constructor builds lookup tables
 * from the arrows: arrows per chain, children per parent, ties between chains. chooseBranchSides
 * then walks parents level by level and appends each batch to the end of m_branches, so a batch
 * runs from its begin index to the end of that list. Within a batch the steps depend on each
 * other: sorting fixes the indices that the same-side links, the follower lists and the side
 * counts use afterwards.
 */
#include "branchsides.h"

#include "exchangeorder.h"
#include "samesidelinks.h"

#include <algorithm>

namespace arroplot {

BranchSides::BranchSides(LayoutBlock &block) : m_block(block)
{
    indexChains();
}

// The casts through uint32_t keep a negative chain from spilling into the other half: pairKey(1,
// -1) is 0x00000001FFFFFFFF. The key is ordered, so (a, b) and (b, a) differ.
uint64_t BranchSides::pairKey(int32_t a, int32_t b)
{
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

int32_t BranchSides::branchOfChain(int32_t chain) const
{
    return chain < 0 || std::size_t(chain) >= m_branchOfChain.size() ? -1 : m_branchOfChain[std::size_t(chain)];
}

void BranchSides::indexChains()
{
    const auto &arrows = m_block.arrows;
    int32_t chains = 0;
    for (const auto &arrow : arrows)
        chains = std::max(chains, arrow.chain + 1);
    m_chains.assign(std::size_t(chains), {});
    // Indexed by parent + 1, so that chains without a parent (-1) land in slot 0; m_siblingLinks
    // uses the same shift.
    m_children.assign(std::size_t(chains) + 1, {});
    m_siblingLinks.assign(std::size_t(chains) + 1, {});
    m_branchOfChain.assign(std::size_t(chains), -1);
    m_batchPosition.assign(std::size_t(chains), -1);
    indexChainArrows();
    int32_t maxLevel = -1;
    for (std::size_t c = 0; c < m_chains.size(); ++c) {
        // A number that no arrow uses leaves an empty chain here, which keeps its -1 defaults and
        // gets no branch. Otherwise the first arrow speaks for the whole chain.
        auto &chain = m_chains[c];
        if (chain.arrows.empty())
            continue;
        const auto &first = arrows[chain.arrows.front()];
        chain.level = first.level;
        chain.parent = first.parentChain;
        chain.order = first.order;
        measureChain(chain);
        maxLevel = std::max(maxLevel, chain.level);
    }
    // Chains are visited in the order of their first arrows, as the arrow-table scans find them.
    std::vector<int32_t> byFirstArrow;
    for (const auto &arrow : arrows) {
        if (arrow.chain >= 0 && m_chains[std::size_t(arrow.chain)].arrows.front() == int32_t(&arrow - arrows.data()))
            byFirstArrow.push_back(arrow.chain);
    }
    m_firstChildrenByLevel.assign(std::size_t(maxLevel + 1), {});
    m_firstChildCursor.assign(std::size_t(maxLevel + 1), 0);
    for (int32_t c : byFirstArrow) {
        const auto &chain = m_chains[std::size_t(c)];
        m_children[std::size_t(chain.parent + 1)].push_back(c);
        // Only chains of order 0 can bring up their parent in nextParentAtLevel; their siblings of
        // other orders are collected along with them in the same batch.
        if (chain.order == 0 && chain.level >= 0)
            m_firstChildrenByLevel[std::size_t(chain.level)].push_back(c);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const auto &arrow = arrows[i];
        if (arrow.kind == WorkArrow || arrow.pred < 0 || arrow.succ < 0)
            continue;
        // pred and succ are indices of arrows, not of works, so their chains can be read directly.
        const int32_t pc = arrows[arrow.pred].chain, sc = arrows[arrow.succ].chain;
        // The two works' chains are tied in both directions, but the relation's own chain only
        // towards them, because branchTouchesGrandparent asks with the branch's chain first.
        for (const uint64_t key : {pairKey(pc, sc), pairKey(sc, pc), pairKey(arrow.chain, pc), pairKey(arrow.chain, sc)})
            m_chainTies.push_back(key);
        if (pc >= 0 && sc >= 0 && pc != sc && m_chains[std::size_t(pc)].parent == m_chains[std::size_t(sc)].parent)
            m_siblingLinks[std::size_t(m_chains[std::size_t(pc)].parent + 1)].push_back(int32_t(i));
    }
    // branchTouchesGrandparent searches this table by bisection, so it must stay sorted.
    std::sort(m_chainTies.begin(), m_chainTies.end());
    m_chainTies.erase(std::unique(m_chainTies.begin(), m_chainTies.end()), m_chainTies.end());
}

// A counting sort: count per chain, sum up to the start offsets, then place. Arrows of chains 0,
// 1, 0 give start {0, 2, 3} and the table {0, 2, 1}.
void BranchSides::indexChainArrows()
{
    // One flat table, the arrows of each chain together in index order.
    const auto &arrows = m_block.arrows;
    std::vector<std::size_t> start(m_chains.size() + 1, 0);
    for (const auto &arrow : arrows) {
        if (arrow.chain >= 0)
            ++start[std::size_t(arrow.chain) + 1];
    }
    for (std::size_t c = 0; c < m_chains.size(); ++c)
        start[c + 1] += start[c];
    m_chainArrows.resize(start.back());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        if (arrows[i].chain >= 0)
            m_chainArrows[next[std::size_t(arrows[i].chain)]++] = int32_t(i);
    }
    // The spans point into m_chainArrows, so that table must not be resized or refilled after
    // this.
    for (std::size_t c = 0; c < m_chains.size(); ++c)
        m_chains[c].arrows = std::span<const int32_t>(m_chainArrows).subspan(start[c], start[c + 1] - start[c]);
}

// A chain in which no arrow counts keeps xMin and xMax at -1 and so has length 0.
void BranchSides::measureChain(Chain &chain) const
{
    // Arrows to and from the virtual works do not widen a branch.
    const auto &arrows = m_block.arrows;
    const auto &works = m_block.works;
    const auto realWork = [&](int32_t workArrow) {
        return workArrow >= 0 && arrows[workArrow].work >= 0 && works[arrows[workArrow].work].id >= 0;
    };
    bool any = false;
    for (int32_t i : chain.arrows) {
        const auto &arrow = arrows[i];
        const bool counts = arrow.kind == WorkArrow || (realWork(arrow.pred) && realWork(arrow.succ));
        if (!counts)
            continue;
        for (int32_t e : {arrow.from, arrow.to}) {
            const int32_t x = m_block.events[e].x;
            // The first counted event replaces the -1 default, which would otherwise win every
            // minimum.
            chain.xMin = any ? std::min(chain.xMin, x) : x;
            chain.xMax = any ? std::max(chain.xMax, x) : x;
            any = true;
        }
    }
}

// Each round handles one parent. The chain that nextParentAtLevel found is itself a child of that
// parent at that level, so every later round collects at least one chain and the loop ends.
void BranchSides::chooseBranchSides()
{
    int32_t maxLevel = -1;
    for (const auto &arrow : m_block.arrows)
        maxLevel = std::max(maxLevel, arrow.level);
    int32_t parent = -1;
    int32_t level = 0;
    while (true) {
        const std::size_t begin = m_branches.size();
        const int32_t parentBranch = branchOfChain(parent);
        // Read from the parent's own branch, which must have been settled in an earlier round; a
        // parent without a branch counts as side 0.
        const int32_t parentSide = parentBranch >= 0 ? m_branches[std::size_t(parentBranch)].side : 0;
        collectBatch(level, parent);
        // The first batch, of chains without a parent, is neither sorted nor given sides.
        if (parent != -1)
            processBatch(begin, parentSide);
        int32_t next = nextParentAtLevel(level);
        if (next >= 0) {
            parent = next;
            continue;
        }
        next = level + 1 <= maxLevel ? nextParentAtLevel(level + 1) : -1;
        if (next < 0)
            break;
        parent = next;
        ++level;
    }
}

void BranchSides::collectBatch(int32_t level, int32_t parent)
{
    if (parent + 1 < 0 || std::size_t(parent + 1) >= m_children.size())
        return;
    // A parent can have children on several levels; those of another level stay uncollected for a
    // later round.
    for (int32_t c : m_children[std::size_t(parent + 1)]) {
        auto &chain = m_chains[std::size_t(c)];
        if (chain.collected || chain.level != level)
            continue;
        chain.collected = true;
        LayoutBranch branch;
        branch.xMin = chain.xMin;
        branch.xMax = chain.xMax;
        branch.chain = c;
        branch.parentChain = parent;
        branch.level = level;
        // Provisional for a batch that is processed, since sortBatchByLength reorders the branches
        // and writes this entry again.
        m_branchOfChain[std::size_t(c)] = int32_t(m_branches.size());
        m_branches.push_back(branch);
    }
}

int32_t BranchSides::nextParentAtLevel(int32_t level)
{
    // The caller's highest level is taken over all arrows, while the table is sized by the chains'
    // first arrows, so a level may lie beyond its end.
    if (level < 0 || std::size_t(level) >= m_firstChildrenByLevel.size())
        return -1;
    const auto &list = m_firstChildrenByLevel[std::size_t(level)];
    auto &cursor = m_firstChildCursor[std::size_t(level)];
    // Chains never become uncollected again, so the cursor only moves forward and a level's list
    // is walked once over all calls. It stays on the chain whose parent is returned until that
    // chain is collected.
    while (cursor < list.size() && m_chains[std::size_t(list[cursor])].collected)
        ++cursor;
    return cursor < list.size() ? m_chains[std::size_t(list[cursor])].parent : -1;
}

void BranchSides::processBatch(std::size_t begin, int32_t parentSide)
{
    if (begin == m_branches.size())
        return;
    sortBatchByLength(begin);
    for (std::size_t b = begin; b < m_branches.size(); ++b)
        m_batchPosition[std::size_t(m_branches[b].chain)] = int32_t(b);
    linkSiblingBranches(begin);
    indexBatch(begin);
    sideFromGrandparent(begin, parentSide);
    sideFromCrowding(begin);
    // spreadSide reaches direct followers only, so a branch following another follower can still
    // be at 0. The side is written without updating the counts, which are not read again before
    // the next batch rebuilds them.
    for (std::size_t b = begin; b < m_branches.size(); ++b) {
        auto &branch = m_branches[b];
        if (branch.side == 0 && branch.sameSideAs >= 0)
            branch.side = m_branches[std::size_t(branch.sameSideAs)].side;
    }
}

// Needs the final sameSideAs values. Follower lists are indexed relative to the batch start but
// hold indices into m_branches.
void BranchSides::indexBatch(std::size_t begin)
{
    const std::size_t count = m_branches.size() - begin;
    m_batchBegin = begin;
    m_followers.assign(count, {});
    std::vector<std::pair<int32_t, int32_t>> ranges;
    ranges.reserve(count);
    for (std::size_t b = begin; b < m_branches.size(); ++b) {
        const auto &branch = m_branches[b];
        ranges.emplace_back(branch.xMin, branch.xMax);
        if (branch.sameSideAs >= 0)
            m_followers[std::size_t(branch.sameSideAs) - begin].push_back(b);
    }
    m_sideCounts = std::make_unique<SideCounts>(ranges);
}

// Sides must change through here while sides are being chosen, or the crowding counts would no
// longer match the branches.
void BranchSides::setSide(std::size_t branch, int32_t side)
{
    m_branches[branch].side = side;
    m_sideCounts->setSide(branch - m_batchBegin, side);
}

void BranchSides::sortBatchByLength(std::size_t begin)
{
    std::vector<int64_t> lengths;
    // The difference is taken in 64 bits so that a wide span cannot overflow.
    for (std::size_t b = begin; b < m_branches.size(); ++b)
        lengths.push_back(int64_t(m_branches[b].xMax) - m_branches[b].xMin);
    const std::vector<int32_t> order = ExchangeOrder::strict(lengths);
    std::vector<LayoutBranch> sorted;
    sorted.reserve(order.size());
    // The order is relative to the batch: with begin 4, an order of {1, 0} puts branch 5 at place
    // 4 and branch 4 at place 5.
    for (int32_t i : order)
        sorted.push_back(m_branches[begin + std::size_t(i)]);
    std::copy(sorted.begin(), sorted.end(), m_branches.begin() + std::ptrdiff_t(begin));
    for (std::size_t b = begin; b < m_branches.size(); ++b)
        m_branchOfChain[std::size_t(m_branches[b].chain)] = int32_t(b);
}

void BranchSides::linkSiblingBranches(std::size_t begin)
{
    const auto &arrows = m_block.arrows;
    const int32_t parent = m_branches[begin].parentChain;
    const auto &links = m_siblingLinks[std::size_t(parent + 1)];
    SameSideLinks sameSide(m_branches.size() - begin, links.size());
    for (int32_t i : links) {
        const int32_t pb = m_batchPosition[std::size_t(arrows[arrows[i].pred].chain)];
        const int32_t sb = m_batchPosition[std::size_t(arrows[arrows[i].succ].chain)];
        // The links cover all children of the parent. A chain of another level has a position from
        // an earlier batch, or -1, and both lie below begin.
        if (pb < int32_t(begin) || sb < int32_t(begin) || m_branches[std::size_t(pb)].parentChain != parent
            || m_branches[std::size_t(sb)].parentChain != parent)
            continue;
        // k is the earlier of the two in batch order, m the later one.
        const auto k = std::size_t(std::min(pb, sb)), m = std::size_t(std::max(pb, sb));
        // Elements are addressed relative to the batch, but their targets are indices into
        // m_branches. If the earlier branch follows nobody, the later one follows it: a link
        // between 10 and 12 points 12 at 10. If both already share a target, nothing is left to
        // do.
        const int32_t kTarget = sameSide.target(k - begin), mTarget = sameSide.target(m - begin);
        std::size_t s;
        if (kTarget == -1) {
            sameSide.point(m - begin, int32_t(k));
            s = m;
        } else if (mTarget == -1 || kTarget != mTarget) {
            sameSide.point(k - begin, int32_t(m));
            s = k;
        } else {
            continue;
        }
        sameSide.redirect(int32_t(s), sameSide.target(s - begin));
    }
    for (std::size_t b = begin; b < m_branches.size(); ++b)
        m_branches[b].sameSideAs = sameSide.target(b - begin);
}

void BranchSides::spreadSide(std::size_t from)
{
    for (std::size_t b : m_followers[from - m_batchBegin])
        setSide(b, m_branches[from].side);
}

// Runs before the crowding step so that these fixed sides are already counted there. With the
// parent on side +1 of the grandparent, the branch gets -1 and lies back towards it. A parent side
// of 0 leaves the branch at 0.
void BranchSides::sideFromGrandparent(std::size_t begin, int32_t parentSide)
{
    for (std::size_t k = begin; k < m_branches.size(); ++k) {
        if (!branchTouchesGrandparent(m_branches[k].chain, m_branches[k].parentChain))
            continue;
        setSide(k, -parentSide);
        spreadSide(k);
    }
}

// Branches are taken in batch order and each choice counts for the next. In an empty batch the
// first one ties at 0 to 0 and goes to -1; a second one overlapping it then finds 0 against 1 and
// goes to +1. Followers are skipped, as they take their side from the branch they follow.
void BranchSides::sideFromCrowding(std::size_t begin)
{
    for (std::size_t k = begin; k < m_branches.size(); ++k) {
        const auto &branch = m_branches[k];
        if (branch.side != 0 || branch.sameSideAs != -1)
            continue;
        const int64_t plus = m_sideCounts->touching(1, branch.xMin, branch.xMax);
        const int64_t minus = m_sideCounts->touching(-1, branch.xMin, branch.xMax);
        if (plus != minus)
            setSide(k, plus > minus ? -1 : 1);
        else
            setSide(k, m_sideCounts->total(1) < m_sideCounts->total(-1) ? 1 : -1);
        spreadSide(k);
    }
}

bool BranchSides::branchTouchesGrandparent(int32_t chain, int32_t parentChain) const
{
    if (parentChain < 0 || std::size_t(parentChain) >= m_chains.size() || m_chains[std::size_t(parentChain)].arrows.empty())
        return false;
    const int32_t grandparent = m_chains[std::size_t(parentChain)].parent;
    if (grandparent < 0)
        return false;
    return std::binary_search(m_chainTies.begin(), m_chainTies.end(), pairKey(chain, grandparent));
}

} // namespace arroplot
