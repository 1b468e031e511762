// The double-code network of a generated plan in chains under summaries:
// regenerating its layout (input written, engine run, result read, nodes
// numbered) must stay well under 1 s for 10,000 works and well under 10 s
// for 100,000; one 1,600 x 1,000 screen of the 100,000-work network, scrolled
// to its middle, well under 16 ms.
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "generatedplan.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "netdraw/drawdwlt.h"
#include "netdraw/dwltlayout.h"
#include "schedule/schedulecalc.h"
#include "schedule/workrecordsink.h"
#include "views/cdwlt.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace varo {

namespace {

constexpr double Start = 45292; // 2024-01-01
constexpr int Width = 1600;
constexpr int Height = 1000;

//! A store that keeps nothing: the benchmark needs the times, not the rows.
class NoStore : public WorkRecordSink
{
public:
    void begin() override {}
    void SaveTaskRecord(CTask &) override {}
    void commit() override {}
    void rollback() noexcept override {}
};

struct Network
{
    explicit Network(int works) : plan(chainedPlan(works))
    {
        for (const CTaskPtr &w : *plan)
            w->drawNum = 1;
        project->StartDate = Start;
        project->Tasks = plan;
        project->Calendar = calendar;
        if (!ScheduleCalc({plan, project, calendar, std::make_shared<NoStore>()}).CalcKeyPath(false))
            std::abort();
        view->mTasks = plan;
        view->RulerSet->Ruler(0)->setStartDate(Start);
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(QStringLiteral("天"));
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(QStringLiteral("月"));
        view->RulerSet->MainRuler()->setInterval(1);
        view->RowHeight = 450;
        print.mDWLT = view;
        print.Flag = 双代号;
        print.WGJC = 0x0000FF;
        print.WYBC = 0xFF0000;
        print.WfreeC = 0x00FF00;
        print.setPstyle(QStringLiteral("有数字"));
        FontType font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.FontSize = 8;
        print.setWorkFont(font);
    }

    DwltLayoutFailure regenerate()
    {
        bool pending = true;
        return RegenerateDwlt(DwltNetwork{*view, print, *project, pending, 0});
    }

    CTasksPtr plan;
    CProjectPtr project = std::make_shared<CProject>();
    CCalendarPtr calendar = std::make_shared<CCalendar>();
    CDWLTPtr view = std::make_shared<CDWLT>();
    PrintSet print;
};

void RegenerateLayout(benchmark::State &state)
{
    Network network(int(state.range(0)));
    for (auto _ : state) {
        if (network.regenerate() != DwltLayoutFailure::None) {
            state.SkipWithError("the layout failed");
            return;
        }
    }
    state.counters["nodes"] = double(network.view->dNodes->Count());
    state.counters["dummies"] = double(network.view->dFws->Count());
}

BENCHMARK(RegenerateLayout)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void NetworkScreenOf100000Works(benchmark::State &state)
{
    Network network(100'000);
    if (network.regenerate() != DwltLayoutFailure::None) {
        state.SkipWithError("the layout failed");
        return;
    }
    // The middle of the network: the rows and days of its middle work at the top left.
    const CTaskPtr middle = network.plan->Item(network.plan->Count() / 2);
    network.view->OffsetY = (middle->drawY - 2) * 30;
    network.view->SetLeftDay(Start + middle->drwPS - 5);
    QImage canvas(Width, Height, QImage::Format_RGB32);
    gfx::PainterSurface surface(&canvas);
    DrawObject picture(&surface);
    const DwltPlan plan{*network.project, *network.plan, *network.plan};
    int visible = 0;
    for (auto _ : state) {
        canvas.fill(Qt::white);
        MoxMeta meta;
        meta.GetHDC(&surface);
        meta.ShadowPic = &picture;
        DwltDrawContext context{network.print, RECT{0, 0, Width, Height}};
        context.target = &picture;
        DrawDwlt(meta, *network.view, plan, context);
        meta.GetHDC(nullptr);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    for (const CTaskPtr &w : *network.plan)
        visible += w->Visible;
    state.counters["arrows"] = visible;
}

BENCHMARK(NetworkScreenOf100000Works)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
