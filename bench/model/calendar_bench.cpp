// A million working-day conversions on a plan calendar: weekends off (every
// other Saturday worked) and about thirty holidays and worked days a year
// over ten years. GetWorkDate and GetDays are what the schedule calculation
// and the drawing times ask for every work.
#include "base/dayserial.h"
#include "model/ccalendar.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace varo {

namespace {

constexpr int Calls = 1'000'000;
constexpr int Years = 10;

struct Query
{
    double start;
    float n;
    bool bnS;
};

CCalendar planCalendar(double firstDay, std::mt19937 &random)
{
    CCalendar calendar;
    for (int16_t i : {0, 6, 7})
        calendar.SetWeeklyRest(i, true);
    std::uniform_int_distribution<int> day(0, 365 * Years);
    for (int i = 0; i < 30 * Years; ++i)
        calendar.AddRestDay(firstDay + day(random));
    return calendar;
}

// Starts on whole days (as the drawing times use them), \a timedPercent of
// them at a whole hour; counts of whole and half days forwards, a few backwards.
std::vector<Query> queries(double firstDay, int timedPercent, std::mt19937 &random)
{
    std::uniform_int_distribution<int> day(0, 365 * Years);
    std::uniform_int_distribution<int> halfDays(-20, 800);
    std::uniform_int_distribution<int> hour(1, 23);
    std::bernoulli_distribution timed(timedPercent / 100.0);
    std::bernoulli_distribution bnS(0.8);
    std::vector<Query> result(Calls);
    for (Query &q : result)
        q = {firstDay + day(random) + (timed(random) ? hour(random) / 24.0 : 0.0), halfDays(random) / 2.0f, bnS(random)};
    return result;
}

void WorkDatesAndDays(benchmark::State &state)
{
    std::mt19937 random(42);
    const double firstDay = vb::toSerial(QDate(2024, 1, 1));
    const CCalendar calendar = planCalendar(firstDay, random);
    const std::vector<Query> asked = queries(firstDay, int(state.range(0)), random);

    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < asked.size(); ++i) {
            const Query &q = asked[i];
            sum += i % 2 ? calendar.GetWorkDate(q.start, q.n, q.bnS) : calendar.GetDays(q.start, q.n, q.bnS);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Calls);
}

BENCHMARK(WorkDatesAndDays)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
