/*
 * Sorts the arrows into chains greedily, in passes whose order matters: each later pass takes only
 * what the earlier ones left unplaced. A mark of 1 means placed and is never taken back. For
 * works, traceArrowChain() gathers and marks the arrows in m_chainList, and makeChain() then
 * writes level, order, chain and parent from that list. The relations leaving newly chained works
 * go into a bucket for their level, and from these buckets come the branches one level down.
 */
#include "arrowchains.h"

#include <algorithm>
#include <limits>

namespace arroplot {

namespace {

constexpr int32_t None = std::numeric_limits<int32_t>::max();

} // namespace

ArrowChains::ArrowChains(LayoutBlock &block) : m_block(block) {}

void ArrowChains::build()
{
    for (auto &arrow : m_block.arrows) {
        arrow.mark = 0;
        arrow.level = arrow.order = arrow.chain = arrow.parentChain = -1;
    }
    indexArrows();
    const int32_t seed = findEarliestFreeArrow();
    if (seed < 0)
        return;
    traceArrowChain(seed);
    // This must be the first chain made: placeOrphanWorks() relies on the main chain being number
    // 0.
    makeChain(0, 0, -1);
    placePendingBranches();
    attachLeftoverWorks();
    placeOrphanWorks();
    attachLeftoverRelations();
}

void ArrowChains::indexArrows()
{
    const auto &arrows = m_block.arrows;
    const std::size_t events = m_block.events.size();
    m_firstPlacedEndingAt.assign(events, None);
    m_firstPlacedStartingAt.assign(events, None);
    // Slot 0 belongs to parent -1 and slot c + 1 to chain c. Every chain holds at least one arrow
    // of its own, so there are never more chains than arrows.
    m_maxOrder.assign(arrows.size() + 2, -1);
    std::vector<int32_t> keys[5];
    for (auto &list : keys)
        list.reserve(arrows.size());
    for (const auto &arrow : arrows) {
        const bool work = arrow.kind == WorkArrow, bridge = arrow.kind == FinishStart && arrow.length >= 0;
        keys[0].push_back(work ? arrow.to : -1);
        keys[1].push_back(work ? arrow.from : -1);
        keys[2].push_back(bridge ? arrow.to : -1);
        keys[3].push_back(bridge ? arrow.from : -1);
        keys[4].push_back(work ? -1 : arrow.pred);
    }
    KeyLists *lists[5] = {&m_workEnding, &m_workStarting, &m_fsEnding, &m_fsStarting, &m_relationsOut};
    for (std::size_t k = 0; k < 5; ++k) {
        *lists[k] = KeyLists(k < 4 ? events : arrows.size());
        lists[k]->assign(keys[k]);
    }
    // The shortest bridging relation wins, the first in index order among equals.
    const auto shortestFirst = [&arrows](int32_t a, int32_t b) {
        return arrows[a].length != arrows[b].length ? arrows[a].length < arrows[b].length : a < b;
    };
    m_fsEnding.sortEach(shortestFirst);
    m_fsStarting.sortEach(shortestFirst);
    std::pair<std::vector<Cursor> *, const KeyLists *> cursors[4] = {{&m_workEndingAt, &m_workEnding},
        {&m_workStartingAt, &m_workStarting}, {&m_fsEndingAt, &m_fsEnding}, {&m_fsStartingAt, &m_fsStarting}};
    // A cursor holds a span, not a copy, so the lists must stay unchanged while chains are being
    // built.
    for (auto [at, list] : cursors) {
        at->resize(events);
        for (std::size_t e = 0; e < events; ++e)
            (*at)[e] = Cursor {list->at(int32_t(e))};
    }
}

// Runs before anything is placed and so looks at no marks. Among works starting at the same time
// the lowest index wins; -1 means the block has no work arrow.
int32_t ArrowChains::findEarliestFreeArrow() const
{
    int32_t best = -1;
    for (std::size_t i = 0; i < m_block.arrows.size(); ++i) {
        const auto &arrow = m_block.arrows[i];
        if (arrow.kind != WorkArrow)
            continue;
        if (best < 0 || m_block.events[arrow.from].x < m_block.events[m_block.arrows[best].from].x)
            best = int32_t(i);
    }
    return best;
}

int32_t ArrowChains::firstUnplaced(Cursor &cursor)
{
    // Placing is never undone, so arrows passed over once stay passed.
    while (cursor.next < cursor.arrows.size() && m_block.arrows[cursor.arrows[cursor.next]].mark == 1)
        ++cursor.next;
    return cursor.next < cursor.arrows.size() ? cursor.arrows[cursor.next] : -1;
}

// A bridge is passed over when the work beyond it is already placed, even if the bridge itself is
// not; attachLeftoverRelations() may still pick it up later.
int32_t ArrowChains::firstUsableRelation(Cursor &cursor, bool backward)
{
    const auto &arrows = m_block.arrows;
    while (cursor.next < cursor.arrows.size()) {
        const auto &arrow = arrows[cursor.arrows[cursor.next]];
        const int32_t work = backward ? arrow.pred : arrow.succ;
        if (arrow.mark != 1 && work >= 0 && arrows[work].mark != 1)
            return cursor.arrows[cursor.next];
        ++cursor.next;
    }
    return -1;
}

int32_t ArrowChains::nextBackward(int32_t current)
{
    const int32_t event = m_block.arrows[current].from;
    const int32_t work = firstUnplaced(m_workEndingAt[event]);
    return work >= 0 ? work : firstUsableRelation(m_fsEndingAt[event], true);
}

int32_t ArrowChains::nextForward(int32_t current)
{
    const int32_t event = m_block.arrows[current].to;
    const int32_t work = firstUnplaced(m_workStartingAt[event]);
    return work >= 0 ? work : firstUsableRelation(m_fsStartingAt[event], false);
}

void ArrowChains::place(int32_t arrow)
{
    auto &a = m_block.arrows[arrow];
    a.mark = 1;
    if (a.kind == WorkArrow) {
        // The lowest index is kept, not the work placed earliest, so the neighbour found later
        // does not depend on the order of placing.
        m_firstPlacedEndingAt[a.to] = std::min(m_firstPlacedEndingAt[a.to], arrow);
        m_firstPlacedStartingAt[a.from] = std::min(m_firstPlacedStartingAt[a.from], arrow);
    }
}

void ArrowChains::traceArrowChain(int32_t seed)
{
    m_chainList.assign(1, seed);
    place(seed);
    for (int32_t current = seed, next; (next = nextBackward(current)) >= 0; current = next) {
        m_chainList.push_back(next);
        place(next);
    }
    // Walking back from seed 5 over 3 and 1 gives 5, 3, 1. Reversed, the list reads 1, 3, 5 and
    // the forward walk can append after the seed.
    std::reverse(m_chainList.begin(), m_chainList.end());
    for (int32_t current = seed, next; (next = nextForward(current)) >= 0; current = next) {
        m_chainList.push_back(next);
        place(next);
    }
}

int32_t ArrowChains::makeChain(int32_t level, int32_t order, int32_t parent)
{
    const int32_t chain = m_chainCount++;
    m_chainArrows.emplace_back();
    m_overlaps.emplace_back();
    m_maxOrder[std::size_t(parent + 1)] = std::max(m_maxOrder[std::size_t(parent + 1)], order);
    if (m_buckets.size() <= std::size_t(level)) {
        m_buckets.resize(std::size_t(level) + 1);
        m_bucketDone.resize(std::size_t(level) + 1, 0);
    }
    for (int32_t i : m_chainList) {
        auto &arrow = m_block.arrows[i];
        arrow.level = level;
        arrow.order = order;
        arrow.parentChain = parent;
        arrow.chain = chain;
        m_chainArrows.back().push_back(i);
        if (arrow.kind != WorkArrow)
            continue;
        // Its relations become candidates for the branches of the next level.
        auto &bucket = m_buckets[std::size_t(level)];
        const auto out = m_relationsOut.at(i);
        bucket.insert(bucket.end(), out.begin(), out.end());
        // A level may be queued more than once; m_bucketDone makes each visit take only the
        // relations added since the last one.
        if (!out.empty())
            m_dirtyLevels.push(level);
    }
    return chain;
}

// Gives -1 for a chain without branches, so that callers adding 1 start the first branch at order
// 0 and the next at 1.
int32_t ArrowChains::getMaxRowOfGroup(int32_t parent) const
{
    return m_maxOrder[std::size_t(parent + 1)];
}

// The lowest level comes off the queue first, and the branches made there queue the level below in
// turn, until no bucket has anything new.
void ArrowChains::placePendingBranches()
{
    while (!m_dirtyLevels.empty()) {
        const int32_t level = m_dirtyLevels.top();
        m_dirtyLevels.pop();
        placeBranchChains(level);
    }
}

void ArrowChains::placeBranchChains(int32_t level)
{
    // Relation arrows whose predecessor work lies at this level, in index order.
    auto &bucket = m_buckets[std::size_t(level)];
    const std::size_t done = m_bucketDone[std::size_t(level)];
    if (done >= bucket.size())
        return;
    // This has to be a copy: makeChain() can resize m_buckets for the next level, after which the
    // reference to this bucket no longer holds.
    std::vector<int32_t> candidates(bucket.begin() + std::ptrdiff_t(done), bucket.end());
    m_bucketDone[std::size_t(level)] = bucket.size();
    std::sort(candidates.begin(), candidates.end());
    for (int32_t r : candidates) {
        const auto &relation = m_block.arrows[r];
        if (relation.succ < 0 || m_block.arrows[relation.succ].mark == 1)
            continue;
        const int32_t parent = m_block.arrows[relation.pred].chain;
        const int32_t succ = relation.succ;
        // The trace also runs backward from the successor, so the new chain may begin with
        // unplaced works that come before it.
        traceArrowChain(succ);
        makeChain(level + 1, getMaxRowOfGroup(parent) + 1, parent);
    }
}

int32_t ArrowChains::firstPlacedTouching(int32_t arrow) const
{
    const auto &a = m_block.arrows[arrow];
    const int32_t k = std::min(m_firstPlacedEndingAt[a.from], m_firstPlacedStartingAt[a.to]);
    return k == None ? -1 : k;
}

// The new chain shares the neighbour's level and parent. Beside the main chain alone, which has
// level 0 and order 0, the first sibling gets level 0, parent -1 and order 1.
void ArrowChains::attachAsSibling(int32_t arrow, int32_t neighbour)
{
    const int32_t level = m_block.arrows[neighbour].level;
    const int32_t parent = m_block.arrows[neighbour].parentChain;
    const int32_t order = getMaxRowOfGroup(parent) + 1;
    traceArrowChain(arrow);
    makeChain(level, order, parent);
}

// One pass in index order: a work attached here can serve as neighbour to a later one, while a
// work already passed over waits for placeOrphanWorks() unless another trace picks it up.
void ArrowChains::attachLeftoverWorks()
{
    // Work arrows no branch reached become siblings of a placed work they touch.
    for (std::size_t i = 0; i < m_block.arrows.size(); ++i) {
        const auto &arrow = m_block.arrows[i];
        if (arrow.mark == 1 || arrow.kind != WorkArrow)
            continue;
        const int32_t neighbour = firstPlacedTouching(int32_t(i));
        if (neighbour >= 0)
            attachAsSibling(int32_t(i), neighbour);
    }
}

// Branches still pending from attachLeftoverWorks() are placed first, since they may reach works
// that would otherwise count as orphans.
void ArrowChains::placeOrphanWorks()
{
    // Works still without a chain (reached only backwards, or inside a loop) would get no row.
    // Each hangs below the main chain as a branch of its own, so that it gets a row of its own
    // beside the main chain, never a row it shares with the works it happens to touch; its
    // successors branch off as usual.
    placePendingBranches();
    for (std::size_t i = 0; i < m_block.arrows.size(); ++i) {
        const auto &arrow = m_block.arrows[i];
        if (arrow.mark == 1 || arrow.kind != WorkArrow)
            continue;
        const int32_t order = getMaxRowOfGroup(0) + 1;
        traceArrowChain(int32_t(i));
        makeChain(1, order, 0);
        // Branching at once keeps the successors of this work from being taken for orphans later
        // in the loop.
        placePendingBranches();
    }
}

bool ArrowChains::groupOverlapsArrow(int32_t chain, int32_t arrow)
{
    const auto &events = m_block.events;
    auto &index = m_overlaps[std::size_t(chain)];
    if (!index) {
        index = std::make_unique<OverlapIndex>();
        for (int32_t i : m_chainArrows[std::size_t(chain)]) {
            const auto &a = m_block.arrows[i];
            index->insert(events[a.from].x, events[a.to].x);
        }
    }
    const auto &a = m_block.arrows[arrow];
    return index->overlaps(events[a.from].x, events[a.to].x);
}

void ArrowChains::joinChain(int32_t arrow, int32_t chainOf)
{
    auto &a = m_block.arrows[arrow];
    const auto &b = m_block.arrows[chainOf];
    a.level = b.level;
    a.order = b.order;
    a.parentChain = b.parentChain;
    a.chain = b.chain;
    m_chainArrows[std::size_t(a.chain)].push_back(arrow);
    // Without an index there is nothing to update: groupOverlapsArrow() builds it on first use
    // from m_chainArrows, which already holds this arrow.
    if (auto &index = m_overlaps[std::size_t(a.chain)])
        index->insert(m_block.events[a.from].x, m_block.events[a.to].x);
}

void ArrowChains::chainOnItsOwn(int32_t arrow, int32_t under)
{
    const auto &parent = m_block.arrows[under];
    m_chainList.assign(1, arrow);
    makeChain(parent.level + 1, getMaxRowOfGroup(parent.chain) + 1, parent.chain);
}

void ArrowChains::attachLeftoverRelations()
{
    auto &arrows = m_block.arrows;
    for (std::size_t k = 0; k < arrows.size(); ++k) {
        // All works are chained by now, so both ends have a valid level. Relations of zero length
        // or lacking an end are left with chain -1.
        if (arrows[k].mark == 1 || arrows[k].length == 0 || arrows[k].pred < 0 || arrows[k].succ < 0)
            continue;
        const int32_t b = arrows[k].pred, c = arrows[k].succ;
        const auto arrow = int32_t(k);
        // With the predecessor on level 0 and the successor on level 2, the relation joins the
        // predecessor's chain if its time span is free there, else the successor's, else it gets a
        // chain below the successor on level 3. Between works of equal level it goes straight to a
        // chain of its own below the predecessor's.
        if (arrows[b].level == arrows[c].level)
            chainOnItsOwn(arrow, b);
        else if (!groupOverlapsArrow(arrows[b].chain, arrow))
            joinChain(arrow, b);
        else if (!groupOverlapsArrow(arrows[c].chain, arrow))
            joinChain(arrow, c);
        else
            chainOnItsOwn(arrow, arrows[b].level > arrows[c].level ? b : c);
        // Neither joinChain() nor chainOnItsOwn() marks the arrow, unlike a traced chain.
        place(arrow);
    }
}

} // namespace arroplot
