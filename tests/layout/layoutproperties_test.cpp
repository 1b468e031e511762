// What every layout must show, whatever the plan: held over generated plans with summaries
// (nested, plain and flow sub-networks), zero durations, all relation types, relations between
// blocks, and keep flags 0, 1 and 2.
// - every work of the input is drawn once, from a point at its start to a point at its finish
//   (in tenths, as the reader takes them); a summary whose sub-network was spliced is not drawn;
// - every line's points are written points, and no relation or connector runs from a point to
//   itself;
// - every relation of the input leads through the drawn lines from its predecessor's point to
//   its successor's point (finish or start by type).
// Wide merge groups (many works ending where many others start) are held to these and to the
// converse: no predecessor's finish leads to a start it is not related to.
#include "layoutcheck.h"
#include "layoutengine.h"
#include "layoutresult.h"
#include "plangenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using layouttest::GeneratedPlan;
using layouttest::LayoutResult;

//! The reader's tenths of a day: the text as a single, times ten, truncated.
int readerTenths(const std::string &text)
{
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return int(std::trunc(double(value) * 10.0));
}

struct DrawnWork
{
    int start = 0;
    int finish = 0;
};

class PlanCheck
{
public:
    PlanCheck(const GeneratedPlan &plan, const LayoutResult &result) : m_plan(plan), m_result(result) {}

    //! The first pair (predecessor, successor) whose finish leads to the start, empty when none does.
    std::string noneLeadsTo(const std::vector<std::pair<int, int>> &unrelated)
    {
        for (const auto &[pred, succ] : unrelated) {
            const auto p = m_lineOf.find(pred), s = m_lineOf.find(succ);
            if (p != m_lineOf.end() && s != m_lineOf.end() && reaches(p->second.to, s->second.from))
                return "work " + std::to_string(pred) + " drawn as a predecessor of " + std::to_string(succ);
        }
        return {};
    }

    //! The first property the result breaks, empty when it holds them all.
    std::string firstFault()
    {
        expectedWorks();
        std::string fault = worksDrawnOnce();
        if (fault.empty())
            fault = noLineToItself();
        if (fault.empty())
            fault = relationsReachable();
        return fault;
    }

private:
    void expectedWorks()
    {
        std::set<int> spliced;
        for (const auto &block : m_plan.blocks) {
            if (block.id != 0 && !block.works.empty())
                spliced.insert(block.id);
        }
        for (const auto &block : m_plan.blocks) {
            for (const auto &work : block.works) {
                if (spliced.count(work.id) != 0)
                    continue;
                const int start = readerTenths(work.start);
                m_expected[work.id] = DrawnWork {start, start + readerTenths(work.duration)};
            }
        }
    }

    int x(int point) const { return m_result.points[std::size_t(point - 1)].x; }

    std::string worksDrawnOnce()
    {
        for (const auto &line : m_result.works) {
            const auto it = m_expected.find(line.workId);
            if (it == m_expected.end())
                return "work " + std::to_string(line.workId) + " drawn but not expected";
            if (!m_lineOf.emplace(line.workId, line).second)
                return "work " + std::to_string(line.workId) + " drawn twice";
            if (x(line.from) != it->second.start || x(line.to) != it->second.finish)
                return "work " + std::to_string(line.workId) + " drawn from " + std::to_string(x(line.from)) + " to "
                    + std::to_string(x(line.to)) + " instead of " + std::to_string(it->second.start) + " to "
                    + std::to_string(it->second.finish);
        }
        for (const auto &[id, work] : m_expected) {
            if (m_lineOf.count(id) == 0)
                return "work " + std::to_string(id) + " not drawn";
        }
        return {};
    }

    std::string noLineToItself() const
    {
        for (const auto &line : m_result.relations) {
            if (line.from == line.to)
                return "relation line " + std::to_string(line.predId) + "->" + std::to_string(line.succId) + " from point "
                    + std::to_string(line.from) + " to itself";
        }
        return {};
    }

    bool reaches(int from, int to)
    {
        if (m_next.empty()) {
            m_next.resize(m_result.points.size() + 1);
            for (const auto &line : m_result.works)
                m_next[std::size_t(line.from)].push_back(line.to);
            for (const auto &line : m_result.relations)
                m_next[std::size_t(line.from)].push_back(line.to);
        }
        std::vector<char> seen(m_next.size(), 0);
        std::vector<int> stack {from};
        seen[std::size_t(from)] = 1;
        while (!stack.empty()) {
            const int point = stack.back();
            stack.pop_back();
            if (point == to)
                return true;
            for (int next : m_next[std::size_t(point)]) {
                if (!seen[std::size_t(next)]) {
                    seen[std::size_t(next)] = 1;
                    stack.push_back(next);
                }
            }
        }
        return false;
    }

    std::string relationsReachable()
    {
        // Large plans are sampled: every fourth relation.
        int counted = 0;
        for (const auto &block : m_plan.blocks) {
            for (const auto &work : block.works) {
                for (const auto &relation : work.relations) {
                    const auto pred = m_lineOf.find(work.id), succ = m_lineOf.find(relation.succId);
                    if (pred == m_lineOf.end() || succ == m_lineOf.end() || (m_expected.size() > 300 && ++counted % 4 != 0))
                        continue;
                    const bool fromFinish = relation.type == 1 || relation.type == 3;
                    const bool toStart = relation.type == 1 || relation.type == 2;
                    const int from = fromFinish ? pred->second.to : pred->second.from;
                    const int to = toStart ? succ->second.from : succ->second.to;
                    if (!reaches(from, to))
                        return "relation " + std::to_string(work.id) + "->" + std::to_string(relation.succId) + " type "
                            + std::to_string(relation.type) + " not reachable from point " + std::to_string(from)
                            + " to point " + std::to_string(to);
                }
            }
        }
        return {};
    }

    const GeneratedPlan &m_plan;
    const LayoutResult &m_result;
    std::map<int, DrawnWork> m_expected;
    std::map<int, LayoutResult::WorkLine> m_lineOf;
    std::vector<std::vector<int>> m_next;
};

TEST(LayoutProperties, GeneratedPlansKeepEveryWorkAndRelation)
{
    // Mostly small plans, where a fault shows in a readable input; every fiftieth up to 2,000 works.
    const int plans = 3000;
    std::string firstInput;
    std::vector<std::string> faults;
    for (int seed = 1; seed <= plans; ++seed) {
        layouttest::PlanGenerator generator {uint32_t(seed)};
        const int size = seed % 50 == 0 ? 100 + seed * 2000 / plans : 3 + seed % 25;
        const GeneratedPlan plan = generator.generate(size);
        const std::string input = plan.inputText();
        arroplot::LayoutEngine engine;
        ASSERT_TRUE(engine.run(input)) << input;
        const std::string text = engine.resultText();
        std::string fault;
        if (!layouttest::isWellFormedResult(text, &fault))
            fault = "malformed result: " + fault;
        else
            fault = PlanCheck(plan, LayoutResult::parse(text)).firstFault();
        if (fault.empty())
            continue;
        faults.push_back("plan " + std::to_string(seed) + " (" + std::to_string(size) + " works): " + fault);
        if (firstInput.empty())
            firstInput = input + "\nresult:\n" + text;
    }
    std::string listed;
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i)
        listed += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " plans break a property:\n" << listed << "input of the first:\n"
                                << firstInput;
}

//! A merge group of \a random size: works ending on day 5, each followed without a gap by some
//! (or all) of the works starting then; in some groups a few relations are written twice, in
//! some a few successors start later.
//! Some groups hold as many relations as lists of at most 20 events a side could pair.
GeneratedPlan mergeGroupPlan(std::mt19937 &random, std::vector<std::pair<int, int>> &unrelated)
{
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int predecessors = pick(15, 40), successors = pick(15, 40);
    const bool twins = pick(0, 3) == 0, someLater = pick(0, 3) == 0;
    std::vector<char> related(std::size_t(predecessors * successors), 1);
    if (pick(0, 2) == 0) {
        const auto kept = std::size_t(std::min(predecessors, 20) * std::min(successors, 20));
        std::fill(related.begin() + std::ptrdiff_t(kept), related.end(), 0);
    } else {
        const int density = std::array {100, 97, 80, 50, 10}[std::size_t(pick(0, 4))];
        for (auto &pair : related)
            pair = pick(1, 100) <= density ? 1 : 0;
    }
    std::shuffle(related.begin(), related.end(), random);
    layouttest::GeneratedBlock block;
    for (int p = 1; p <= predecessors; ++p) {
        const int length = pick(1, 5);
        layouttest::GeneratedWork work {p, std::to_string(5 - length) + ".0", std::to_string(length) + ".0", {}};
        for (int s = 1; s <= successors; ++s) {
            if (!related[std::size_t((p - 1) * successors + s - 1)]) {
                unrelated.emplace_back(p, predecessors + s);
                continue;
            }
            work.relations.push_back({1, predecessors + s, "0.0"});
            if (twins && pick(1, 100) <= 3)
                work.relations.push_back({1, predecessors + s, "0.0"});
        }
        block.works.push_back(work);
    }
    for (int s = 1; s <= successors; ++s)
        block.works.push_back({predecessors + s, someLater && pick(1, 100) <= 10 ? "6.0" : "5.0", "1.0", {}});
    GeneratedPlan plan;
    plan.blocks.push_back(block);
    return plan;
}

TEST(LayoutProperties, WideMergeGroupsKeepEveryRelationAndAddNone)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::pair<int, int>> unrelated;
        const GeneratedPlan plan = mergeGroupPlan(random, unrelated);
        const std::string input = plan.inputText();
        arroplot::LayoutEngine engine;
        ASSERT_TRUE(engine.run(input)) << input;
        const std::string text = engine.resultText();
        std::string fault;
        ASSERT_TRUE(layouttest::isWellFormedResult(text, &fault)) << fault << "\n" << input;
        const LayoutResult result = LayoutResult::parse(text);
        PlanCheck check(plan, result);
        fault = check.firstFault();
        if (fault.empty())
            fault = check.noneLeadsTo(unrelated);
        ASSERT_TRUE(fault.empty()) << "round " << round << ": " << fault << "\ninput:\n" << input << "\nresult:\n" << text;
    }
}

} // namespace
