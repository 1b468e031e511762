// The plan exported as a Microsoft Project XML file, for generated plans of
// 1,000 to 100,000 works with a relation between neighbouring works and a
// calendar of weekends off: building the project and writing the file.
#include "generatedplan.h"

#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"

#include "model/ccalendar.h"
#include "model/cproject.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

//! A scheduled work drawn over calendar days: five working days a week.
void fillDrawn(CTask &work)
{
    fillScheduled(work);
    work.drwPS = work.TES * 7 / 5;
    work.drwPF = work.drwPS + work.PlanTime;
}

struct Plan
{
    explicit Plan(int works) : works(generatedPlan(works, {}, fillDrawn))
    {
        project.Name = QStringLiteral("基准计划");
        project.StartDate = 46083; // Monday 2 March 2026
        project.restTime = 430;
        for (int16_t weekly : {0, 6, 7, 13})
            calendar.SetWeeklyRest(weekly, true);
    }

    CProject project;
    CCalendar calendar;
    CTasksPtr works;
};

void BM_ExportToProjectFile(benchmark::State &bench)
{
    const Plan plan(int(bench.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    ProjectExportView view;
    for (auto _ : bench) {
        bench.PauseTiming();
        QFile::remove(path);
        bench.ResumeTiming();
        ProjectExport run(plan.project, plan.calendar, *plan.works, view);
        if (run.run(dir.filePath(QStringLiteral("plan"))) != ProjectExport::Outcome::Done)
            bench.SkipWithError("the export did not complete");
    }
    bench.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_ExportToProjectFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
