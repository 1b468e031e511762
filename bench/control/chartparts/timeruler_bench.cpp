// The time rulers of a ten-year plan fitted to a 1,600-pixel window: three
// rows (day numbers, years, months), alone on the ruler strip (well under
// 2 ms) and with the canvas background of weekends and time lines.
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/paintersurface.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "chartparts/timeruler.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr double Start = 45292; // 2024-01-01
constexpr int Days = 3653;
constexpr int Width = 1600;

struct TenYears
{
    TenYears()
    {
        CRulerSet &axis = *view->RulerSet;
        axis.Ruler(0)->setStartDate(Start);
        axis.Ruler(0)->setUnitX(float(Width) / Days);
        axis.Ruler(0)->setScales(QStringLiteral("月"));
        axis.Ruler(0)->setInterval(1);
        axis.MainRuler()->setScales(QStringLiteral("年"));
        axis.MainRuler()->setInterval(1);
        axis.setShowDays(true);
        view->SetLeftDay(Start);
        ps.mHDT = view;
        FontType font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.FontSize = 8;
        ps.setTimeFont(font);
        calendar.SetWeeklyRest(0, true);
        calendar.SetWeeklyRest(6, true);
        project.StartDate = Start;
        project.restTime = Days;
    }

    std::shared_ptr<CHDT> view = std::make_shared<CHDT>();
    PrintSet ps;
    CCalendar calendar;
    CProject project;
};

//! The band alone on the window's ruler strip.
void RulersOfATenYearPlan(benchmark::State &state)
{
    TenYears plan;
    QImage strip(Width, 60, QImage::Format_RGB32);
    gfx::PainterSurface stripSurface(&strip);
    DrawObject stripPic(&stripSurface);
    const TimeRulerScene scene{plan.ps, plan.project, plan.calendar, true};
    MoxMeta meta;
    meta.ShadowPic = &stripPic;
    for (auto _ : state) {
        strip.fill(Qt::white);
        DrawTimeRuler(scene, *plan.view, &stripPic, meta, RECT{0, 0, Width, 59}, nullptr, RECT{0, 60, Width, 60},
                      true);
        benchmark::DoNotOptimize(strip.constBits());
    }
}

//! The band with the canvas background below it: weekends, time lines, start and end lines.
void RulersAndCanvasBackgroundOfATenYearPlan(benchmark::State &state)
{
    TenYears plan;
    QImage strip(Width, 60, QImage::Format_RGB32);
    QImage canvas(Width, 1000, QImage::Format_RGB32);
    gfx::PainterSurface stripSurface(&strip);
    gfx::PainterSurface canvasSurface(&canvas);
    DrawObject stripPic(&stripSurface);
    DrawObject canvasPic(&canvasSurface);
    const TimeRulerScene scene{plan.ps, plan.project, plan.calendar, true};
    for (auto _ : state) {
        DrawTimeRulerOnPicture(scene, *plan.view, stripPic, strip.size(), canvasPic, canvas.size());
        benchmark::DoNotOptimize(strip.constBits());
    }
}

BENCHMARK(RulersOfATenYearPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(RulersAndCanvasBackgroundOfATenYearPlan)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
