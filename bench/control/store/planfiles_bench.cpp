// Plan files: saving a whole plan into a plan file (over the file of the
// last save, as a user saves again) and reading it back with the
// calculation that follows, for plans of 1,000 to 100,000 works, and the
// check of a file before a read takes it over by itself.
#include "chosenfile.h"
#include "generatedplan.h"
#include "base/freedmemory.h"
#include "db/database.h"
#include "state/controlstate.h"
#include "schedule/schedulecalc.h"
#include "store/keptplantables.h"
#include "store/planfilecheck.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace varo {

namespace {

//! What the process has used so far: the system's time is mostly taking new memory, paid per page fault.
struct Usage
{
    long faults = 0;
    double userMs = 0;
    double systemMs = 0;

    static Usage now()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
        return {usage.ru_minflt + usage.ru_majflt, ms(usage.ru_utime), ms(usage.ru_stime)};
    }

    Usage &operator+=(const Usage &other)
    {
        faults += other.faults;
        userMs += other.userMs;
        systemMs += other.systemMs;
        return *this;
    }

    Usage operator-(const Usage &other) const
    {
        return {faults - other.faults, userMs - other.userMs, systemMs - other.systemMs};
    }
};

// The silent prompt answers the overwrite question with its first button, Yes.
void savePlan(ControlState &state, const CTasks &plan)
{
    for (const CTaskPtr &work : plan)
        state.Tasks->Add(work);
    SaveToNPL(state);
}

void BM_SaveToNPL(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    QTemporaryDir dir;
    ControlState state({std::make_shared<ChosenFile>(dir.filePath(QStringLiteral("plan.npl")))});
    CreateWorkingDatabase(state);
    savePlan(state, *plan);
    for (auto _ : bench)
        SaveToNPL(state);
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

// Files this control saves hold calculated plans: their read writes again
// only what the load changed. The second argument writes the file without
// calculating it first, so every row changes. The third reads into a
// control holding the plan read before, which the read lets go of, or
// into a new control holding none in a process that gave its free memory
// back, as the control does after each read: that read takes all its
// memory anew, as the first read of a process does.
void BM_ReadNPL(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
    {
        ControlState writer({std::make_shared<ChosenFile>(path)});
        CreateWorkingDatabase(writer);
        for (const CTaskPtr &work : *plan)
            writer.Tasks->Add(work);
        writer.changes().markAll();
        // A calculation may settle what the one before changed.
        for (int calculation = 0; bench.range(1) == 0 && calculation < 3; ++calculation)
            ScheduleCalc(writer.scheduleModel()).CalcKeyPath(true);
        SaveToNPL(writer);
    }
    const bool replacing = bench.range(2) == 1;
    auto state = std::make_unique<ControlState>(ControlServices {std::make_shared<ChosenFile>(path)});
    CreateWorkingDatabase(*state);
    if (replacing)
        ReadNPL(*state);
    Usage used;
    for (auto _ : bench) {
        if (!replacing) {
            bench.PauseTiming();
            state.reset();
            ReleaseFreedMemory();
            state = std::make_unique<ControlState>(ControlServices {std::make_shared<ChosenFile>(path)});
            CreateWorkingDatabase(*state);
            bench.ResumeTiming();
        }
        const Usage before = Usage::now();
        if (!ReadNPL(*state) || state->Tasks->Count() != plan->Count())
            bench.SkipWithError("the plan did not load whole");
        used += Usage::now() - before;
    }
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
    bench.counters["page_faults"] = benchmark::Counter(double(used.faults), benchmark::Counter::kAvgIterations);
    // The split shows how much of a read's time went to the system's work on new memory.
    bench.counters["user_ms"] = benchmark::Counter(used.userMs, benchmark::Counter::kAvgIterations);
    bench.counters["system_ms"] = benchmark::Counter(used.systemMs, benchmark::Counter::kAvgIterations);
}

// The part of a read that checks the whole file, with the works rows it reads, before anything is taken over.
void BM_CheckPlanFile(benchmark::State &bench)
{
    const CTasksPtr plan = generatedPlan(int(bench.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
    {
        ControlState writer({std::make_shared<ChosenFile>(path)});
        CreateWorkingDatabase(writer);
        savePlan(writer, *plan);
    }
    Database file = Database::open(path);
    for (auto _ : bench) {
        PlanFileCheck check;
        const WorkRows rows = WorkRows::read(file, WorkRows::Levels::FromCode, WorkRows::Ids::All, &check,
                                             UnreadWorkColumns::Values::Kept);
        check.worksChecked(file);
        if (!check.faults().isEmpty())
            bench.SkipWithError("the plan has faults");
        benchmark::DoNotOptimize(KeptPlanTables::read(file, rows));
    }
    bench.SetItemsProcessed(bench.iterations() * plan->Count());
}

} // namespace

BENCHMARK(BM_CheckPlanFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToNPL)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNPL)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {0, 1}})
    ->ArgNames({"works", "uncalculated", "replacing"})
    ->Unit(benchmark::kMillisecond);

} // namespace varo
