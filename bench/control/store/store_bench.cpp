// The works table of the working database: writing every work of a
// calculated plan in one save (into an empty table, and over the rows of the
// last save), and loading the table back as a tree. Plans of 1,000 to
// 100,000 works in blocks of a summary over nine sub-summaries of ten works.
#include "model/ctasks.h"
#include "store/controlstate.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "store/workstablesink.h"

#include <benchmark/benchmark.h>

namespace varo {

namespace {

CTaskPtr addWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent)
{
    auto work = std::make_shared<CTask>();
    work->Id = id;
    work->WBS = wbs;
    work->BLevel = int16_t((wbs.size() - 3) / 4 + 1);
    work->Name = QStringLiteral("工作 %1").arg(id);
    work->PlanTime = float(id % 7 + 1);
    work->TES = float(id % 300);
    work->TEF = work->TES + work->PlanTime;
    work->TLS = work->TES + 2;
    work->TLF = work->TEF + 2;
    work->FF = 1;
    work->FT = 2;
    work->join = QStringLiteral("%1;").arg(id - 10);
    work->join1 = QStringLiteral("%1SS2;").arg(id + 10);
    work->remark = QStringLiteral("备注");
    plan.Add(work);
    if (parent) {
        parent->childTasks->Add(work);
        work->setParent(parent);
    }
    return work;
}

CTasksPtr generatedPlan(int works)
{
    auto plan = std::make_shared<CTasks>();
    int32_t id = 0;
    auto code = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    for (int block = 1; id < works; ++block) {
        const CTaskPtr top = addWork(*plan, id += 10, code(block), nullptr);
        for (int group = 1; group <= 9 && id < works; ++group) {
            const CTaskPtr summary = addWork(*plan, id += 10, top->WBS + u'.' + code(group), top);
            for (int leaf = 1; leaf <= 10 && id < works; ++leaf)
                addWork(*plan, id += 10, summary->WBS + u'.' + code(leaf), summary);
        }
    }
    return plan;
}

void saveAll(ControlState &state, const CTasks &plan)
{
    WorksTableSink sink(state);
    sink.begin();
    for (const CTaskPtr &work : plan)
        sink.SaveTaskRecord(*work);
    sink.commit();
}

void BM_SaveIntoEmptyTable(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        ControlState state;
        CreateWorkingDatabase(state);
        bench.ResumeTiming();
        saveAll(state, *plan);
    }
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

void BM_SaveOverLastSave(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    ControlState state;
    CreateWorkingDatabase(state);
    saveAll(state, *plan);
    for (auto _ : bench)
        saveAll(state, *plan);
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

void BM_LoadTree(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    ControlState state;
    CreateWorkingDatabase(state);
    saveAll(state, *plan);
    for (auto _ : bench) {
        bench.PauseTiming();
        state.Tasks = std::make_shared<CTasks>();
        bench.ResumeTiming();
        CTasksPtr list;
        if (!LoadTaskTree(state, list) || list->Count() != plan->Count())
            bench.SkipWithError("the tree did not load whole");
    }
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

} // namespace

BENCHMARK(BM_SaveIntoEmptyTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOverLastSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace varo
