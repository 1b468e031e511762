// One screen of the bar chart of a 100,000-work plan, 1,600 x 1,000 pixels:
// the time rulers with the canvas background, then the bars, their names and
// relation lines, scrolled to the middle of the plan. A redraw must stay well
// under 16 ms. The drawing after a change indexes the relation lines anew.
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "chartparts/timeruler.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtscene.h"

#include "generatedplan.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr int Works = 100'000;
constexpr double Start = 45292; // 2024-01-01
constexpr int Width = 1600;
constexpr int Height = 1000;
constexpr int RulerHeight = 60;

struct Plan
{
    Plan()
    {
        view->RulerSet->Ruler(0)->setStartDate(Start);
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(QStringLiteral("天"));
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(QStringLiteral("月"));
        view->RulerSet->MainRuler()->setInterval(1);
        view->RulerSet->setShowDays(true);
        view->RowHeight = 300;
        view->TStyle = 5;
        view->HdFree = QStringLiteral("LOG,NAM,HOL,");
        view->intHorLineInterval = 1;
        view->Rows = Works;
        view->mTasks = works;
        view->mCalendar = calendar;
        calendar->SetWeeklyRest(0, true);
        calendar->SetWeeklyRest(6, true);
        ps.mHDT = view;
        ps.WGJC = 0x0000FF;
        ps.WYBC = 0xFF0000;
        FontType font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.FontSize = 8;
        ps.setWorkFont(font);
        ps.setTimeFont(font);
        project.StartDate = Start;
        project.restTime = Works / 20 + 10;
        works->reserve(Works);
        shown.reserve(Works);
        for (int i = 1; i <= Works; ++i)
            addWork(i);
        // The middle of the plan: row 50,000 at the top, its works' days at the left.
        view->OffsetY = (Works / 2) * 20;
        view->SetLeftDay(Start + Works / 2 / 20 - 5);
    }

    void addWork(int i)
    {
        const CTaskPtr t = flatBarWork(i, 20);
        if (i > 5 && i % 10 == 0)
            t->join += QString::number(i - 5) + QStringLiteral("SS1;");
        works->Add(t);
        shown.Add(t);
    }

    CHDTPtr view = std::make_shared<CHDT>();
    CTasksPtr works = std::make_shared<CTasks>();
    CTasks shown;
    std::shared_ptr<CCalendar> calendar = std::make_shared<CCalendar>();
    PrintSet ps;
    CProject project;
    WorkChanges changes;
};

//! Draws the screen at each step, with \a change run before each drawing.
template<typename Change>
void drawScreens(benchmark::State &state, Change change)
{
    Plan plan;
    QImage strip(Width, RulerHeight, QImage::Format_RGB32);
    QImage canvas(Width, Height, QImage::Format_RGB32);
    gfx::PainterSurface stripSurface(&strip);
    gfx::PainterSurface canvasSurface(&canvas);
    DrawObject stripPic(&stripSurface);
    DrawObject canvasPic(&canvasSurface);
    const TimeRulerScene rulers{plan.ps, plan.project, *plan.calendar, true};
    const HdtScene scene{plan.ps, plan.project, plan.shown, nullptr, &plan.changes};
    for (auto _ : state) {
        change(plan);
        DrawTimeRulerOnPicture(rulers, *plan.view, stripPic, strip.size(), canvasPic, canvas.size());
        plan.view->mDJXRectCol.RemoveAll();
        MoxMeta meta;
        meta.GetHDC(&canvasSurface);
        meta.ShadowPic = &canvasPic;
        DrawHdt(scene, *plan.view, &canvasPic, meta, RECT{0, 0, Width, Height}, 0);
        meta.GetHDC(nullptr);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["links"] = double(plan.view->mDJXRectCol.GetDJXCount());
}

void BarChartScreenOf100000Works(benchmark::State &state)
{
    drawScreens(state, [](Plan &) {});
}

void BarChartScreenAfterAChange(benchmark::State &state)
{
    drawScreens(state, [](Plan &plan) { plan.changes.mark(1); });
}

BENCHMARK(BarChartScreenOf100000Works)->Unit(benchmark::kMillisecond);
BENCHMARK(BarChartScreenAfterAChange)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
