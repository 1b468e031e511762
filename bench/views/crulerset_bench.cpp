// A million dates mapped to axis positions and back on an axis with several
// segments: what the charts do for every drawn date and every mouse position.
#include "views/crulerset.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace varo {

namespace {

constexpr int Dates = 1'000'000;
constexpr double Origin = 45000; // a day in 2023

void addSegment(CRulerSet &set, double offset, int32_t length, float width)
{
    set.InsertRuler(Origin + offset, length)->setUnitX(width);
}

void DatesToPositionsAndBack(benchmark::State &state)
{
    CRulerSet set;
    set.Ruler(0)->setStartDate(Origin);
    set.Ruler(0)->setUnitX(20);
    const int segments = int(state.range(0));
    for (int i = 0; i < segments; ++i)
        addSegment(set, 30.0 * i + 10, 12, i % 2 ? 60.0f : 5.0f);

    // Half-day dates from before the origin to past the last segment.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> halfDays(-200, 2 * (30 * segments + 200));
    std::vector<double> dates(Dates);
    for (double &date : dates)
        date = Origin + halfDays(random) / 2.0;

    for (auto _ : state) {
        double mismatch = 0;
        for (double date : dates)
            mismatch += set.GetPosTime(set.GetDatePos(date)) - date;
        benchmark::DoNotOptimize(mismatch);
    }
    state.SetItemsProcessed(state.iterations() * Dates);
}

BENCHMARK(DatesToPositionsAndBack)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
