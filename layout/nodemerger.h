#pragma once

#include "keylists.h"
#include "layoutblock.h"
#include "mergesafety.h"
#include "neighbourclasses.h"
#include "openlists.h"

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * Turns finish-to-start relations without a time gap into shared nodes.
 * FS arrows are taken in groups that share start or end events; within a
 * group an event pair is merged only when that implies no dependency the
 * relations do not have, and relation arrows made redundant are deleted or
 * turned into hidden links. Ends by renumbering and compacting the events.
 */
class NodeMerger
{
public:
    explicit NodeMerger(LayoutBlock &block) : m_block(block) {}

    void mergeEventsIntoNodes();

private:
    struct Entry
    {
        int32_t from;
        int32_t to;
        int32_t arrow;
        int32_t flag;
        int32_t kind;
        int32_t extra;
    };

    void indexFinishStartArrows();
    void collectGroup(int32_t seed);
    void addEntry(int32_t arrow);
    bool isCompleteAndZero() const;
    void validate();
    void apply();
    void resolveCompleteZero();
    void resolveOther();
    bool hasLength(int32_t entry) const;
    //! True when \a classes lists every neighbour of \a event among those of \a holder.
    static bool holdsAll(NeighbourClasses &classes, int32_t holder, int32_t event);
    bool passIn(int32_t q, int32_t node);
    bool passOut(int32_t r, int32_t node);
    void writeBack();
    void finish();

    static uint64_t pairKey(int32_t from, int32_t to);
    bool hasPair(int32_t from, int32_t to) const;
    //! Without \a all: the entries by start and by end, and the pairs of those with distinct ends
    //! (for the merge check). With \a all: the entries with distinct ends by start and by end, and
    //! the pairs of all entries (for resolving what the merges left).
    void listEnds(bool all);
    void indexCurrentEnds();

    LayoutBlock &m_block;
    std::vector<int32_t> m_mergedInto;
    std::vector<char> m_merged;
    //! The FS arrows by start and by end event.
    KeyLists m_fsFrom;
    KeyLists m_fsTo;
    std::vector<char> m_fromSeen;
    std::vector<char> m_toSeen;

    // The group being processed.
    std::vector<Entry> m_group;
    int32_t m_startKeys = 0;
    int32_t m_endKeys = 0;
    bool m_allZero = true;
    KeyLists m_byFrom;
    KeyLists m_byTo;
    //! The entries with distinct ends by start and by end, walked past flagged ones.
    OpenLists m_distinctFrom;
    OpenLists m_distinctTo;
    //! Successors and predecessors of each event among the current ends, for the cover tests.
    NeighbourClasses m_successors;
    NeighbourClasses m_predecessors;
    //! The (from, to) pairs of the group's entries, sorted.
    std::vector<uint64_t> m_pairs;
    //! The same pairs as (from, to).
    std::vector<std::pair<int32_t, int32_t>> m_pairList;
    MergeSafety m_safety;
    //! Scratch tables reused from group to group.
    std::vector<int32_t> m_heap;
    std::vector<int32_t> m_keys;
};

} // namespace arroplot
