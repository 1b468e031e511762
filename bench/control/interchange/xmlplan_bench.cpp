// The XML plan document of generated plans of 1,000 to 100,000 works:
// written into a file (as a host exports a plan) and as text, with the
// memory the writing took beyond the plan's own; and a plan replaced from
// such a file, with the most memory the replacement held beside the plan
// before, against the memory the plan read holds.
#include "generatedplan.h"

#include "interchange/xmlplandocument.h"
#include "interchange/xmlplanreader.h"
#include "interchange/xmlplanreplacement.h"
#include "xml/xmlelementstream.h"

#include "base/freedmemory.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"

#include "model/ccalendar.h"
#include "model/cproject.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QFile>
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

//! A line of /proc/self/status, in megabytes: "VmRSS" (resident now) or "VmHWM" (the most resident).
double statusMegabytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

//! Makes the most resident memory the memory resident now, so that VmHWM shows what follows.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

//! A control holding a generated plan of \a works works, calculated as the control calculates a plan it holds.
std::unique_ptr<ControlState> calculatedPlan(int works)
{
    auto control = std::make_unique<ControlState>();
    CreateWorkingDatabase(*control);
    control->Project->StartDate = 45355;
    const CTasksPtr plan = generatedPlan(works);
    for (const CTaskPtr &work : *plan)
        control->Tasks->Add(work);
    control->changes().markAll();
    // A calculation may settle what the one before changed.
    for (int calculation = 0; calculation < 3; ++calculation)
        ScheduleCalc(control->scheduleModel()).CalcKeyPath(true);
    return control;
}

// Documents this control writes hold calculated plans, whose replacement
// writes again only the rows the calculation changed; the second argument
// writes a generated plan's document without calculating it, as another
// program may, so that every row changes.
void BM_ShowWorkInfoFromXmlFile(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    if (bench.range(1) == 0) {
        const std::unique_ptr<ControlState> plan = calculatedPlan(int(bench.range(0)));
        SaveWorkInfoToXml({*plan->Project, *plan->Calendar, *plan->Tasks, *plan->printSet->mHDT,
                           *plan->printSet->mDWLT, {}, {}},
                          path);
    } else {
        const Plan plan(int(bench.range(0)));
        SaveWorkInfoToXml(plan.content(), path);
    }
    ControlState control;
    CreateWorkingDatabase(control);
    ReleaseFreedMemory();
    const double empty = statusMegabytes("VmRSS");
    double growth = 0;
    for (auto _ : bench) {
        ReleaseFreedMemory();
        resetPeak();
        const double start = statusMegabytes("VmRSS");
        const auto in = XmlElementStream::ofFile(path);
        ReplacePlanFromXml(control, control, *in, false);
        growth = std::max(growth, statusMegabytes("VmHWM") - start);
    }
    ReleaseFreedMemory();
    const double plan = statusMegabytes("VmRSS") - empty;
    bench.counters["plan_MB"] = plan;
    bench.counters["peak_growth_MB"] = growth;
    bench.counters["growth_per_plan"] = plan > 0 ? growth / plan : 0;
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ShowWorkInfoFromXmlFile)
    ->ArgNames({"works", "uncalculated"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

//! The XML plan document of a generated plan of \a works works, in a file of \a dir.
QString savedPlan(const QTemporaryDir &dir, int works)
{
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    const Plan plan(works);
    SaveWorkInfoToXml(plan.content(), path);
    return path;
}

// The steps of a replacement one by one: the parse alone, then the plan read aside.
void BM_XmlElementStreamPass(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString path = savedPlan(dir, int(bench.range(0)));
    int64_t events = 0;
    for (auto _ : bench) {
        const auto in = XmlElementStream::ofFile(path);
        for (XmlElementStream::Event event = in->next(); event != XmlElementStream::End; event = in->next()) {
            if (event == XmlElementStream::Failed)
                bench.SkipWithError("the document did not parse");
            ++events;
        }
    }
    bench.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    bench.counters["events"] = double(events / bench.iterations());
    bench.SetBytesProcessed(bench.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_XmlElementStreamPass)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ReadXmlPlan(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString path = savedPlan(dir, int(bench.range(0)));
    const CProject current;
    for (auto _ : bench) {
        const auto in = XmlElementStream::ofFile(path);
        benchmark::DoNotOptimize(ReadXmlPlan(*in, current, false).works->Count());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ReadXmlPlan)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
