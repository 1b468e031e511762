/*
 * Builds random plans and writes them as input text for the layout. generate makes the main block,
 * hangs sub-networks on works already made, and relates works across blocks last. Within a block
 * ids come first, then times, then relations, as each step reads what the one before left; m_times
 * hands a work's span to its sub-network. All draws come from one seeded engine, so adding or
 * reordering one changes the plans a seed gives.
 */
#include "plangenerator.h"

#include <algorithm>
#include <map>

namespace layouttest {

namespace {

// Writes types, then successors, then lags, not one triple per relation: type 1 to work 5 with lag
// 0.0 and type 2 to work 7 with lag 1.5 give " 1 2 5 7 0.0 1.5".
void appendList(std::string &text, const std::vector<GeneratedRelation> &relations)
{
    for (const auto &r : relations)
        text += ' ' + std::to_string(r.type);
    for (const auto &r : relations)
        text += ' ' + std::to_string(r.succId);
    for (const auto &r : relations)
        text += ' ' + r.lag;
}

} // namespace

std::string GeneratedPlan::inputText() const
{
    std::string text;
    for (const auto &block : blocks) {
        text += std::to_string(block.id) + ' ' + std::to_string(block.mode) + ' ' + std::to_string(block.keep) + "\r\n";
        if (block.mode == 1) {
            // Keys come first, row counts after: arrangement 0 with trades (100, 2) and (107, 1)
            // gives "0 2 100 107 2 1".
            text += std::to_string(block.arrangement) + ' ' + std::to_string(block.trades.size());
            for (const auto &trade : block.trades)
                text += ' ' + std::to_string(trade.first);
            for (const auto &trade : block.trades)
                text += ' ' + std::to_string(trade.second);
            text += "\r\n0\r\n";
        }
        for (const auto &work : block.works) {
            text += std::to_string(work.id) + ' ' + work.start + ' ' + work.duration + ' ';
            text += std::to_string(work.relations.size());
            appendList(text, work.relations);
            if (block.mode == 1) {
                text += " 0 " + std::to_string(work.tradeKey) + ' ' + std::to_string(work.floorIndex) + ' '
                    + std::to_string(work.floorSubIndex) + ' ' + std::to_string(work.tradeSubIndex);
            }
            text += "\r\n";
        }
        text += "-1 -1 -1 -1\r\n";
    }
    return text + "-1\r\n";
}

// Both bounds are inclusive and low must not exceed high, so callers clamp ranges that could turn
// empty.
int PlanGenerator::pick(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool PlanGenerator::chance(int percent)
{
    return pick(1, 100) <= percent;
}

// 27 gives "2.7". A negative value would break the text (-5 gives "0.-5"); timeWorks keeps starts
// and durations at 0 or more.
std::string PlanGenerator::days(int tenths) const
{
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

GeneratedPlan PlanGenerator::generate(int workCount)
{
    workCount = std::max(3, workCount);
    GeneratedPlan plan;
    // With 20 works and a draw of 60, the main block gets 12 and 8 are left for sub-networks; the
    // minimum of 3 can leave none.
    const int mainCount = chance(40) ? workCount : std::max(3, workCount * pick(50, 95) / 100);
    plan.blocks.push_back(makeBlock(0, mainCount, 0, 10 * mainCount + 50));
    plan.blocks.front().keep = pick(0, 2);
    // Summaries are taken from the works made so far, so a sub-network may hold summaries too;
    // each block follows the block of its summary.
    std::vector<std::pair<int, std::pair<int, int>>> candidates; // id, (start, finish) in tenths
    for (const auto &work : plan.blocks.front().works)
        candidates.push_back({work.id, m_times[work.id]});
    int left = workCount - mainCount;
    while (left > 0 && !candidates.empty()) {
        const auto at = std::size_t(pick(0, int(candidates.size()) - 1));
        const auto [summary, span] = candidates[at];
        // Taking the summary out gives it at most one sub-network. The list can't run dry, since
        // each new block adds at least one work, so the plan ends with exactly workCount works.
        candidates.erase(candidates.begin() + std::ptrdiff_t(at));
        const int count = std::min(left, pick(1, std::max(1, std::min(60, workCount / 4))));
        left -= count;
        GeneratedBlock block = makeBlock(summary, count, span.first, std::max(0, span.second - span.first));
        if (chance(35))
            makeFlow(block);
        for (const auto &work : block.works)
            candidates.push_back({work.id, m_times[work.id]});
        plan.blocks.push_back(std::move(block));
    }
    relateAcrossBlocks(plan);
    return plan;
}

GeneratedBlock PlanGenerator::makeBlock(int id, int count, int origin, int span)
{
    GeneratedBlock block;
    block.id = id;
    std::vector<int> starts, finishes;
    for (int i = 0; i < count; ++i) {
        GeneratedWork work;
        work.id = m_nextId++;
        block.works.push_back(work);
    }
    timeWorks(block, origin, span, starts, finishes);
    relateWorks(block, starts, finishes);
    return block;
}

void PlanGenerator::timeWorks(GeneratedBlock &block, int origin, int span, std::vector<int> &starts,
                              std::vector<int> &finishes)
{
    // Most works follow an earlier work of the block, half of them without a gap.
    m_after.assign(block.works.size(), -1);
    for (std::size_t i = 0; i < block.works.size(); ++i) {
        int start = origin + pick(0, std::max(0, span / 3));
        if (i > 0 && chance(75)) {
            // Only earlier indexes are drawn, so finishes[before] is already filled and the links
            // in m_after form no cycle.
            const auto before = std::size_t(pick(0, int(i) - 1));
            m_after[i] = int(before);
            start = finishes[before] + (chance(50) ? 0 : pick(1, 30));
        }
        int duration = chance(12) ? 0 : (chance(30) ? 5 * pick(1, 10) : pick(1, 60));
        // A summary spans its sub-network: its children often start at its start or end at its end.
        if (block.id != 0 && chance(30))
            start = origin;
        // The test on start keeps the duration from going negative. With origin 50, span 100 and
        // start 70 the work lasts 80 and ends at 150, with its summary.
        if (block.id != 0 && start <= origin + span && chance(30))
            duration = origin + span - start;
        starts.push_back(start);
        finishes.push_back(start + duration);
        block.works[i].start = days(start);
        block.works[i].duration = days(duration);
        m_times[block.works[i].id] = {start, start + duration};
    }
}

void PlanGenerator::relateWorks(GeneratedBlock &block, const std::vector<int> &starts, const std::vector<int> &finishes)
{
    static const char *const lags[] = {"0.0", "0.0", "1.5", "2.0", "-1.0"};
    auto &works = block.works;
    const int n = int(works.size());
    // Turns each link left by timeWorks into a finish-to-start relation with no lag, held by the
    // predecessor; m_after must still belong to this block.
    for (int i = 0; i < n; ++i) {
        if (m_after[std::size_t(i)] >= 0)
            works[std::size_t(m_after[std::size_t(i)])].relations.push_back({1, works[std::size_t(i)].id, "0.0"});
    }
    for (int i = 0; i < n && n > 1; ++i) {
        const int extra = pick(0, 2) - (chance(50) ? 1 : 0);
        for (int k = 0; k < extra; ++k) {
            // Mostly forward in time; now and then backwards, which no rule expects.
            int pred = i, succ = pick(0, n - 1);
            if (succ == pred)
                continue;
            // A successor that starts before its predecessor finishes mostly trades places with
            // it: finish 50 against start 30 is swapped in 80 of 100 cases.
            if (starts[std::size_t(succ)] < finishes[std::size_t(pred)] && chance(80))
                std::swap(pred, succ);
            const int type = chance(55) ? 1 : pick(2, 4);
            works[std::size_t(pred)].relations.push_back({type, works[std::size_t(succ)].id, lags[pick(0, 4)]});
        }
    }
}

// Needs at least one work, as works.front() is used below. Each work's row is drawn within its
// trade's row count, so a trade with 2 rows gives 1 or 2.
void PlanGenerator::makeFlow(GeneratedBlock &block)
{
    block.mode = 1;
    block.arrangement = pick(0, 1);
    const int tradeCount = pick(1, 3);
    for (int t = 0; t < tradeCount; ++t)
        block.trades.push_back({100 + 7 * t, pick(1, 3)});
    const int floors = pick(1, 4), subs = pick(1, 2);
    for (auto &work : block.works) {
        const auto &trade = block.trades[std::size_t(pick(0, tradeCount - 1))];
        work.tradeKey = trade.first;
        work.tradeSubIndex = pick(1, trade.second);
        work.floorIndex = pick(1, floors);
        work.floorSubIndex = pick(1, subs);
    }
    // By floor, the first trade's works set how many floor lanes there are.
    auto &first = block.works.front();
    first.tradeKey = block.trades.front().first;
    first.tradeSubIndex = 1;
    first.floorIndex = floors;
    first.floorSubIndex = subs;
}

void PlanGenerator::relateAcrossBlocks(GeneratedPlan &plan)
{
    if (plan.blocks.size() < 2)
        return;
    std::vector<int> ids;
    for (const auto &block : plan.blocks) {
        for (const auto &work : block.works)
            ids.push_back(work.id);
    }
    for (auto &block : plan.blocks) {
        for (auto &work : block.works) {
            // The successor is drawn from the whole plan, so it may lie in the same block; about
            // one work in twenty gets such a relation.
            const int succ = ids[std::size_t(pick(0, int(ids.size()) - 1))];
            if (succ != work.id && chance(5))
                work.relations.push_back({pick(1, 4), succ, "0.0"});
        }
    }
}

} // namespace layouttest
