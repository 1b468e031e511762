/*
 * Decides which events are drawn as one point and numbers the points that remain. Events are first
 * classed by the arrows touching them, then joined in m_sets along hidden links and zero-length
 * relations; resolveMerges and numberPoints finally write the outcome to the events. Until then
 * isMerged answers from m_dropped and m_sets. The order matters: mergeJunctions needs every
 * event's class, and it turns relations into hidden links that rowsOfSharedNodes then looks for.
 */
#include "pointmerger.h"

#include "exchangeorder.h"
#include "virtualworks.h"

namespace arroplot {

void PointMerger::indexEventArrows()
{
    const auto &arrows = m_block.arrows;
    m_touching.assign(m_block.events.size(), {});
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        m_touching[arrows[i].from].push_back(int32_t(i));
        if (arrows[i].to != arrows[i].from)
            m_touching[arrows[i].to].push_back(int32_t(i));
    }
}

bool PointMerger::isMerged(int32_t event)
{
    return m_dropped[event] || !m_sets.isRoot(event);
}

void PointMerger::mergeCoincidentEvents()
{
    auto &events = m_block.events;
    indexEventArrows();
    m_sets.reset(events.size());
    m_dropped.assign(events.size(), 0);
    for (std::size_t e = 0; e < events.size(); ++e) {
        events[e].merged = 0;
        events[e].mergedInto = -1;
        classifyEvent(int32_t(e));
        m_dropped[e] = char(events[e].merged);
    }
    mergeHiddenLinks();
    mergeJunctions();
    rowsOfSharedNodes();
    resolveMerges();
    if (m_block.keepVirtual == 1)
        VirtualWorks(m_block).removeVirtualStartArrows();
    numberPoints();
}

// Class 1, 3 or 5 marks an event with one work arrow and a single relation, of zero length:
// finish-to-start, start-to-start or finish-to-finish. arrowA is then the work and arrowB the
// relation along which the event may join another. A second relation leaves it in class 0. An
// event with two works and only finish-to-start relations is class 0 as well, but gets the works
// in arrowA and arrowB for rowsOfSharedNodes.
void PointMerger::classifyEvent(int32_t event)
{
    const auto &arrows = m_block.arrows;
    auto &e = m_block.events[event];
    int32_t count[6] = {0, 0, 0, 0, 0, 0};
    int32_t firstWork = -1, secondWork = -1;
    int32_t lastOfKind[6] = {-1, -1, -1, -1, -1, -1};
    for (int32_t i : m_touching[event]) {
        const int32_t kind = arrows[i].kind;
        if (kind < WorkArrow || kind > HiddenLink)
            continue;
        ++count[kind];
        lastOfKind[kind] = i;
        if (kind == WorkArrow) {
            if (firstWork < 0)
                firstWork = i;
            else if (secondWork < 0)
                secondWork = i;
        }
    }
    e.nodeClass = 0;
    e.arrowA = e.arrowB = -1;
    const int32_t works = count[WorkArrow], fs = count[FinishStart], ss = count[StartStart];
    const int32_t ff = count[FinishFinish], sf = count[StartFinish], hidden = count[HiddenLink];
    if (m_touching[event].empty()) {
        e.merged = 1;
        return;
    }
    if (works == 2) {
        if (fs > 0 && ss == 0 && ff == 0 && sf == 0 && hidden == 0) {
            e.arrowA = firstWork;
            e.arrowB = secondWork;
        }
        return;
    }
    if (works != 1 || hidden != 0)
        return;
    const auto zero = [&arrows](int32_t i) { return arrows[i].length == 0; };
    int32_t relation = -1;
    if (fs > 0) {
        if (fs == 1 && ss == 0 && ff == 0 && sf == 0 && zero(lastOfKind[FinishStart])) {
            e.nodeClass = 1;
            relation = lastOfKind[FinishStart];
        }
    } else if (sf > 0) {
        return;
    } else if (ss > 0) {
        if (ss == 1 && ff == 0 && zero(lastOfKind[StartStart])) {
            e.nodeClass = 3;
            relation = lastOfKind[StartStart];
        }
    } else if (ff == 1 && zero(lastOfKind[FinishFinish])) {
        e.nodeClass = 5;
        relation = lastOfKind[FinishFinish];
    }
    if (relation >= 0) {
        e.arrowA = firstWork;
        e.arrowB = relation;
    }
}

void PointMerger::mergeHiddenLinks()
{
    for (const auto &arrow : m_block.arrows) {
        if (arrow.kind != HiddenLink)
            continue;
        const int32_t a = arrow.from, b = arrow.to;
        if (m_dropped[a] || m_dropped[b] || m_sets.find(a) == m_sets.find(b))
            continue;
        // The from side normally joins the to side. With links 1 to 2 and 1 to 3, event 1 joins 2
        // first; at the second link 1 is merged and 3 is not, so 3 joins root 2 instead of taking
        // over its set.
        const bool aMerged = isMerged(a), bMerged = isMerged(b);
        if (aMerged && !bMerged)
            m_sets.attach(b, m_sets.find(a));
        else
            m_sets.attach(m_sets.find(a), m_sets.find(b));
    }
}

// When both ends of a finish-to-start relation are class 1, only the start may move: the other end
// returns false and can serve as its target. When both ends are class 3, or both class 5, the
// lower event is tried first; once it has joined, its partner finds the target merged and stays.
bool PointMerger::junctionTarget(int32_t event, int32_t &target)
{
    const auto &events = m_block.events;
    const auto &relation = m_block.arrows[events[event].arrowB];
    if (events[event].nodeClass == 1 && relation.to == event) {
        // The other end merges instead when it is a junction of its own.
        if (events[relation.from].nodeClass == 1)
            return false;
        target = m_sets.find(relation.from);
        return true;
    }
    target = relation.to == event ? relation.from : relation.to;
    return !isMerged(target);
}

void PointMerger::mergeJunctions()
{
    auto &events = m_block.events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const auto event = int32_t(e);
        const int32_t nodeClass = events[e].nodeClass;
        if (isMerged(event) || (nodeClass != 1 && nodeClass != 3 && nodeClass != 5))
            continue;
        int32_t target = -1;
        if (!junctionTarget(event, target) || m_dropped[target] || m_sets.find(target) == event)
            continue;
        m_sets.attach(event, m_sets.find(target));
        m_block.arrows[events[e].arrowB].kind = HiddenLink;
    }
}

void PointMerger::rowsOfSharedNodes()
{
    auto &events = m_block.events;
    const auto &arrows = m_block.arrows;
    for (std::size_t k = 0; k < events.size(); ++k) {
        const auto node = int32_t(k);
        const auto &e = events[k];
        if (e.nodeClass != 0 || e.arrowA < 0 || e.arrowB < 0 || arrows[e.arrowA].row == arrows[e.arrowB].row)
            continue;
        // y is the work leaving the node, x the other one. The node takes the row in which a line
        // runs straight on through it, the first match deciding: with y in row 3 and a hidden link
        // from an event whose work is also in row 3, the node goes to row 3.
        const int32_t y = arrows[e.arrowB].from == node ? e.arrowB : e.arrowA;
        const int32_t x = y == e.arrowB ? e.arrowA : e.arrowB;
        for (int32_t i : m_touching[k]) {
            const auto &arrow = arrows[i];
            int32_t candidate = -1, fitsRow = 0;
            if (arrow.kind == HiddenLink && arrow.to == node && arrow.from != node && m_sets.find(arrow.from) == node) {
                candidate = events[arrow.from].arrowA;
                fitsRow = arrows[y].row;
            } else if (arrow.kind == HiddenLink && arrow.from == node && arrow.to != node && m_sets.find(arrow.to) == node) {
                candidate = events[arrow.to].arrowA;
                fitsRow = arrows[x].row;
            } else if (arrow.kind == FinishStart && arrow.to == node && arrow.succ == y) {
                candidate = arrow.pred;
                fitsRow = arrows[y].row;
            }
            if (candidate >= 0 && arrows[candidate].row == fitsRow) {
                events[k].row = fitsRow;
                break;
            }
        }
    }
}

void PointMerger::resolveMerges()
{
    auto &events = m_block.events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const int32_t root = m_sets.find(int32_t(e));
        events[e].merged = (m_dropped[e] || root != int32_t(e)) ? 1 : 0;
        // A dropped event has no arrows and no node standing for it, so it is merged with
        // mergedInto -1.
        events[e].mergedInto = m_dropped[e] ? -1 : (root != int32_t(e) ? root : -1);
    }
}

void PointMerger::numberPoints()
{
    auto &events = m_block.events;
    std::vector<int64_t> keys;
    keys.reserve(events.size());
    for (const auto &e : events)
        keys.push_back(ExchangeOrder::pairKey(e.x, e.row));
    int32_t next = 0;
    // Merged events get -1 and use up no number, so point numbers run without gaps.
    for (int32_t e : ExchangeOrder::nonStrict(keys))
        events[e].pointNo = events[e].merged ? -1 : next++;
}

} // namespace arroplot
