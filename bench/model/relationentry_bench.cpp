// Reading relation entries as the schedule calculation does on every run,
// each piece of a list read into an entry: entries like those of the
// generated plans (mostly bare ids, the rest typed, with small lags), in one
// text so that the reading, not the memory holding the lists, is measured.
#include "model/relationentry.h"

#include <benchmark/benchmark.h>
#include <random>

namespace varo {

namespace {

QString generatedList(int entries)
{
    static const char16_t *types[] = {u"FS", u"SS", u"FF", u"SF"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> id(1, 100'000);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> lag(-2, 3);
    QString list;
    for (int i = 0; i < entries; ++i) {
        list += QString::number(id(random));
        const int k = kind(random);
        if (k >= 6)
            list += QString::fromUtf16(types[k - 6]) + QString::number(lag(random));
        else if (k == 5)
            list += u"FS1.5"_qs;
        list += u';';
    }
    return list;
}

void ReadEntries(benchmark::State &state)
{
    const QString list = generatedList(int(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        RelationEntry::parseEach(list, [&sum](const RelationEntry &entry) {
            sum += entry.id + entry.lag + int(entry.type);
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadEntries)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
