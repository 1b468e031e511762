// W_R_InI_File::prime_number on the largest 32-bit input (a prime, so every
// divisor up to its square root is tried) and just below it; each call must
// answer well under a millisecond.
#include "model/w_r_ini_file.h"

#include <benchmark/benchmark.h>

namespace varo {

namespace {

void primeNumber(benchmark::State &state)
{
    const auto maxNum = int32_t(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(W_R_InI_File::prime_number(maxNum));
}
BENCHMARK(primeNumber)->Arg(2147483647)->Arg(2147483646)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace varo
