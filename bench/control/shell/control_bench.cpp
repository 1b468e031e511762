// The control on a plan of 100,000 works, every one shown: opening the plan
// file up to the first painted chart, beside the store's read alone (the
// difference must stay well under 1 s); one scroll step of grid and chart
// (well under 16 ms); and the memory the process holds with the plan open
// (under 400 MB).
#include "chosenfile.h"
#include "generatedplan.h"

#include "base/silentprompt.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {

namespace {

constexpr int Works = 100'000;

//! The plan file of 100,000 works, all expanded, that every benchmark opens.
QString &planFile()
{
    static QString path;
    return path;
}

void writePlan(const QString &file)
{
    ControlState writer;
    CreateWorkingDatabase(writer);
    const CTasksPtr plan = chainedPlan(Works);
    for (const CTaskPtr &work : *plan) {
        work->drawNum = 1;
        writer.Tasks->Add(work);
    }
    writer.setFileChooser(std::make_shared<ChosenFile>(file));
    SaveToNPL(writer);
}

/*!
 * Writes the plan in a child process, so that what writing it allocated
 * and freed does not sit in this process's heap: the resident memory
 * measured is then what a host that opens the plan holds.
 */
bool writePlanApart(const QString &file)
{
    const pid_t child = fork();
    if (child == 0) {
        writePlan(file);
        _exit(QFile::exists(file) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

//! What the process holds resident.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

std::unique_ptr<UserControl1> placedControl()
{
    auto control = std::make_unique<UserControl1>();
    control->resize(1600, 1000);
    control->show();
    QApplication::processEvents();
    return control;
}

void StoreOpenOf100000Works(benchmark::State &state)
{
    const QString path = planFile();
    ControlState store;
    CreateWorkingDatabase(store);
    for (auto _ : state) {
        QString file = path;
        if (!OpenFile(store, file))
            state.SkipWithError("the plan did not open");
    }
}

void ControlOpenToFirstPaintedChart(benchmark::State &state)
{
    const QString path = planFile();
    const auto control = placedControl();
    for (auto _ : state) {
        QString file = path;
        if (!control->OpenFile(file))
            state.SkipWithError("the plan did not open");
        control->canvas().repaint();
        control->grid().viewport()->repaint();
    }
    state.counters["rows"] = double(control->shownTasks()->Count());
    state.counters["resident_MB"] = residentMegabytes();
}

void ScrollStepOfGridAndChart(benchmark::State &state)
{
    const auto control = placedControl();
    QString file = planFile();
    if (!control->OpenFile(file)) {
        state.SkipWithError("the plan did not open");
        return;
    }
    TaskGridWidget &grid = control->grid();
    grid.setTopRow(Works / 2);
    int step = 1;
    for (auto _ : state) {
        grid.setTopRow(grid.TopRow() + step);
        step = -step;
        grid.viewport()->repaint();
        control->canvas().repaint();
    }
    state.counters["resident_MB"] = residentMegabytes();
}

BENCHMARK(StoreOpenOf100000Works)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ControlOpenToFirstPaintedChart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScrollStepOfGridAndChart)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo

int main(int argc, char **argv)
{
    const QTemporaryDir folder;
    varo::planFile() = folder.filePath(QStringLiteral("large.npl"));
    // Before any thread starts, so that the child may run the store.
    if (!varo::writePlanApart(varo::planFile()))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    varo::SilentPrompt silent;
    varo::Prompt::install(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
