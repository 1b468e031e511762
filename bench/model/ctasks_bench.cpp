// The loop check behind every new relation, and work lookup by id, on
// generated plans of 1,000 to 100,000 works: a tenth of them summaries of
// nine sub-works, about two relations per work, all pointing forward.
#include "base/prompt.h"
#include "model/ctasks.h"

#include <benchmark/benchmark.h>
#include <map>
#include <random>
#include <vector>

namespace varo {

namespace {

// The refused relation's message goes nowhere.
class QuietPrompt : public Prompt
{
public:
    Answer ask(const QString &, Icon, Buttons, const QString &) override { return AnswerOk; }
};

struct GeneratedPlan
{
    CTasks all;
    int32_t works = 0;
    //! A top-level work without relations, added last.
    int32_t loose = 0;
};

// Builds the plan the way the store loads one: each work is created with its
// relation lists already written, in id order.
std::unique_ptr<GeneratedPlan> generate(int32_t works)
{
    std::vector<QString> predecessors(works + 1);
    std::vector<QString> successors(works + 1);
    auto link = [&](int32_t from, int32_t to) {
        successors[from] += QString::number(to) + u';';
        predecessors[to] += QString::number(from) + u';';
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> reach(2, 60);
    for (int32_t id = 1; id < works; ++id) {
        link(id, id + 1);
        if (const int32_t far = id + reach(random); far <= works)
            link(id, far);
    }

    auto plan = std::make_unique<GeneratedPlan>();
    plan->works = works;
    CTaskPtr summary;
    for (int32_t id = 1; id <= works; ++id) {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->join = predecessors[id];
        task->join1 = successors[id];
        task->BLevel = 1;
        if (id % 10 == 1) {
            summary = task;
            task->kind = 摘要工作;
        } else {
            task->BLevel = 2;
            task->setParent(summary);
            summary->childTasks->Add(task);
        }
        plan->all.Add(task);
    }
    auto loose = std::make_shared<CTask>();
    loose->Id = plan->loose = works + 1;
    loose->BLevel = 1;
    plan->all.Add(loose);
    plan->all.RegenWBS(QString());
    return plan;
}

GeneratedPlan &planOf(int32_t works)
{
    static std::map<int32_t, std::unique_ptr<GeneratedPlan>> plans;
    auto &plan = plans[works];
    if (!plan)
        plan = generate(works);
    return *plan;
}

// From a work without relations to the first sub-work: the check walks all of the plan after it.
void AddLinkAccepted(benchmark::State &state)
{
    GeneratedPlan &plan = planOf(int32_t(state.range(0)));
    const QString from = QString::number(plan.loose);
    const QString to = QStringLiteral("2");
    for (auto _ : state) {
        QString type = QStringLiteral("FS");
        plan.all.addLink(from, to, type, 0);
    }
}

// From the last work back to the first sub-work: the loop shows only at the end of the walk.
void AddLinkRefused(benchmark::State &state)
{
    QuietPrompt quiet;
    Prompt *previous = Prompt::install(&quiet);
    GeneratedPlan &plan = planOf(int32_t(state.range(0)));
    const QString from = QString::number(plan.works);
    const QString to = QStringLiteral("2");
    for (auto _ : state) {
        QString type = QStringLiteral("FS");
        plan.all.addLink(from, to, type, 0);
    }
    Prompt::install(previous);
}

// A work looked up by the decimal text of its id, as every relation reader does.
void ItemByKey(benchmark::State &state)
{
    GeneratedPlan &plan = planOf(int32_t(state.range(0)));
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> anyWork(1, plan.works);
    QStringList keys;
    for (int i = 0; i < 1024; ++i)
        keys.append(QString::number(anyWork(random)));
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plan.all.Item(keys[next]));
        next = (next + 1) & 1023;
    }
}

} // namespace

BENCHMARK(AddLinkAccepted)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddLinkRefused)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemByKey)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace varo
