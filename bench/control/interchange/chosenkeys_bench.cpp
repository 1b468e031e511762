// Plans of 100,000 works whose ids and codes a file chose to collide in the
// hashes the id and code tables had before they were seeded (a fixed
// multiplier for ids, the standard library's fixed-seed hash for texts),
// next to the same plans with ordinary keys: the XML plan document read, and
// the plan file reopened with the calculation that follows. Chosen keys
// cost about what ordinary ones do.
#include "chosenfile.h"
#include "generatedplan.h"

#include "interchange/xmlplandocument.h"
#include "interchange/xmlplanreader.h"
#include "xml/xmlelementstream.h"

#include "model/ccalendar.h"
#include "model/cproject.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>
#include <vector>

namespace varo {

namespace {

// The tables of 100,000 works have 2^18 slots; keys whose homes fall in
// the first 4,096 of them make one cluster of them all.
constexpr uint64_t slotsMask = (1 << 18) - 1;
constexpr uint64_t window = 1 << 12;

// Both id tables kept runs of sixteen consecutive ids together and placed
// the run by the product of its number and this multiplier: the work list
// by the product's bits 32 to 45, the calculation's index by bits 46 to 59.
constexpr uint64_t oldMultiplier = 0x9E3779B97F4A7C15ull;
constexpr uint64_t runLength = 16;

bool collidingRun(uint64_t run)
{
    const uint64_t product = run * oldMultiplier;
    const uint64_t runsMask = slotsMask / runLength;
    return ((product >> 32) & runsMask) < window / runLength && ((product >> 46) & runsMask) < window / runLength;
}

//! \a count ids: whole runs of sixteen that both id tables put in one cluster.
std::vector<int32_t> chosenIds(size_t count)
{
    std::vector<int32_t> ids;
    for (uint64_t run = 1; ids.size() < count; ++run) {
        if (!collidingRun(run))
            continue;
        for (uint64_t id = run * runLength; id < (run + 1) * runLength && ids.size() < count; ++id)
            ids.push_back(int32_t(id));
    }
    return ids;
}

std::vector<int32_t> ordinaryIds(size_t count)
{
    std::vector<int32_t> ids;
    for (size_t i = 1; i <= count; ++i)
        ids.push_back(int32_t(i * 10));
    return ids;
}

bool collidingCode(const QString &code)
{
    const std::u16string_view text(QStringView(code).utf16(), size_t(code.size()));
    return (std::hash<std::u16string_view>()(text) & slotsMask) < window;
}

QString base36(uint64_t number)
{
    return QString::number(qulonglong(number), 36);
}

//! The codes of \a count works: top-level ones, each followed by the code of one work under it.
std::vector<QString> codes(size_t count, bool chosen)
{
    std::vector<QString> codes;
    for (uint64_t candidate = 36 * 36 * 36; codes.size() < count; ++candidate) {
        const QString top = u'k' + base36(candidate);
        if (chosen && !collidingCode(top))
            continue;
        codes.push_back(top);
        for (uint64_t segment = 36 * 36; segment < 36 * 36 * 36; ++segment) {
            const QString child = top + u'.' + base36(segment);
            if (!chosen || collidingCode(child)) {
                codes.push_back(child);
                break;
            }
        }
    }
    return codes;
}

/*!
 * A plan of \a count works in pairs, a top-level work and one under it,
 * under \a ids and \a codes. The pairs come in the reverse of the codes'
 * order, which the plan file's check of codes then looks up by hash.
 */
CTasksPtr keyedPlan(const std::vector<int32_t> &ids, const std::vector<QString> &codes)
{
    auto plan = std::make_shared<CTasks>();
    CTaskPtr top;
    for (size_t pair = ids.size() / 2; pair-- > 0;) {
        top = addGeneratedWork(*plan, ids[2 * pair], codes[2 * pair], nullptr, top);
        fillScheduled(*top);
        fillScheduled(*addGeneratedWork(*plan, ids[2 * pair + 1], codes[2 * pair + 1], top, nullptr));
    }
    return plan;
}

CTasksPtr keyedPlan(int works, bool chosen)
{
    const auto count = size_t(works);
    return keyedPlan(chosen ? chosenIds(count) : ordinaryIds(count), codes(count, chosen));
}

void BM_ReadXmlPlanKeys(benchmark::State &bench)
{
    const CTasksPtr works = keyedPlan(int(bench.range(0)), bench.range(1) == 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    {
        CProject project;
        project.StartDate = 45355;
        const CCalendar calendar;
        const CHDT barChart;
        const CDWLT network;
        SaveWorkInfoToXml({project, calendar, *works, barChart, network, {}, {}}, path);
    }
    const CProject current;
    for (auto _ : bench) {
        const auto in = XmlElementStream::ofFile(path);
        if (ReadXmlPlan(*in, current, false).works->Count() != works->Count())
            bench.SkipWithError("the plan did not read whole");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}

// The file holds the plan uncalculated, so its read calculates every work.
void BM_ReopenPlanKeys(benchmark::State &bench)
{
    const CTasksPtr works = keyedPlan(int(bench.range(0)), bench.range(1) == 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
    {
        ControlState writer({std::make_shared<ChosenFile>(path)});
        CreateWorkingDatabase(writer);
        writer.Project->StartDate = 45355;
        for (const CTaskPtr &work : *works)
            writer.Tasks->Add(work);
        SaveToNPL(writer);
    }
    ControlState state({std::make_shared<ChosenFile>(path)});
    CreateWorkingDatabase(state);
    for (auto _ : bench) {
        if (!ReadNPL(state) || state.Tasks->Count() != works->Count())
            bench.SkipWithError("the plan did not load whole");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}

} // namespace

BENCHMARK(BM_ReadXmlPlanKeys)
    ->ArgNames({"works", "chosen"})
    ->ArgsProduct({{100000}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenPlanKeys)
    ->ArgNames({"works", "chosen"})
    ->ArgsProduct({{100000}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace varo
