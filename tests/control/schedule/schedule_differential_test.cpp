#include "base/vberror.h"
#include "literalschedule.h"
#include "memoryworkstore.h"
#include "plangenerator.h"
#include "planstate.h"
#include "schedule/schedulecalc.h"
#include "scriptedprompt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <gtest/gtest.h>
#include <unordered_map>

namespace varo {

namespace {

constexpr uint32_t plans = 500;

struct Outcome
{
    bool result = false;
    int error = 0; // the run-time error raised, 0 for none
    QList<ScriptedPrompt::Shown> shown;
};

// Runs \a calculation under its own prompt.
template<typename Calculation>
Outcome outcomeOf(Calculation calculation)
{
    Outcome outcome;
    ScriptedPrompt prompt;
    try {
        outcome.result = calculation();
    } catch (const VbError &e) {
        outcome.error = e.number();
    }
    outcome.shown = prompt.shown();
    return outcome;
}

bool sameMessages(const QList<ScriptedPrompt::Shown> &a, const QList<ScriptedPrompt::Shown> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.text == y.text && x.icon == y.icon && x.buttons == y.buttons && x.title == y.title;
    });
}

// How often the generated plans met the cases the comparison must cover.
struct Coverage
{
    int overruns = 0;
    int constraintMessages = 0;
    int removedEntries = 0;
    int unchangedWorks = 0; // computed by no pass, or to the same times
    int startedWorks = 0;
    int errors = 0;
};

void count(Coverage &coverage, const GeneratedPlan &before, const GeneratedPlan &after, const Outcome &outcome)
{
    if (outcome.error != 0)
        ++coverage.errors;
    else if (!outcome.result)
        ++coverage.overruns;
    else if (!outcome.shown.isEmpty())
        ++coverage.constraintMessages;
    for (auto a = before.tasks->begin(), b = after.tasks->begin(); a != before.tasks->end(); ++a, ++b) {
        const CTask &was = **a;
        const CTask &is = **b;
        coverage.removedEntries += was.join != is.join || was.join1 != is.join1;
        coverage.unchangedWorks += outcome.result && was.TLF == is.TLF && was.TES == is.TES && was.TEF == is.TEF
                                   && is.TLF != after.project->pjtime;
        coverage.startedWorks += was.percent1 > 0 && was.TES > 0;
    }
}

// Records compare as they are stored, bit for bit.
bool sameStored(const MemoryWorkStore::Record &a, const MemoryWorkStore::Record &b)
{
    const auto bits = [](const MemoryWorkStore::Record &r) {
        return std::array {std::bit_cast<uint32_t>(r.PlanTime), std::bit_cast<uint32_t>(r.TES),
                           std::bit_cast<uint32_t>(r.TEF),      std::bit_cast<uint32_t>(r.TLS),
                           std::bit_cast<uint32_t>(r.TLF),      std::bit_cast<uint32_t>(r.FF),
                           std::bit_cast<uint32_t>(r.FT),       std::bit_cast<uint32_t>(r.waitTime1)};
    };
    return a.Id == b.Id && a.kind == b.kind && a.join == b.join && a.join1 == b.join1 && bits(a) == bits(b);
}

// The records of \a saved whose work's record changed from \a original, or
// whose work's count of children was not yet its childNum.
QList<MemoryWorkStore::Record> changedOf(const QList<MemoryWorkStore::Record> &saved, const GeneratedPlan &original)
{
    std::unordered_map<int32_t, const CTask *> before;
    for (const CTaskPtr &work : *original.tasks)
        before.emplace(work->Id, work.get());
    QList<MemoryWorkStore::Record> changed;
    for (const MemoryWorkStore::Record &record : saved) {
        const CTask &was = *before.at(record.Id);
        if (!sameStored(MemoryWorkStore::recordOf(was), record) || was.childNum != was.childTasks->Count())
            changed.append(record);
    }
    return changed;
}

// The works whose drawing, done after the save, changed what their record
// holds: the passes leave waitTime1 alone.
WorkChanges::Ids redrawnIds(const GeneratedPlan &before, const GeneratedPlan &after)
{
    WorkChanges::Ids ids;
    for (auto a = before.tasks->begin(), b = after.tasks->begin(); a != before.tasks->end(); ++a, ++b) {
        if (std::bit_cast<uint32_t>((*a)->waitTime1) != std::bit_cast<uint32_t>((*b)->waitTime1))
            ids.insert((*b)->Id);
    }
    return ids;
}

TEST(ScheduleDifferential, TheCalculationEqualsTheLiteralQueuesOnGeneratedPlans)
{
    Coverage coverage;
    for (uint32_t seed = 1; seed <= plans; ++seed) {
        const GeneratedPlan fast = GeneratedPlan::generate(seed);
        const GeneratedPlan literal = fast.copy();
        const GeneratedPlan original = fast.copy();
        const bool keyPath = seed % 2 == 0;

        LiteralSchedule reference(*literal.tasks, *literal.project, literal.literalCalendar);
        const Outcome expected = outcomeOf([&] {
            return keyPath ? reference.CalcKeyPath(true) : reference.CalcNetworkTimes(true);
        });
        auto store = std::make_shared<MemoryWorkStore>();
        // Half the plans start with every work marked, as after a read, the
        // others with none: their save must write exactly the works whose
        // records the calculation changed.
        const bool allMarked = seed / 2 % 2 == 0;
        ScheduleModel model {fast.tasks, fast.project, fast.calendar, store};
        if (allMarked)
            model.Changes->markAll();
        ScheduleCalc calc(model);
        const Outcome actual = outcomeOf([&] {
            return keyPath ? calc.CalcKeyPath(true) : calc.CalcNetworkTimes(true);
        });

        ASSERT_EQ(actual.result, expected.result) << "seed " << seed;
        ASSERT_EQ(actual.error, expected.error) << "seed " << seed;
        EXPECT_TRUE(sameMessages(actual.shown, expected.shown)) << "seed " << seed;
        const PlanState now = PlanState::of(*fast.tasks, *fast.project);
        if (expected.result) {
            EXPECT_EQ(firstDifference(now, PlanState::of(*literal.tasks, *literal.project)).toStdString(), "")
                << "seed " << seed;
            EXPECT_TRUE(store->committed() == (allMarked ? reference.saved : changedOf(reference.saved, original)))
                << "seed " << seed;
            EXPECT_EQ(model.Changes->ids(), keyPath ? redrawnIds(original, fast) : WorkChanges::Ids())
                << "seed " << seed;
        } else if (expected.error == 0) {
            // An overrun leaves the works as the literal one does, but saves
            // none of them, where the literal one saved those before the
            // window, so the plan stays marked as changed.
            PlanState literalState = PlanState::of(*literal.tasks, *literal.project);
            literalState.keyChange = original.project->keyChange;
            EXPECT_EQ(firstDifference(now, literalState).toStdString(), "") << "seed " << seed;
            EXPECT_TRUE(store->calls().isEmpty()) << "seed " << seed;
        } else {
            // An error leaves the plan and the store as they were, where the
            // literal one left them half done.
            EXPECT_EQ(firstDifference(now, PlanState::of(*original.tasks, *original.project)).toStdString(), "")
                << "seed " << seed;
            EXPECT_TRUE(store->committed().isEmpty()) << "seed " << seed;
            EXPECT_TRUE(store->calls().isEmpty() || store->calls().last() == u"rollback") << "seed " << seed;
        }
        count(coverage, original, fast, actual);
    }
    EXPECT_GE(coverage.overruns, 20);
    EXPECT_GE(coverage.constraintMessages, 50);
    EXPECT_GE(coverage.removedEntries, 100);
    EXPECT_GE(coverage.unchangedWorks, 100);
    EXPECT_GE(coverage.startedWorks, 100);
    EXPECT_GE(coverage.errors, 1);
}

// The calculation leaves its arrays in the model's scratch for the next one:
// plans of every size, calculated one after the other in one scratch, come
// out as they do in a scratch of their own.
TEST(ScheduleDifferential, AUsedScratchGivesWhatAFreshOneGives)
{
    const auto shared = std::make_shared<CalcScratch>();
    for (uint32_t seed = 1; seed <= plans / 5; ++seed) {
        const GeneratedPlan used = GeneratedPlan::generate(seed);
        const GeneratedPlan fresh = used.copy();
        const bool keyPath = seed % 2 == 0;
        auto calculate = [&](const GeneratedPlan &plan, const std::shared_ptr<CalcScratch> &scratch) {
            ScheduleCalc calc({plan.tasks, plan.project, plan.calendar, std::make_shared<MemoryWorkStore>(), scratch});
            return outcomeOf([&] { return keyPath ? calc.CalcKeyPath(true) : calc.CalcNetworkTimes(true); });
        };
        const Outcome actual = calculate(used, shared);
        const Outcome expected = calculate(fresh, std::make_shared<CalcScratch>());
        ASSERT_EQ(actual.result, expected.result) << "seed " << seed;
        ASSERT_EQ(actual.error, expected.error) << "seed " << seed;
        EXPECT_TRUE(sameMessages(actual.shown, expected.shown)) << "seed " << seed;
        EXPECT_EQ(firstDifference(PlanState::of(*used.tasks, *used.project),
                                  PlanState::of(*fresh.tasks, *fresh.project))
                      .toStdString(),
                  "")
            << "seed " << seed;
    }
}

} // namespace

} // namespace varo
