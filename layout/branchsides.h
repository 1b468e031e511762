#pragma once

#include "layoutblock.h"
#include "sidecounts.h"

#include <memory>
#include <span>
#include <vector>

namespace arroplot {

/*!
 * Turns the chains of a plain block into branches and gives each child
 * branch a side of its parent (+1 larger rows, -1 smaller rows): shorter
 * branches first, a side crowded at the branch's time span avoided, branches
 * joined by a relation on the same side, and a branch tied back to its
 * grandparent between parent and grandparent. Level-0 branches keep side 0.
 */
class BranchSides
{
public:
    explicit BranchSides(LayoutBlock &block);

    void chooseBranchSides();
    std::vector<LayoutBranch> &branches() { return m_branches; }
    std::span<const int32_t> arrowsOfChain(int32_t chain) const { return m_chains[std::size_t(chain)].arrows; }
    //! The branch of \a chain, -1 when the chain got none.
    int32_t branchOfChain(int32_t chain) const;

private:
    struct Chain
    {
        //! The chain's part of m_chainArrows.
        std::span<const int32_t> arrows;
        int32_t level = -1;
        int32_t parent = -1;
        int32_t order = -1;
        int32_t xMin = -1;
        int32_t xMax = -1;
        bool collected = false;
    };

    void indexChains();
    void indexChainArrows();
    void measureChain(Chain &chain) const;
    void collectBatch(int32_t level, int32_t parent);
    int32_t nextParentAtLevel(int32_t level);
    void processBatch(std::size_t begin, int32_t parentSide);
    void sortBatchByLength(std::size_t begin);
    void linkSiblingBranches(std::size_t begin);
    void sideFromGrandparent(std::size_t begin, int32_t parentSide);
    void sideFromCrowding(std::size_t begin);
    void indexBatch(std::size_t begin);
    void setSide(std::size_t branch, int32_t side);
    void spreadSide(std::size_t from);
    bool branchTouchesGrandparent(int32_t chain, int32_t parentChain) const;
    static uint64_t pairKey(int32_t a, int32_t b);

    LayoutBlock &m_block;
    std::vector<Chain> m_chains;
    std::vector<int32_t> m_chainArrows;
    std::vector<std::vector<int32_t>> m_children;
    std::vector<std::vector<int32_t>> m_firstChildrenByLevel;
    std::vector<std::size_t> m_firstChildCursor;
    std::vector<std::vector<int32_t>> m_siblingLinks;
    //! Pairs of chains tied by a relation, sorted.
    std::vector<uint64_t> m_chainTies;
    std::vector<LayoutBranch> m_branches;
    std::vector<int32_t> m_branchOfChain;
    std::vector<int32_t> m_batchPosition;
    // The batch whose sides are being chosen: where it starts, the branches following each one's
    // side, and the branches per side.
    std::size_t m_batchBegin = 0;
    std::vector<std::vector<std::size_t>> m_followers;
    std::unique_ptr<SideCounts> m_sideCounts;
};

} // namespace arroplot
