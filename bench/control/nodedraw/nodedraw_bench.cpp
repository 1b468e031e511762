// The single-code network's automatic layout must stay well under 2 s for a
// plan of 100,000 works: a generated plan in chains under summaries, and
// one chain of 100,000 works (the deepest walk the placement takes).
#include "device/printset.h"
#include "generatedplan.h"
#include "model/ctask.h"
#include "nodedraw/swltlayout.h"
#include "views/cswlt.h"

#include <benchmark/benchmark.h>

namespace varo {

namespace {

struct Network
{
    explicit Network(CTasksPtr works) : plan(std::move(works))
    {
        for (const CTaskPtr &w : *plan)
            w->drawNum = 1;
        print.mSWLT = std::make_shared<CSWLT>();
        print.Flag = 单代号;
        print.pWcm = 27.7f;
        print.pHcm = 19;
    }

    CTasksPtr plan;
    PrintSet print;
};

CTasksPtr oneChain(int works)
{
    auto plan = std::make_shared<CTasks>();
    plan->reserve(works);
    CTaskPtr previous;
    for (int32_t id = 1; id <= works; ++id) {
        auto work = CTask::create();
        work->Id = id;
        work->BLevel = 1;
        plan->Add(work);
        if (previous) {
            QString type = QStringLiteral("FS");
            previous->addJoin1(QString::number(id), type, 0);
            work->addJoin(QString::number(previous->Id), type, 0);
        }
        previous = work;
    }
    return plan;
}

void layOut(benchmark::State &state, Network &network)
{
    for (auto _ : state)
        AuToSwlt1(*network.plan, network.print);
    state.SetItemsProcessed(int64_t(state.iterations()) * network.plan->Count());
}

void BM_LayOutGeneratedPlan(benchmark::State &state)
{
    Network network(chainedPlan(int(state.range(0))));
    layOut(state, network);
}
BENCHMARK(BM_LayOutGeneratedPlan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LayOutOneChain(benchmark::State &state)
{
    Network network(oneChain(int(state.range(0))));
    layOut(state, network);
}
BENCHMARK(BM_LayOutOneChain)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
