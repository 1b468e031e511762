// A million dates and rows mapped to window pixels and back through the bar
// chart's view model, scrolled and zoomed: what the drawing does for every
// bar and the canvas for every mouse position. The target is well under 50 ms.
#include "views/chdt.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace varo {

namespace {

constexpr int Points = 1'000'000;
constexpr double Origin = 45000; // a day in 2023

void DatesAndRowsToPixelsAndBack(benchmark::State &state)
{
    CHDT hdt;
    hdt.RulerSet->Ruler(0)->setStartDate(Origin);
    hdt.RulerSet->Ruler(0)->setUnitX(20);
    const int segments = int(state.range(0));
    for (int i = 0; i < segments; ++i)
        hdt.RulerSet->InsertRuler(Origin + 30.0 * i + 10, 12)->setUnitX(i % 2 ? 60.0f : 5.0f);
    hdt.RowHeight = 300;
    hdt.setPFDSX(1.25f);
    hdt.SetLeftDay(Origin + 7);
    hdt.OffsetY = -40;

    std::mt19937 random(42);
    std::uniform_int_distribution<int> halfDays(-200, 2 * (30 * segments + 200));
    std::uniform_int_distribution<int> rows(0, 100'000);
    std::vector<std::pair<double, float>> points(Points);
    for (auto &[date, row] : points) {
        date = Origin + halfDays(random) / 2.0;
        row = float(rows(random));
    }

    for (auto _ : state) {
        double mismatch = 0;
        for (const auto &[date, row] : points) {
            mismatch += hdt.GetXDate(hdt.GetDateX(date)) - date;
            mismatch += hdt.GetYPos(hdt.GetPosY(row)) - row;
        }
        benchmark::DoNotOptimize(mismatch);
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

BENCHMARK(DatesAndRowsToPixelsAndBack)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
