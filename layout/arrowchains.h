#pragma once

#include "keylists.h"
#include "layoutblock.h"
#include "overlapindex.h"

#include <memory>
#include <queue>
#include <span>
#include <vector>

namespace arroplot {

/*!
 * Gives every arrow of a plain block a chain: a path of work arrows joined
 * head to tail, gaps bridged by the shortest FS relation. The main chain
 * (level 0) runs through the earliest work; a chain at level L + 1 starts at
 * an unplaced successor of a level-L work. Work arrows that no branch reaches
 * (backward relations, loops) get a chain of their own; relation arrows on
 * no chain are attached to a neighbouring chain or get one of their own.
 * Sets `level`, `order`, `chain` and `parentChain` of the arrows.
 */
class ArrowChains
{
public:
    explicit ArrowChains(LayoutBlock &block);

    void build();

private:
    //! The arrows at an event, and how far they have been passed over.
    struct Cursor
    {
        std::span<const int32_t> arrows;
        std::size_t next = 0;
    };

    void indexArrows();
    int32_t findEarliestFreeArrow() const;
    void traceArrowChain(int32_t seed);
    int32_t nextBackward(int32_t current);
    int32_t nextForward(int32_t current);
    int32_t firstUnplaced(Cursor &cursor);
    int32_t firstUsableRelation(Cursor &cursor, bool backward);
    void place(int32_t arrow);
    int32_t makeChain(int32_t level, int32_t order, int32_t parent);
    void placePendingBranches();
    void placeBranchChains(int32_t level);
    int32_t getMaxRowOfGroup(int32_t parent) const;
    int32_t firstPlacedTouching(int32_t arrow) const;
    void attachAsSibling(int32_t arrow, int32_t neighbour);
    void attachLeftoverWorks();
    void placeOrphanWorks();
    void attachLeftoverRelations();
    void joinChain(int32_t arrow, int32_t chainOf);
    void chainOnItsOwn(int32_t arrow, int32_t under);
    bool groupOverlapsArrow(int32_t chain, int32_t arrow);

    LayoutBlock &m_block;
    std::vector<int32_t> m_chainList;
    int32_t m_chainCount = 0;
    std::vector<Cursor> m_workEndingAt;
    std::vector<Cursor> m_workStartingAt;
    std::vector<Cursor> m_fsEndingAt;
    std::vector<Cursor> m_fsStartingAt;
    //! By pred work arrow, its relation arrows.
    KeyLists m_relationsOut;
    //! By event: the work arrows ending and starting there, the bridging FS arrows likewise.
    KeyLists m_workEnding;
    KeyLists m_workStarting;
    KeyLists m_fsEnding;
    KeyLists m_fsStarting;
    std::vector<int32_t> m_firstPlacedEndingAt;
    std::vector<int32_t> m_firstPlacedStartingAt;
    std::vector<int32_t> m_maxOrder;
    std::vector<std::vector<int32_t>> m_buckets;
    std::vector<std::size_t> m_bucketDone;
    std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>> m_dirtyLevels;
    std::vector<std::vector<int32_t>> m_chainArrows;
    std::vector<std::unique_ptr<OverlapIndex>> m_overlaps;
};

} // namespace arroplot
