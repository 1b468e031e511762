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
    Answer ask(const QString &, Icon, Buttons, const QString &, DefaultButton) override { return AnswerOk; }
};

struct GeneratedPlan
{
    CTasks all;
    int32_t works = 0;
    //! A top-level work without relations, added last.
    int32_t loose = 0;
};

struct Relation
{
    int32_t from;
    int32_t to;
};

// Each work runs on to the next and mostly to one a little further on, in
// the order of the predecessors' ids.
std::vector<Relation> relationsOf(int32_t works)
{
    std::vector<Relation> relations;
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> reach(2, 60);
    for (int32_t id = 1; id < works; ++id) {
        relations.push_back({id, id + 1});
        if (const int32_t far = id + reach(random); far <= works)
            relations.push_back({id, far});
    }
    return relations;
}

// The works of the plan; with \a withRelations each is created with its
// relation lists already written, the way the store loads a plan.
std::unique_ptr<GeneratedPlan> generate(int32_t works, bool withRelations = true)
{
    std::vector<QString> predecessors(works + 1);
    std::vector<QString> successors(works + 1);
    if (withRelations) {
        for (const Relation &r : relationsOf(works)) {
            successors[r.from] += QString::number(r.to) + u';';
            predecessors[r.to] += QString::number(r.from) + u';';
        }
    }

    auto plan = std::make_unique<GeneratedPlan>();
    plan->works = works;
    CTaskPtr summary;
    for (int32_t id = 1; id <= works; ++id) {
        auto task = CTask::create();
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
    auto loose = CTask::create();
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

// The plan built as an editor builds it: every relation through addLink and
// its loop check, predecessors in id order.
void BuildByAddLink(benchmark::State &state)
{
    const auto works = int32_t(state.range(0));
    const std::vector<Relation> relations = relationsOf(works);
    std::vector<std::pair<QString, QString>> keys;
    for (const Relation &r : relations)
        keys.emplace_back(QString::number(r.from), QString::number(r.to));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GeneratedPlan> plan = generate(works, false);
        state.ResumeTiming();
        for (const auto &[from, to] : keys) {
            QString type = QStringLiteral("FS");
            plan->all.addLink(from, to, type, 0);
        }
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
    state.counters["relations"] = double(relations.size());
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
BENCHMARK(BuildByAddLink)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemByKey)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace varo
