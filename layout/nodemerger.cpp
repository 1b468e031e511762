/*
 * Contracts events joined by finish-to-start arrows into single nodes, one group of arrows at a
 * time. For each group, collectGroup copies the arrows linked by shared starts or ends into
 * m_group, validate flags the pairs that may merge, apply merges them, one of the two resolve
 * steps decides which remaining entries stay, and writeBack returns ends and kinds to the block.
 * Event numbers stay valid across groups, because finish alone renumbers events and removes
 * arrows. The flag and extra fields of an entry change meaning from step to step.
 */
#include "nodemerger.h"

#include "eventgraph.h"

#include <algorithm>
#include <functional>

namespace arroplot {

namespace {

//! The start and end key lists of a group hold at most this many events each.
constexpr int32_t KeyListLimit = 20;

} // namespace

uint64_t NodeMerger::pairKey(int32_t from, int32_t to)
{
    // Sorting these keys sorts by from, then by to: from 3 and to 5 give 0x0000000300000005. The
    // cast to uint32_t keeps a negative to from spreading sign bits into the upper half.
    return (uint64_t(uint32_t(from)) << 32) | uint32_t(to);
}

void NodeMerger::mergeEventsIntoNodes()
{
    auto &arrows = m_block.arrows;
    for (auto &arrow : arrows)
        arrow.mark = 0;
    m_mergedInto.assign(m_block.events.size(), -1);
    m_merged.assign(m_block.events.size(), 0);
    for (auto *lists : {&m_byFrom, &m_byTo})
        *lists = KeyLists(m_block.events.size());
    // The index takes the ends as they are now. writeBack rewrites only arrows already marked 1,
    // so it stays right for every group still to come.
    indexFinishStartArrows();
    std::size_t seed = 0;
    while (true) {
        while (seed < arrows.size() && !(arrows[seed].mark != 1 && arrows[seed].kind == FinishStart))
            ++seed;
        if (seed >= arrows.size())
            break;
        collectGroup(int32_t(seed));
        validate();
        apply();
        if (isCompleteAndZero())
            resolveCompleteZero();
        else
            resolveOther();
        writeBack();
    }
    finish();
}

void NodeMerger::indexFinishStartArrows()
{
    const std::size_t events = m_block.events.size();
    m_fromSeen.assign(events, 0);
    m_toSeen.assign(events, 0);
    std::vector<int32_t> from, to;
    for (const auto &arrow : m_block.arrows) {
        const bool fs = arrow.kind == FinishStart;
        from.push_back(fs ? arrow.from : -1);
        to.push_back(fs ? arrow.to : -1);
    }
    m_fsFrom = KeyLists(events);
    m_fsFrom.assign(from);
    m_fsTo = KeyLists(events);
    m_fsTo.assign(to);
}

void NodeMerger::addEntry(int32_t arrow)
{
    const auto &a = m_block.arrows[arrow];
    m_group.push_back(Entry {a.from, a.to, arrow, 0, FinishStart, 0});
    if (a.length != 0)
        m_allZero = false;
    const auto push = [this](std::span<const int32_t> list) {
        for (int32_t i : list) {
            m_heap.push_back(i);
            std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        }
    };
    // An event's arrows go on the heap once for each role. An arrow reached through both its ends
    // is pushed twice, and collectGroup drops the second copy by its mark.
    if (!m_fromSeen[a.from]) {
        m_fromSeen[a.from] = 1;
        ++m_startKeys;
        push(m_fsFrom.at(a.from));
    }
    if (!m_toSeen[a.to]) {
        m_toSeen[a.to] = 1;
        ++m_endKeys;
        push(m_fsTo.at(a.to));
    }
}

void NodeMerger::collectGroup(int32_t seed)
{
    // The group grows by the lowest-index FS arrow that shares a start or an end event with it,
    // which is what rescanning the arrow table after every addition yields.
    auto &arrows = m_block.arrows;
    m_group.clear();
    m_startKeys = m_endKeys = 0;
    m_allZero = true;
    m_heap.clear();
    arrows[seed].mark = 1;
    addEntry(seed);
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        const int32_t next = m_heap.back();
        m_heap.pop_back();
        if (arrows[next].mark == 1)
            continue;
        arrows[next].mark = 1;
        addEntry(next);
    }
    // Must run while the entries still have their original ends: after apply, a start renamed to
    // another event would keep its seen flag into the next group.
    for (const auto &entry : m_group) {
        m_fromSeen[entry.from] = 0;
        m_toSeen[entry.to] = 0;
    }
    listEnds(false);
}

void NodeMerger::listEnds(bool all)
{
    const auto keys = [this](bool from, bool distinctOnly) -> const std::vector<int32_t> & {
        // Each call refills the same scratch table, so the returned reference is good only until
        // the next one. Left-out entries get -1 rather than being skipped, which keeps list
        // positions equal to m_group indices.
        m_keys.clear();
        for (const auto &entry : m_group)
            m_keys.push_back(distinctOnly && entry.from == entry.to ? -1 : (from ? entry.from : entry.to));
        return m_keys;
    };
    if (all) {
        m_distinctFrom.assign(keys(true, true), m_block.events.size());
        m_distinctTo.assign(keys(false, true), m_block.events.size());
    } else {
        m_byFrom.assign(keys(true, false));
        m_byTo.assign(keys(false, false));
    }
    m_pairs.clear();
    for (const auto &entry : m_group) {
        if (all || entry.from != entry.to)
            m_pairs.push_back(pairKey(entry.from, entry.to));
    }
    std::sort(m_pairs.begin(), m_pairs.end());
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
    m_pairList.clear();
    for (const uint64_t key : m_pairs)
        m_pairList.emplace_back(int32_t(key >> 32), int32_t(key & 0xffffffffu));
}

bool NodeMerger::hasPair(int32_t from, int32_t to) const
{
    return std::binary_search(m_pairs.begin(), m_pairs.end(), pairKey(from, to));
}

bool NodeMerger::isCompleteAndZero() const
{
    // Only groups whose events fit the key lists are taken as complete. Counting a larger group
    // against full lists would take, say, 40 of the 42 relations between 21 and 2 events as all
    // of them, and the resolution would delete every one.
    if (m_startKeys > KeyListLimit || m_endKeys > KeyListLimit)
        return false;
    // The key counts date from before apply renamed any ends, so 2 starts and 3 ends need 6
    // entries here even when some have merged.
    return m_allZero && int64_t(m_group.size()) == int64_t(m_startKeys) * m_endKeys;
}

void NodeMerger::validate()
{
    m_safety.assign(m_pairList, m_block.events.size());
    const auto &events = m_block.events;
    // A flag of 1 only nominates a pair: every entry is judged against the unmerged group, and
    // apply withdraws those that an earlier merge has touched.
    for (auto &entry : m_group)
        entry.flag = events[entry.from].x == events[entry.to].x && m_safety.mergeIsSafe(entry.from, entry.to) ? 1 : 0;
}

void NodeMerger::apply()
{
    // An entry still flagged has ends no earlier merge touched, so the lists by original end find
    // everything at a and b. Take (1,3), (1,4), (2,3), (2,4), all flagged: merging 1 and 3 turns
    // (2,3) into (2,1) and clears it and (1,4). (2,4) is still flagged, merges into 2 and turns
    // (1,4) into (1,2).
    for (std::size_t k = 0; k < m_group.size(); ++k) {
        if (m_group[k].flag != 1)
            continue;
        const int32_t a = m_group[k].from, b = m_group[k].to;
        const int32_t m = std::min(a, b), M = std::max(a, b);
        if (m != M) {
            m_merged[M] = 1;
            m_mergedInto[M] = m;
        }
        // Every entry at either event now meets the merged node: its own check is stale.
        for (const KeyLists *lists : {&m_byFrom, &m_byTo}) {
            for (int32_t e : {a, b}) {
                for (int32_t other : lists->at(e)) {
                    auto &entry = m_group[other];
                    if (std::size_t(other) == k)
                        continue;
                    bool changed = false;
                    if (entry.from == a || entry.from == b) {
                        entry.from = m;
                        changed = true;
                    }
                    if (entry.to == a || entry.to == b) {
                        entry.to = m;
                        changed = true;
                    }
                    if (changed)
                        entry.flag = 0;
                }
            }
        }
        m_group[k].from = m_group[k].to = m;
    }
}

void NodeMerger::resolveCompleteZero()
{
    // Such a group holds at most 20 x 20 entries, so plain scans do.
    std::vector<int32_t> nodes;
    for (auto &entry : m_group) {
        // In this method extra marks an entry to keep; passIn and passOut store an entry index in
        // it.
        entry.extra = 0;
        if (entry.from == entry.to) {
            entry.kind = DeletedArrow;
            nodes.push_back(entry.from);
        }
    }
    // Successive nodes are chained by one hidden link each. With (1,1), (1,2), (2,1), (2,2) the
    // nodes are 1 and 2: (1,2) becomes the link, and (2,1), never marked, is deleted in the last
    // loop.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const int32_t u = nodes[i], v = nodes[i + 1];
        // Twin relations leave one node twice; a link from it to itself would merge it away.
        if (u == v)
            continue;
        for (auto &entry : m_group) {
            if ((entry.from == u && entry.to == v) || (entry.from == v && entry.to == u)) {
                entry.extra = 1;
                entry.kind = HiddenLink;
                break;
            }
        }
    }
    const auto inNodes = [&nodes](int32_t e) { return std::find(nodes.begin(), nodes.end(), e) != nodes.end(); };
    const auto open = [](const Entry &e) { return e.kind != DeletedArrow && e.kind != HiddenLink; };
    for (auto &entry : m_group) {
        if (!open(entry))
            continue;
        const bool startIn = inNodes(entry.from), endIn = inNodes(entry.to);
        if (startIn == endIn)
            continue;
        // As the nodes are linked, an outside event needs one relation to them, and the first in
        // group order stays: with nodes 1 and 2 and end 5, (1,5) stays and (2,5) goes.
        entry.extra = 1;
        for (auto &other : m_group) {
            if (&other == &entry || !open(other))
                continue;
            if ((startIn && other.to == entry.to) || (endIn && other.from == entry.from))
                other.kind = DeletedArrow;
        }
    }
    for (auto &entry : m_group) {
        if (entry.kind != DeletedArrow && entry.extra == 0)
            entry.kind = DeletedArrow;
    }
}

void NodeMerger::indexCurrentEnds()
{
    listEnds(true);
    m_successors.assign(m_pairList, m_block.events.size());
    // From here until the next listEnds, m_pairList holds (to, from) and needs sorting again for
    // assign. m_pairs keeps the forward pairs that hasPair searches.
    for (auto &[from, to] : m_pairList)
        std::swap(from, to);
    std::sort(m_pairList.begin(), m_pairList.end());
    m_predecessors.assign(m_pairList, m_block.events.size());
}

bool NodeMerger::hasLength(int32_t entry) const
{
    const auto &events = m_block.events;
    return events[m_group[entry].from].x != events[m_group[entry].to].x;
}

bool NodeMerger::holdsAll(NeighbourClasses &classes, int32_t holder, int32_t event)
{
    // Both events must be ends of the current pairs: localOf gives -1 for others, which would then
    // be used as an index.
    return classes.holds(classes.classOf(classes.localOf(holder)), classes.classOf(classes.localOf(event)));
}

bool NodeMerger::passIn(int32_t q, int32_t node)
{
    // q enters the node from G; it is redundant when some r leaving the node to I has G -> I
    // directly and every other entry into I comes from a start that also reaches the node
    // (the node reaches itself, so that is: I's predecessors are all the node's).
    // r is then hidden, its two ends drawn as one point: only an r without length can be, or
    // the works at its ends would be drawn at the wrong times.
    const int32_t g = m_group[q].from;
    const auto open = [this](int32_t r) { return m_group[r].flag != 1 && !hasLength(r); };
    for (int32_t r = m_distinctFrom.openFrom(m_distinctFrom.first(node), open); r >= 0;
         r = m_distinctFrom.openFrom(m_distinctFrom.next(r), open)) {
        const int32_t i = m_group[r].to;
        if (!hasPair(g, i))
            return false;
        // With node 2 and the relations (1,2), (2,3) and (1,3), events 2 and 3 both have the
        // predecessors 1 and 2. So q = (1,2) goes, r = (2,3) is hidden, and (1,3) carries the
        // dependency.
        if (holdsAll(m_predecessors, node, i)) {
            m_group[q].flag = 1;
            m_group[q].extra = r;
            return true;
        }
    }
    return false;
}

// Mirror of passIn for an entry leaving the node: it is redundant when some s enters the node from
// an event that has a direct relation to the same end and no successor the node lacks. With (1,2),
// (2,3), (1,3) and node 2, (2,3) goes and (1,2) is hidden.
bool NodeMerger::passOut(int32_t r, int32_t node)
{
    const int32_t g = m_group[r].to;
    const auto open = [this](int32_t s) { return m_group[s].flag != 1 && !hasLength(s); };
    for (int32_t s = m_distinctTo.openFrom(m_distinctTo.first(node), open); s >= 0;
         s = m_distinctTo.openFrom(m_distinctTo.next(s), open)) {
        const int32_t i = m_group[s].from;
        if (!hasPair(i, g))
            return false;
        if (holdsAll(m_successors, node, i)) {
            m_group[r].flag = 1;
            m_group[r].extra = s;
            return true;
        }
    }
    return false;
}

void NodeMerger::resolveOther()
{
    indexCurrentEnds();
    // From here on flag means redundant, no longer mergeable. During the walks it only goes from 0
    // to 1, as OpenLists needs, because its jumps pass closed entries for good.
    for (auto &entry : m_group)
        entry.flag = 0;
    for (const auto &entry : m_group) {
        if (entry.from != entry.to)
            continue;
        const int32_t node = entry.from;
        for (int32_t q = m_distinctTo.first(node); q >= 0; q = m_distinctTo.next(q)) {
            if (m_group[q].flag != 1)
                passIn(q, node);
        }
        for (int32_t r = m_distinctFrom.first(node); r >= 0; r = m_distinctFrom.next(r)) {
            if (m_group[r].flag != 1)
                passOut(r, node);
        }
    }
    // The entry that replaces a deleted one may be flagged itself. Hidden links are passed over
    // and a deletion hides its replacement, so that entry ends up hidden whichever of the two
    // comes first.
    for (auto &entry : m_group) {
        if (entry.from == entry.to) {
            entry.kind = DeletedArrow;
        } else if (entry.flag == 1 && entry.kind != HiddenLink) {
            entry.kind = DeletedArrow;
            m_group[entry.extra].kind = HiddenLink;
        }
    }
}

void NodeMerger::writeBack()
{
    for (const auto &entry : m_group) {
        auto &arrow = m_block.arrows[entry.arrow];
        arrow.from = entry.from;
        arrow.to = entry.to;
        arrow.kind = entry.kind;
    }
}

void NodeMerger::finish()
{
    auto &events = m_block.events;
    auto &arrows = m_block.arrows;
    std::vector<int32_t> number(events.size(), -1);
    int32_t next = 0;
    for (std::size_t e = 0; e < events.size(); ++e) {
        // An event may end one group and start another, so merges chain: with 3 into 2 and 2 into
        // 1, all three get the number of 1. apply keeps the lower event, so the walk ends and
        // number[root] is already set.
        int32_t root = int32_t(e);
        while (m_merged[root] && m_mergedInto[root] >= 0 && m_mergedInto[root] != root)
            root = m_mergedInto[root];
        number[e] = root == int32_t(e) ? next++ : number[root];
    }
    std::vector<LayoutArrow> kept;
    kept.reserve(arrows.size());
    for (auto arrow : arrows) {
        if (arrow.kind == DeletedArrow)
            continue;
        arrow.from = number[arrow.from];
        arrow.to = number[arrow.to];
        kept.push_back(arrow);
    }
    arrows.swap(kept);
    std::vector<LayoutEvent> compact(static_cast<std::size_t>(next));
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (!m_merged[e])
            compact[std::size_t(number[e])].x = events[e].x;
    }
    events.swap(compact);
    // Needs the compacted arrows, since pred and succ become indices into that table below.
    const std::vector<int32_t> workArrow = EventGraph::arrowsOfWorks(m_block);
    for (auto &arrow : arrows) {
        if (arrow.kind == WorkArrow)
            continue;
        arrow.pred = workArrow[arrow.pred];
        arrow.succ = workArrow[arrow.succ];
    }
    EventGraph::recomputeLengths(m_block);
}

} // namespace arroplot
