// Reading relation lists as the schedule calculation does on every run:
// every piece of every list read into an entry, on lists like those of the
// generated plans (mostly bare ids, the rest typed, with small lags).
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace varo {

namespace {

std::vector<QString> generatedLists(int works)
{
    static const char16_t *types[] = {u"FS", u"SS", u"FF", u"SF"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> id(1, works);
    std::uniform_int_distribution<int> count(1, 3);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> lag(-2, 3);
    std::vector<QString> lists(static_cast<size_t>(works));
    for (QString &list : lists) {
        for (int i = count(random); i > 0; --i) {
            list += QString::number(id(random));
            const int k = kind(random);
            if (k >= 6)
                list += QString::fromUtf16(types[k - 6]) + QString::number(lag(random));
            else if (k == 5)
                list += u"FS1.5"_qs;
            list += u';';
        }
    }
    return lists;
}

void ParseLists(benchmark::State &state)
{
    const std::vector<QString> lists = generatedLists(int(state.range(0)));
    int64_t entries = 0;
    for (auto _ : state) {
        double sum = 0;
        for (const QString &list : lists) {
            relationlist::forEachPiece(list, [&](QStringView piece) {
                const RelationEntry entry = RelationEntry::parse(piece);
                sum += entry.id + entry.lag + int(entry.type);
                ++entries;
                return true;
            });
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(entries);
}

BENCHMARK(ParseLists)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
