// The parallel-work check of the network window's editing on chains of
// diamonds: each level's two works lead to both works of the next, so the
// paths double at every level while the works grow by two. Each work is
// walked once: the time grows with the levels, not the paths; thirty levels
// (2^30 paths) must take well under a millisecond.
#include "netwindow/dwltnodehelpers.h"

#include <benchmark/benchmark.h>

namespace varo {

namespace {

void addWork(CTasks &works, int32_t id, int32_t ns, int32_t ne, const QString &successors)
{
    auto work = std::make_shared<CTask>();
    work->Id = id;
    work->Ns = ns;
    work->Ne = ne;
    work->join1 = successors;
    works.Add(work);
}

void BM_HasParallelWorkOnDiamonds(benchmark::State &bench)
{
    const auto levels = int32_t(bench.range(0));
    CTasks works;
    CFworks dummies;
    addWork(works, 1, 1, 999'999, QString());
    int32_t id = 10;
    for (int32_t level = 0; level < levels; ++level) {
        const QString next = QString::number(id + 2) + u';' + QString::number(id + 3) + u';';
        const int32_t start = level == 0 ? 1 : 100 + level;
        addWork(works, id, start, 101 + level, next);
        addWork(works, id + 1, start, 101 + level, next);
        id += 2;
    }
    const CTask &target = *works.Item(QStringLiteral("1"));
    for (auto _ : bench)
        benchmark::DoNotOptimize(DwltNodeHelpers::HasParallelWork(works, dummies, target));
    bench.SetComplexityN(levels);
}
BENCHMARK(BM_HasParallelWorkOnDiamonds)->Arg(30)->Arg(300)->Arg(3000)->Complexity();

} // namespace

} // namespace varo
