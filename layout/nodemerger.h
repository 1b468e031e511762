#pragma once

#include "layoutblock.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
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
    using EventLists = std::unordered_map<int32_t, std::vector<int32_t>>;
    //! The entries into (or out of) an event, each naming the event at its far end.
    struct OtherEnds
    {
        const EventLists &lists;
        bool fromSide;
    };

    void indexFinishStartArrows();
    void collectGroup(int32_t seed);
    void addEntry(int32_t arrow, std::vector<int32_t> &heap);
    bool isCompleteAndZero() const;
    void validate();
    bool mergeIsSafe(std::size_t i) const;
    static std::size_t listedCount(const OtherEnds &side, const std::vector<int32_t> &ends);
    bool anyOtherEnd(const OtherEnds &side, std::size_t i, const std::vector<int32_t> &ends) const;
    std::vector<int32_t> distinctOtherEnds(const OtherEnds &side, std::size_t i, const std::vector<int32_t> &ends) const;
    bool allOtherEnds(const OtherEnds &side, std::size_t i, const std::vector<int32_t> &ends,
                      const std::function<bool(int32_t)> &test) const;
    void apply();
    void resolveCompleteZero();
    void resolveOther();
    bool hasLength(int32_t entry) const;
    bool passIn(int32_t q, int32_t node);
    bool passOut(int32_t r, int32_t node);
    void writeBack();
    void finish();

    static uint64_t pairKey(int32_t from, int32_t to);
    bool hasPair(int32_t from, int32_t to) const { return m_pairs.count(pairKey(from, to)) != 0; }
    void indexCurrentEnds();

    LayoutBlock &m_block;
    std::vector<int32_t> m_mergedInto;
    std::vector<char> m_merged;
    std::vector<std::vector<int32_t>> m_fsFrom;
    std::vector<std::vector<int32_t>> m_fsTo;
    std::vector<char> m_fromSeen;
    std::vector<char> m_toSeen;

    // The group being processed.
    std::vector<Entry> m_group;
    int32_t m_startKeys = 0;
    int32_t m_endKeys = 0;
    bool m_allZero = true;
    EventLists m_byFrom;
    EventLists m_byTo;
    EventLists m_distinctFrom;
    EventLists m_distinctTo;
    std::unordered_set<uint64_t> m_pairs;
};

} // namespace arroplot
