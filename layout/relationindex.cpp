/*
 * Finds each work's run of relation records by id, turns successor ids into positions in the works
 * array, and for plain blocks closes the open ends with virtual works. The sorting and virtual
 * steps read successors as indices, so they must follow the id lookup. New works and records go
 * only at the back of their arrays, which keeps the indices and ranges stored earlier valid.
 */
#include "relationindex.h"

#include "exchangeorder.h"

#include <algorithm>
#include <limits>

namespace arroplot {

RelationIndex::RelationIndex(LayoutBlock &block, std::vector<PendingRelation> &pending)
    : m_block(block), m_pending(pending)
{
    // emplace leaves an existing entry alone, so of several works sharing an id the first is
    // found. The virtual works are appended later and never enter this map.
    for (std::size_t i = 0; i < block.works.size(); ++i)
        m_firstWork.emplace(block.works[i].id, int32_t(i));
}

int32_t RelationIndex::findWorkIndex(int32_t id) const
{
    const auto it = m_firstWork.find(id);
    return it == m_firstWork.end() ? -1 : it->second;
}

void RelationIndex::indexWorkRelations()
{
    indexRangesAndSuccessors();
    orderRanges();
    addVirtualStart();
    // The start pass leaves 1 on works without a predecessor; clearing it keeps those marks from
    // mixing with the ones set for open finishes.
    for (auto &work : m_block.works)
        work.mark = 0;
    addVirtualFinish();
}

void RelationIndex::indexRangesAndSuccessors()
{
    auto &works = m_block.works;
    auto &relations = m_block.relations;
    const auto count = int32_t(relations.size());

    // A work's range starts at the first record carrying its id and runs while the id stays the same.
    std::vector<int32_t> runEnd(relations.size());
    std::unordered_map<int32_t, int32_t> firstRecord;
    // Going backwards, the run end of the next record is already known, and the last write to
    // firstRecord is the earliest record. Pred ids 5, 5, 7 give run ends 2, 2, 3, so work 5 gets
    // the half-open range 0 to 2.
    for (int32_t i = count - 1; i >= 0; --i) {
        const bool sameAsNext = i + 1 < count && relations[i + 1].predId == relations[i].predId;
        runEnd[i] = sameAsNext ? runEnd[i + 1] : i + 1;
        firstRecord[relations[i].predId] = i;
    }
    for (auto &work : works) {
        const auto it = firstRecord.find(work.id);
        work.firstRelation = it == firstRecord.end() ? -1 : it->second;
        work.endRelation = it == firstRecord.end() ? -1 : runEnd[it->second];
    }
    for (auto &relation : relations) {
        const int32_t index = findWorkIndex(relation.succ);
        // The pending entry has to be made before succ is overwritten, because the record then
        // holds only -1 and the outside id is gone from it.
        if (index < 0)
            m_pending.push_back(PendingRelation {relation.predId, relation.succ, relation.type});
        relation.succ = index;
    }
}

void RelationIndex::orderRanges()
{
    auto &works = m_block.works;
    auto &relations = m_block.relations;
    for (const auto &work : works) {
        if (work.firstRelation < 0)
            continue;
        // Records whose successor lies outside the block keep their places.
        std::vector<int32_t> positions;
        std::vector<int64_t> starts;
        for (int32_t r = work.firstRelation; r < work.endRelation; ++r) {
            if (relations[r].succ >= 0) {
                positions.push_back(r);
                starts.push_back(works[relations[r].succ].start);
            }
        }
        if (positions.size() < 2)
            continue;
        // The order holds indices into positions, not into relations. Records are gathered in a
        // separate vector first, since writing them straight back would overwrite some still to be
        // read.
        const std::vector<int32_t> order = ExchangeOrder::strict(starts);
        std::vector<LayoutRelation> sorted;
        sorted.reserve(order.size());
        for (int32_t i : order)
            sorted.push_back(relations[positions[i]]);
        for (std::size_t i = 0; i < positions.size(); ++i)
            relations[positions[i]] = sorted[i];
    }
}

void RelationIndex::addVirtualStart()
{
    auto &works = m_block.works;
    auto &relations = m_block.relations;
    for (auto &work : works)
        work.mark = 1;
    // A work reached by no relation of this block keeps its mark and counts as open.
    for (const auto &relation : relations) {
        if (relation.succ >= 0)
            works[relation.succ].mark = 0;
    }
    std::vector<int32_t> open;
    int32_t smallestStart = std::numeric_limits<int32_t>::max();
    for (std::size_t i = 0; i < works.size(); ++i) {
        if (works[i].mark != 1)
            continue;
        // Set before the count is checked, so a lone open work is flagged although it gets no
        // virtual start.
        works[i].endTies = 1;
        smallestStart = std::min(smallestStart, works[i].start);
        open.push_back(int32_t(i));
    }
    if (open.size() < 2)
        return;
    const auto virtualIndex = int32_t(works.size());
    LayoutWork start;
    start.id = VirtualStartId;
    // With duration 1 the virtual start ends at the earliest open start: for starts 4 and 7 it
    // runs from 3 to 4.
    start.start = smallestStart - 1;
    start.duration = 1;
    start.firstRelation = int32_t(relations.size());
    for (int32_t succ : open)
        relations.push_back(LayoutRelation {VirtualStartId, virtualIndex, succ, FinishStart, 0});
    start.endRelation = int32_t(relations.size());
    works.push_back(start);
}

void RelationIndex::addVirtualFinish()
{
    auto &works = m_block.works;
    auto &relations = m_block.relations;
    std::vector<int32_t> open;
    int32_t largestFinish = std::numeric_limits<int32_t>::min();
    for (std::size_t i = 0; i < works.size(); ++i) {
        auto &work = works[i];
        // Works whose relations all leave the block still have a range and are not open. An added
        // virtual start has one too, so it is passed over.
        if (work.firstRelation != -1)
            continue;
        work.mark = 1;
        // A work already flagged by the start pass becomes 3, open at both ends; 2 is open at the
        // finish only.
        work.endTies = work.endTies == 1 ? 3 : 2;
        largestFinish = std::max(largestFinish, work.start + work.duration);
        open.push_back(int32_t(i));
    }
    if (open.size() < 2)
        return;
    const auto virtualIndex = int32_t(works.size());
    for (int32_t pred : open) {
        works[pred].firstRelation = int32_t(relations.size());
        relations.push_back(LayoutRelation {VirtualFinishId, pred, virtualIndex, FinishStart, 0});
        works[pred].endRelation = int32_t(relations.size());
    }
    LayoutWork finish;
    finish.id = VirtualFinishId;
    finish.start = largestFinish;
    finish.duration = 1;
    works.push_back(finish);
}

} // namespace arroplot
