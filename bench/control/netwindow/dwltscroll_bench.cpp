// One step of the network window's horizontal scroll bar over the network
// of a 100,000-work plan, on a 1,600 x 1,000 canvas scrolled to the middle
// of the plan: the ruler strip, the network, the selection marks and the
// scroll ranges again. A step must repaint well under 16 ms.
#include "dialogs/controlglobals.h"
#include "netwindow/controlnetworkops.h"
#include "netwindow/frmdwlt.h"
#include "state/controlstate.h"
#include "views/cdwlt.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr int Works = 100'000;
constexpr double Start = 45292; // 2024-01-01

//! Twenty works a day in a staircase of rows, each from its start node to its end node.
void buildPlan(ControlState &state)
{
    state.Project->StartDate = Start;
    state.Project->restTime = Works / 20 + 10;
    state.Project->pjtime = state.Project->restTime;
    state.DaysBeforeStart = 1;
    state.printSet->WGJC = 0x0000FF;
    state.printSet->WYBC = 0xFF0000;
    CDWLT &view = *state.printSet->mDWLT;
    view.RowHeight = 300;
    view.TStyle = 5;
    view.HdFree = QStringLiteral("LOG,NAM,");
    view.TimeRulerHeight = 1.5f;
    view.setStartDate(Start);
    view.RulerSet->Ruler(0)->setUnitX(20);
    view.mTasks = state.Tasks;
    view.dNodes = state.dNodes;
    view.dFws = state.dFws;
    state.Tasks->reserve(Works);
    for (int i = 1; i <= Works; ++i) {
        auto t = CTask::create();
        t->Id = i;
        t->Name = QStringLiteral("Work %1").arg(i);
        t->drwPS = float(i / 20);
        t->drwPF = t->drwPS + float(3 + i % 8);
        t->drawY = i;
        t->drawNum = i;
        t->Ns = 2 * i;
        t->Ne = 2 * i + 1;
        t->FT = i % 3 == 0 ? 0 : 2;
        state.Tasks->Add(t);
        QString key = QString::number(t->Ns);
        state.dNodes->Add(t->drwPS, float(i), key)->Visible = 1;
        key = QString::number(t->Ne);
        state.dNodes->Add(t->drwPF, float(i), key)->Visible = 1;
    }
}

void NetworkScrollStepOf100000Works(benchmark::State &state)
{
    ControlState control;
    buildPlan(control);
    ControlGlobals globals;
    frmDWLT window(control, globals, ControlNetworkOps(control, control));
    window.resize(1600, 1000 + 57);
    window.show();
    QApplication::processEvents();
    window.vScroll()->setValue(Works / 2);
    QScrollBar &h = *window.hScroll();
    h.setValue(Works / 2 / 20 - 5);
    int step = 1;
    for (auto _ : state) {
        h.setValue(h.value() + step);
        step = -step;
        benchmark::DoNotOptimize(window.canvas());
    }
}

BENCHMARK(NetworkScrollStepOf100000Works)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
