// Plan files: saving a whole plan into a plan file (over the file of the
// last save, as a user saves again) and reading it back with the
// calculation that follows, for plans of 1,000 to 100,000 works. A plan is
// saved once as the working table holds none of its works, and once with
// them written there, as they are once a plan was read or calculated.
#include "chosenfile.h"
#include "generatedplan.h"
#include "store/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

// The silent prompt answers the overwrite question with its first button, Yes.
void savePlan(ControlState &state, const QString &path, const CTasks &plan)
{
    for (const CTaskPtr &work : plan)
        state.Tasks->Add(work);
    state.comdlg = std::make_shared<ChosenFile>(path);
    SaveToNPL(state);
}

//! Saves a plan again and again; with \a written, the working table holds its works.
void saveAgain(benchmark::State &bench, bool written)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    QTemporaryDir dir;
    ControlState state;
    CreateWorkingDatabase(state);
    savePlan(state, dir.filePath(QStringLiteral("plan.npl")), *plan);
    if (written)
        SaveTaskRecords(state.worksCursor(), *state.Tasks);
    for (auto _ : bench)
        SaveToNPL(state);
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

void BM_SaveToNPL(benchmark::State &bench)
{
    saveAgain(bench, false);
}

void BM_SaveCalculatedPlan(benchmark::State &bench)
{
    saveAgain(bench, true);
}

void BM_ReadNPL(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
    {
        ControlState writer;
        CreateWorkingDatabase(writer);
        savePlan(writer, path, *plan);
    }
    ControlState state;
    CreateWorkingDatabase(state);
    state.comdlg = std::make_shared<ChosenFile>(path);
    for (auto _ : bench) {
        if (!ReadNPL(state) || state.Tasks->Count() != plan->Count())
            bench.SkipWithError("the plan did not load whole");
    }
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

} // namespace

BENCHMARK(BM_SaveToNPL)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCalculatedPlan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNPL)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace varo
