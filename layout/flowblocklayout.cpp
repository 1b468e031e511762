/*
 * Turns a flow block's works and relations into events, arrows, lines and points. Works are put on
 * lanes by trade or by floor, relation arrows are added, events are sorted, zero-length relations
 * are folded away, and the remaining relations get rows before the result is appended to the
 * shared state. Events and arrows refer to each other by index, so a step that reorders or erases
 * them must also renumber the references. The mark field is scratch space whose meaning changes
 * between steps.
 */
#include "flowblocklayout.h"

#include "eventgraph.h"
#include "exchangeorder.h"
#include "layoutinputerror.h"
#include "relationindex.h"
#include "virtualworks.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace arroplot {

namespace {

//! More lanes than this are no flow plan; refusing them keeps every loop and row bounded.
constexpr int64_t LaneLimit = 10000000;

uint64_t laneKey(int32_t a, int32_t b)
{
    // Both halves pass through uint32_t so that a negative b is not sign-extended over the bits of
    // a.
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

} // namespace

void FlowBlockLayout::layoutFlowBlock()
{
    m_block.events.clear();
    m_block.arrows.clear();
    completeTradeList();
    // markEndTies and addRelationArrows read the relation ranges of the works, so the index has to
    // be built before them.
    RelationIndex(m_block, m_state.pending).indexRangesAndSuccessors();
    markEndTies();
    if (m_block.arrangement == 0)
        placeFlowWorksByTrade();
    else
        placeFlowWorksByFloor();
    addRelationArrows();
    orderEvents();
    // From here until dropMergedEvents, a nonzero mark means that the arrow is to be erased.
    for (auto &arrow : m_block.arrows)
        arrow.mark = 0;
    // The sets hold event positions, so they are reset after orderEvents has fixed those
    // positions.
    m_sets.reset(m_block.events.size());
    for (auto &event : m_block.events)
        event.merged = 0;
    foldCoincidingRelations();
    foldZeroLengthJunctions();
    dropMergedEvents();
    // Erasing arrows shifted their indices, so the lookup is made anew. Up to this point pred and
    // succ are work indices; relationRows and emitFlowBlockGeometry need them as arrow indices.
    // Each lookup finds an arrow, because relations were added only between placed works and the
    // folds mark only relation arrows.
    const std::vector<int32_t> workArrow = EventGraph::arrowsOfWorks(m_block);
    for (auto &arrow : m_block.arrows) {
        if (arrow.kind == WorkArrow)
            continue;
        arrow.pred = workArrow[arrow.pred];
        arrow.succ = workArrow[arrow.succ];
    }
    for (auto &arrow : m_block.arrows)
        arrow.length = std::abs(m_block.events[arrow.from].x - m_block.events[arrow.to].x);
    relationRows();
    emitFlowBlockGeometry();
    VirtualWorks(m_block).markVirtualEndPoints(m_state);
}

// Fills in trade keys and row counts when at least one key is 0, then checks the number of lanes.
// If one key is missing, the list is refilled from its first entry on, so keys already present can
// be overwritten too.
void FlowBlockLayout::completeTradeList()
{
    auto &trades = m_block.trades;
    const bool keyMissing = std::any_of(trades.begin(), trades.end(), [](const TradeEntry &t) { return t.tradeKey == 0; });
    if (keyMissing) {
        std::size_t filled = 0;
        int32_t previous = 0;
        for (const auto &work : m_block.works) {
            // A run of works with one key fills one entry: works with keys 5, 5, 7 give entries 5
            // and 7. Starting previous at 0 also skips leading works without a key.
            if (work.tradeKey == previous)
                continue;
            previous = work.tradeKey;
            if (filled < trades.size())
                trades[filled++].tradeKey = work.tradeKey;
        }
        for (auto &trade : trades) {
            if (trade.rowCount != 0)
                continue;
            // The row count becomes the highest tradeSubIndex among the trade's works, and at
            // least 1, so a trade without works still takes a lane.
            trade.rowCount = 1;
            for (const auto &work : m_block.works) {
                if (work.tradeKey == trade.tradeKey)
                    trade.rowCount = std::max(trade.rowCount, work.tradeSubIndex);
            }
        }
    }
    // The sum is 64-bit because many 32-bit row counts could overflow an int32_t before the limit
    // is tested.
    int64_t lanes = 0;
    for (const auto &trade : trades)
        lanes += trade.rowCount;
    if (m_block.arrangement == 0 && lanes > LaneLimit)
        throw LayoutInputError("flow block " + std::to_string(m_block.id) + ": its trades' row counts add up to "
                               + std::to_string(lanes) + " lanes, more than " + std::to_string(LaneLimit));
}

// Sets endTies to 1 for a work that no relation in the block leads to, 2 for one without relations
// of its own, 3 for both and 0 for neither. mark serves as the "no predecessor seen" flag
// meanwhile and is cleared again.
void FlowBlockLayout::markEndTies()
{
    auto &works = m_block.works;
    for (auto &work : works) {
        work.endTies = 0;
        work.mark = 1;
    }
    for (const auto &relation : m_block.relations) {
        if (relation.succ >= 0)
            works[relation.succ].mark = 0;
    }
    for (auto &work : works) {
        if (work.mark == 1)
            work.endTies = 1;
        if (work.firstRelation == -1)
            work.endTies = work.endTies == 1 ? 3 : 2;
        work.mark = 0;
    }
}

void FlowBlockLayout::addWorkArrow(int32_t work, int32_t row)
{
    const auto &w = m_block.works[work];
    // The start event takes this index and the finish event the next one, so the two must be
    // pushed together and in this order.
    const auto first = int32_t(m_block.events.size());
    LayoutEvent start, finish;
    start.x = w.start;
    finish.x = w.start + w.duration;
    start.row = finish.row = row;
    m_block.events.push_back(start);
    m_block.events.push_back(finish);
    LayoutArrow arrow;
    arrow.from = first;
    arrow.to = first + 1;
    arrow.work = work;
    arrow.kind = WorkArrow;
    arrow.row = row;
    m_block.arrows.push_back(arrow);
}

// Gives each trade rowCount consecutive rows, going down from row 0. Trades with 2 and 3 rows take
// rows 0 to -1 and -2 to -4. A work whose trade is not listed, or whose tradeSubIndex is outside 1
// to rowCount, gets no arrow, which is why addRelationArrows checks for that.
void FlowBlockLayout::placeFlowWorksByTrade()
{
    std::unordered_map<uint64_t, std::vector<int32_t>> lanes;
    for (std::size_t w = 0; w < m_block.works.size(); ++w)
        lanes[laneKey(m_block.works[w].tradeKey, m_block.works[w].tradeSubIndex)].push_back(int32_t(w));
    int32_t row = 0;
    for (const auto &trade : m_block.trades) {
        for (int32_t j = 1; j <= trade.rowCount; ++j, --row) {
            const auto it = lanes.find(laneKey(trade.tradeKey, j));
            // An empty lane still uses up its row, since the loop header lowers row on continue as
            // well.
            if (it == lanes.end())
                continue;
            for (int32_t w : it->second)
                addWorkArrow(w, row);
        }
    }
}

void FlowBlockLayout::placeFlowWorksByFloor()
{
    const auto &works = m_block.works;
    int32_t maxFloor = 0, maxSub = 0;
    for (const auto &work : works) {
        // The first trade alone sets the size of the grid; works of other trades that fall outside
        // it are left out below.
        if (!m_block.trades.empty() && work.tradeKey == m_block.trades.front().tradeKey) {
            maxFloor = std::max(maxFloor, work.floorIndex);
            maxSub = std::max(maxSub, work.floorSubIndex);
        }
    }
    // The product is taken in 64 bits, and the limit also keeps the 32-bit arithmetic in lane
    // within range.
    if (int64_t(maxFloor) * maxSub > LaneLimit)
        throw LayoutInputError("flow block " + std::to_string(m_block.id) + ": " + std::to_string(maxFloor) + " floors of "
                               + std::to_string(maxSub) + " lanes each, more than " + std::to_string(LaneLimit) + " lanes");
    // Lane (i, j) is row -((i - 1) * maxSub + (j - 1)); lanes are filled in that order.
    std::vector<int32_t> placed;
    for (std::size_t w = 0; w < works.size(); ++w) {
        const auto &work = works[w];
        if (work.floorIndex >= 1 && work.floorIndex <= maxFloor && work.floorSubIndex >= 1 && work.floorSubIndex <= maxSub)
            placed.push_back(int32_t(w));
    }
    // With maxSub 3, floor 2 and sub-index 1 give lane 3, which is drawn on row -3.
    const auto lane = [&](int32_t w) { return (works[w].floorIndex - 1) * maxSub + (works[w].floorSubIndex - 1); };
    // The stable sort keeps works that share a lane in input order, which fixes the order of their
    // arrows and events.
    std::stable_sort(placed.begin(), placed.end(), [&](int32_t a, int32_t b) { return lane(a) < lane(b); });
    for (int32_t w : placed)
        addWorkArrow(w, -lane(w));
}

// Returns 1 when the successor's trade stands before the predecessor's in the trade list. Links
// within one trade, or with a trade not in the list, count as 0. The result becomes the arrow's
// level, and level 1 keeps an arrow out of foldCoincidingRelations.
int32_t FlowBlockLayout::isBackwardTradeLink(int32_t predWork, int32_t succWork) const
{
    const int32_t predKey = m_block.works[predWork].tradeKey, succKey = m_block.works[succWork].tradeKey;
    if (predKey == succKey)
        return 0;
    int32_t predPos = -1, succPos = -1;
    for (std::size_t i = 0; i < m_block.trades.size(); ++i) {
        if (m_block.trades[i].tradeKey == predKey)
            predPos = int32_t(i);
        if (m_block.trades[i].tradeKey == succKey)
            succPos = int32_t(i);
    }
    if (predPos < 0 || succPos < 0)
        return 0;
    return succPos < predPos ? 1 : 0;
}

void FlowBlockLayout::addRelationArrows()
{
    // The indices stay valid while relation arrows are added below, because those are only
    // appended.
    const std::vector<int32_t> workArrow = EventGraph::arrowsOfWorks(m_block);
    const auto &works = m_block.works;
    for (std::size_t w = 0; w < works.size(); ++w) {
        if (workArrow[w] < 0 || works[w].firstRelation < 0)
            continue;
        for (int32_t r = works[w].firstRelation; r < works[w].endRelation; ++r) {
            const int32_t s = m_block.relations[std::size_t(r)].succ;
            if (s < 0 || workArrow[std::size_t(s)] < 0)
                continue;
            LayoutArrow arrow;
            // Every relation is drawn from the predecessor's finish to the successor's start,
            // whatever its own type.
            arrow.kind = FinishStart;
            // A negative work index makes arrowsOfWorks pass over relation arrows.
            arrow.work = -1;
            arrow.from = m_block.arrows[std::size_t(workArrow[w])].to;
            arrow.to = m_block.arrows[std::size_t(workArrow[std::size_t(s)])].from;
            arrow.pred = int32_t(w);
            arrow.succ = s;
            arrow.level = isBackwardTradeLink(int32_t(w), s);
            m_block.arrows.push_back(arrow);
        }
    }
}

void FlowBlockLayout::orderEvents()
{
    auto &events = m_block.events;
    std::vector<char> flagged(events.size(), 0);
    for (const auto &arrow : m_block.arrows) {
        // Marks the end event of a relation arrow whose two ends coincide in row and time, so that
        // the sort puts its start first.
        if (arrow.kind != WorkArrow && events[arrow.from].row == events[arrow.to].row
            && events[arrow.from].x == events[arrow.to].x)
            flagged[std::size_t(arrow.to)] = 1;
    }
    // Top row first, then by time; an event ending a zero-length dummy goes after its equals.
    std::vector<int64_t> keys;
    keys.reserve(events.size());
    for (const auto &e : events)
        keys.push_back(ExchangeOrder::pairKey(-int64_t(e.row), e.x));
    const std::vector<int32_t> order = ExchangeOrder::strictSwappingFlaggedTies(keys, flagged);
    std::vector<int32_t> position(events.size());
    std::vector<LayoutEvent> sorted;
    sorted.reserve(events.size());
    for (std::size_t p = 0; p < order.size(); ++p) {
        position[std::size_t(order[p])] = int32_t(p);
        sorted.push_back(events[std::size_t(order[p])]);
        // pointNo briefly holds the position before the sort; dropMergedEvents replaces it with
        // the final one.
        sorted.back().pointNo = order[p];
    }
    events.swap(sorted);
    for (auto &arrow : m_block.arrows) {
        arrow.from = position[std::size_t(arrow.from)];
        arrow.to = position[std::size_t(arrow.to)];
    }
}

void FlowBlockLayout::mergeInto(int32_t event, int32_t target)
{
    // Joining the roots rather than the events themselves keeps earlier merges intact, and the
    // target's root remains the drawn event.
    const int32_t from = m_sets.find(event), to = m_sets.find(target);
    if (from != to)
        m_sets.attach(from, to);
}

// Folds a relation whose ends coincide when one end has several relations and the other has just
// this one; the single end joins the shared one. The counts come from before any merge and are not
// updated.
void FlowBlockLayout::foldCoincidingRelations()
{
    auto &arrows = m_block.arrows;
    const auto &events = m_block.events;
    // Relation arrows starting and ending at each event, counted up to 2.
    std::vector<int32_t> starting(events.size(), 0), ending(events.size(), 0);
    for (const auto &arrow : arrows) {
        if (arrow.kind == WorkArrow)
            continue;
        starting[std::size_t(arrow.from)] = std::min(2, starting[std::size_t(arrow.from)] + 1);
        ending[std::size_t(arrow.to)] = std::min(2, ending[std::size_t(arrow.to)] + 1);
    }
    for (auto &arrow : arrows) {
        if (arrow.kind == WorkArrow || arrow.level == 1)
            continue;
        const auto &a = events[std::size_t(arrow.from)], &b = events[std::size_t(arrow.to)];
        if (a.row != b.row || a.x != b.x)
            continue;
        // If both ends had several relations, merging them would make the other predecessors of
        // the end appear to lead to the other successors of the start, so that case is kept. The
        // case of one and one is left to foldZeroLengthJunctions.
        const int32_t s = starting[std::size_t(arrow.from)], e = ending[std::size_t(arrow.to)];
        if (s == 2 && e == 1) {
            mergeInto(arrow.to, arrow.from);
            arrow.mark = 1;
        } else if (s == 1 && e == 2) {
            mergeInto(arrow.from, arrow.to);
            arrow.mark = 1;
        }
    }
}

// Removes an event that merely passes one work on to one relation of zero duration, joining it to
// the relation's other end. Only the times have to match, so the two ends may lie on different
// rows.
void FlowBlockLayout::foldZeroLengthJunctions()
{
    auto &arrows = m_block.arrows;
    const auto &events = m_block.events;
    std::vector<std::vector<int32_t>> touching(events.size());
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        touching[std::size_t(arrows[i].from)].push_back(int32_t(i));
        if (arrows[i].to != arrows[i].from)
            touching[std::size_t(arrows[i].to)].push_back(int32_t(i));
    }
    for (std::size_t t = 0; t < events.size(); ++t) {
        const auto event = int32_t(t);
        // An event already merged into another is not drawn, so it has nothing left to fold.
        if (m_sets.find(event) != event)
            continue;
        int32_t work = -1, relation = -1, works = 0, relations = 0;
        for (int32_t i : touching[t]) {
            if (arrows[std::size_t(i)].kind == WorkArrow) {
                ++works;
                work = i;
            } else {
                ++relations;
                relation = i;
            }
        }
        if (works != 1 || relations != 1)
            continue;
        const auto &w = arrows[std::size_t(work)];
        auto &r = arrows[std::size_t(relation)];
        if (events[std::size_t(r.from)].x != events[std::size_t(r.to)].x)
            continue;
        int32_t target = -1;
        // The work and the relation must run through the event in one direction: the work ends
        // where the relation starts, or the work starts where the relation ends.
        if (w.to == event && r.from == event)
            target = m_sets.find(r.to);
        else if (w.from == event && r.to == event)
            target = m_sets.find(r.from);
        // Both ends can qualify. Once the finish of A has joined the start of B, the visit to B's
        // start finds itself as the target and stops here.
        if (target < 0 || target == event)
            continue;
        m_sets.attach(event, target);
        r.mark = 1;
    }
}

void FlowBlockLayout::dropMergedEvents()
{
    auto &events = m_block.events;
    auto &arrows = m_block.arrows;
    // Marked arrows go first, as their two ends now share one root and they would be drawn from a
    // point to itself.
    std::erase_if(arrows, [](const LayoutArrow &arrow) { return arrow.mark != 0; });
    std::vector<int32_t> position(events.size(), -1);
    std::vector<LayoutEvent> drawn;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (m_sets.find(int32_t(e)) != int32_t(e))
            continue;
        position[e] = int32_t(drawn.size());
        drawn.push_back(events[e]);
        drawn.back().pointNo = position[e];
    }
    for (auto &arrow : arrows) {
        // A merged event has no position of its own, so the root is looked up first; roots all
        // received a position above.
        arrow.from = position[std::size_t(m_sets.find(arrow.from))];
        arrow.to = position[std::size_t(m_sets.find(arrow.to))];
    }
    events.swap(drawn);
}

// Gives each relation arrow that spans time a row of its own choosing around the works. Rows are
// held as RowSpace handles and read through value when needed, because making room for one arrow
// can move rows that others already use.
void FlowBlockLayout::relationRows()
{
    auto &arrows = m_block.arrows;
    auto &events = m_block.events;
    RowSpace rows;
    std::vector<int32_t> eventRow(events.size()), arrowRow(arrows.size(), -1);
    for (std::size_t e = 0; e < events.size(); ++e)
        eventRow[e] = rows.rowFor(events[e].row);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        auto &arrow = arrows[i];
        arrow.mark = arrow.kind == WorkArrow ? 1 : 0;
        if (arrow.kind != WorkArrow)
            continue;
        arrowRow[i] = rows.rowFor(arrow.row);
        // All work spans are entered before any relation looks for space, so the search takes
        // every work into account and not just earlier ones.
        rows.addRange(arrowRow[i], events[std::size_t(arrow.from)].x, events[std::size_t(arrow.to)].x);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        auto &arrow = arrows[i];
        if (arrow.mark == 1)
            continue;
        const int32_t l = events[std::size_t(arrow.from)].x, m = events[std::size_t(arrow.to)].x;
        // arrowRow stays -1 for such an arrow, so the final loop does not overwrite the row set
        // here.
        if (l == m) {
            // A vertical dummy keeps the row its start had when it was met.
            arrow.row = rows.value(eventRow[std::size_t(arrow.from)]);
            continue;
        }
        const int32_t predRow = rows.value(arrowRow[std::size_t(arrow.pred)]);
        const int32_t succRow = rows.value(arrowRow[std::size_t(arrow.succ)]);
        if (predRow == succRow) {
            arrowRow[i] = arrowRow[std::size_t(arrow.pred)];
        } else {
            const int32_t lo = std::min(predRow, succRow), hi = std::max(predRow, succRow);
            // Only rows strictly between the two works are tried, from the upper one down: for
            // rows 0 and -3 these are -1 and -2. Neighbouring rows such as 0 and -1 leave nothing
            // to try.
            const std::optional<int32_t> free = hi - 1 > lo ? rows.firstFree(hi - 1, lo + 1, l, m) : std::nullopt;
            if (!free)
                rows.moveDownFrom(lo);
            // Without a free row the arrow takes the lower work's former row number, looked up
            // after the rows have been moved down.
            arrowRow[i] = rows.rowFor(free.value_or(lo));
        }
        arrow.mark = 1;
        rows.addRange(arrowRow[i], l, m);
    }
    // Row numbers are written back only now, when no further moves can change them.
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        if (arrowRow[i] >= 0)
            arrows[i].row = rows.value(arrowRow[i]);
    }
    for (std::size_t e = 0; e < events.size(); ++e)
        events[e].row = rows.value(eventRow[e]);
}

void FlowBlockLayout::emitFlowBlockGeometry()
{
    // Event indices are local to the block, so lines add the number of points already stored: with
    // 40 points present, event 3 becomes point 43. This holds because the points are appended
    // below in event order.
    const auto firstPoint = int32_t(m_state.points.size());
    const auto &works = m_block.works;
    const auto &arrows = m_block.arrows;
    m_block.lines.clear();
    for (const auto &arrow : arrows) {
        LayoutLine line;
        line.workId = -1;
        line.kind = arrow.kind;
        line.fromPoint = firstPoint + arrow.from;
        line.toPoint = firstPoint + arrow.to;
        line.row = arrow.row;
        line.predId = line.succId = -1;
        if (arrow.kind == WorkArrow) {
            line.workId = works[std::size_t(arrow.work)].id;
        } else {
            // pred and succ are arrow indices by now, so the work is reached through the arrow.
            line.predId = works[std::size_t(arrows[std::size_t(arrow.pred)].work)].id;
            line.succId = works[std::size_t(arrows[std::size_t(arrow.succ)].work)].id;
        }
        m_block.lines.push_back(line);
    }
    for (std::size_t e = 0; e < m_block.events.size(); ++e) {
        const auto &event = m_block.events[e];
        // The stored number is the index within the block, without the firstPoint offset used by
        // the lines.
        m_state.points.push_back(LayoutPoint {event.x, event.row, int32_t(e), 0});
    }
}

} // namespace arroplot
