// The XML plan document of generated plans of 1,000 to 100,000 works:
// written into a file (as a host exports a plan) and as text, with the
// memory the writing took beyond the plan's own.
#include "generatedplan.h"

#include "interchange/xmlplandocument.h"

#include "model/ccalendar.h"
#include "model/cproject.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace varo {

namespace {

//! The most memory the process has held so far, in megabytes.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct Plan
{
    explicit Plan(int works) : works(generatedPlan(works)) { project.StartDate = 45355; }

    XmlPlanContent content() const { return {project, calendar, *works, barChart, network, {}, {}}; }

    CProject project;
    CCalendar calendar;
    CTasksPtr works;
    CHDT barChart;
    CDWLT network;
};

void BM_SaveWorkInfoToXmlFile(benchmark::State &bench)
{
    const Plan plan(int(bench.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    const double before = peakMegabytes();
    for (auto _ : bench)
        SaveWorkInfoToXml(plan.content(), path);
    bench.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    bench.counters["peak_growth_MB"] = peakMegabytes() - before;
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_SaveWorkInfoToXmlFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveWorkInfoToXmlText(benchmark::State &bench)
{
    const Plan plan(int(bench.range(0)));
    const double before = peakMegabytes();
    qsizetype length = 0;
    for (auto _ : bench)
        length = SaveWorkInfoToXml(plan.content(), QString()).size();
    bench.counters["text_MB"] = double(length) * 2 / (1024 * 1024);
    bench.counters["peak_growth_MB"] = peakMegabytes() - before;
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_SaveWorkInfoToXmlText)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
