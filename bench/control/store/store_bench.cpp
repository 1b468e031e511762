// The works table of the working database: writing every work of a
// calculated plan in one save (into an empty table, and over the rows of the
// last save), loading the table back as a tree, and recalculating with saving
// after one work's duration changed, as an edit does. Plans of 1,000 to
// 100,000 works (generatedplan.h).
#include "generatedplan.h"
#include "model/ctasks.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"
#include "store/workstablesink.h"

#include <benchmark/benchmark.h>

namespace varo {

namespace {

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

// The duration of a work in the middle goes up and down by a day in turn.
void BM_RecalculateAfterOneDurationChange(benchmark::State &bench)
{
    ControlState state;
    CreateWorkingDatabase(state);
    state.Tasks->TakeWorks(*chainedPlan(int(bench.range(0))));
    state.changes().markAll();
    ScheduleCalc calculation(state.scheduleModel());
    if (!calculation.CalcKeyPath(true) || !calculation.CalcKeyPath(true))
        bench.SkipWithError("the plan did not calculate");
    const CTaskPtr edited = state.Tasks->Item(state.Tasks->Count() / 2);
    float step = 1;
    for (auto _ : bench) {
        edited->PlanTime += step;
        step = -step;
        state.changes().mark(edited->Id);
        if (!calculation.CalcKeyPath(true))
            bench.SkipWithError("the plan did not calculate");
    }
}

} // namespace

BENCHMARK(BM_SaveIntoEmptyTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOverLastSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAfterOneDurationChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace varo
