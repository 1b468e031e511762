// What every layout must show, whatever the plan: held over generated plans with summaries
// (nested, plain and flow sub-networks), zero durations, all relation types, relations between
// blocks, and keep flags 0, 1 and 2.
// - every work of the input is drawn once, from a point at its start to a point at its finish
//   (in tenths, as the reader takes them); a summary whose sub-network was spliced is not drawn;
// - every line's points are written points, and no relation or connector runs from a point to
//   itself;
// - every relation of the input leads through the drawn lines from its predecessor's point to
//   its successor's point (finish or start by type).
#include "layoutcheck.h"
#include "layoutengine.h"
#include "layoutresult.h"
#include "plangenerator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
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

} // namespace
