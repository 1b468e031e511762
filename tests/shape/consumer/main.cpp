// Builds a two-work plan, calculates it, holds a plan in a control's state
// and hears its change reports, and asks the layout library for a file that
// does not exist: what a host does first, through public headers. Then one
// member of each public header, so that each is installed, compiles alone
// with the others and reaches its library.
#include "consumer.h"

#include "arroplot.h"
#include "arroplot_export.h"
#include "state/controlstate.h"
#include "model/cproject.h"
#include "schedule/schedulecalc.h"
#include "schedule/workrecordsink.h"
#include "shell/usercontrol1.h"
#include "store/planfiles.h"
#include "views/crulerset.h"
#include "varo_chart_export.h"
#include "varo_core_export.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

class NoStore : public varo::WorkRecordSink
{
public:
    void begin() override {}
    void SaveTaskRecord(varo::CTask &) override {}
    void commit() override {}
    void rollback() noexcept override {}
};

varo::CTaskPtr addWork(varo::CTasks &tasks, int32_t id, float days)
{
    auto work = std::make_shared<varo::CTask>();
    work->Id = id;
    work->PlanTime = days;
    work->BLevel = 1; // top level
    tasks.Add(work);
    return work;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto tasks = std::make_shared<varo::CTasks>();
    const varo::CTaskPtr first = addWork(*tasks, 1, 3);
    const varo::CTaskPtr second = addWork(*tasks, 2, 2);
    QString type = QStringLiteral("FS");
    tasks->addLink(QStringLiteral("1"), QStringLiteral("2"), type, 1);

    auto project = std::make_shared<varo::CProject>();
    project->StartDate = 45300;
    project->keyChange = true;
    varo::ScheduleCalc calc({tasks, project, std::make_shared<varo::CCalendar>(), std::make_shared<NoStore>()});
    const bool calculated = calc.CalcNetworkTimes(true);
    if (!calculated || second->TES != 4) {
        std::fprintf(stderr, "calculation: %d, second work starts at %g\n", int(calculated), double(second->TES));
        return 1;
    }
    varo::ControlState state;
    int timesReports = 0;
    QObject::connect(&state, &varo::PlanDocument::timesChanged, [&timesReports] { ++timesReports; });
    state.Project->StartDate = project->StartDate;
    addWork(*state.Tasks, 1, 3);
    if (!state.CalcKeyPath(false) || timesReports != 1) {
        std::fprintf(stderr, "control state: %d times reports\n", timesReports);
        return 1;
    }
    // With the base file dialog every dialog is cancelled: nothing is read.
    if (varo::ReadNPL(state) || varo::UserControl1::staticMetaObject.className() == nullptr) {
        std::fprintf(stderr, "a cancelled read read a plan\n");
        return 1;
    }
    varo::CRulerSet axis;
    if (axis.GetDatePos(10) <= 0) {
        std::fprintf(stderr, "time axis: no width\n");
        return 1;
    }
    if (Main_Draw("no such input", "no such result") != 0) {
        std::fprintf(stderr, "layout: a missing input was laid out\n");
        return 1;
    }
    Checks check;
    useBase(check);
    useModel(check);
    useViews(check);
    useDevice(check);
    useControl(check);
    if (check.failed > 0)
        return 1;
    std::puts("consumer ran");
    return 0;
}
