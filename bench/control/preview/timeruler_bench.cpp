// The time rulers alone for a ten-year plan fitted to a 1,600-pixel window:
// three rows with day numbers, month and week cells, weekend shading and
// vertical time lines on the canvas. Must stay well under 2 ms.
#include "device/drawobject.h"
#include "device/printset.h"
#include "device/paintersurface.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "preview/timeruler.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr double Start = 45292; // 2024-01-01
constexpr int Days = 3653;
constexpr int Width = 1600;

void RulersOfATenYearPlan(benchmark::State &state)
{
    auto view = std::make_shared<CHDT>();
    CRulerSet &axis = *view->RulerSet;
    axis.Ruler(0)->setStartDate(Start);
    axis.Ruler(0)->setUnitX(float(Width) / Days);
    axis.Ruler(0)->setScales(QStringLiteral("月"));
    axis.Ruler(0)->setInterval(1);
    axis.MainRuler()->setScales(QStringLiteral("年"));
    axis.MainRuler()->setInterval(1);
    axis.setShowDays(true);
    view->SetLeftDay(Start);
    PrintSet ps;
    ps.mHDT = view;
    FontType font;
    font.FontName = QStringLiteral("DejaVu Sans");
    font.FontSize = 8;
    ps.setTimeFont(font);
    CCalendar calendar;
    calendar.SetWeeklyRest(0, true);
    calendar.SetWeeklyRest(6, true);
    CProject project;
    project.StartDate = Start;
    project.restTime = Days;

    QImage strip(Width, 60, QImage::Format_RGB32);
    QImage canvas(Width, 1000, QImage::Format_RGB32);
    gfx::PainterSurface stripSurface(&strip);
    gfx::PainterSurface canvasSurface(&canvas);
    DrawObject stripPic(&stripSurface);
    DrawObject canvasPic(&canvasSurface);
    const TimeRulerScene scene{ps, project, calendar, true};
    for (auto _ : state) {
        DrawTimeRulerOnPicture(scene, *view, stripPic, strip.size(), canvasPic, canvas.size());
        benchmark::DoNotOptimize(strip.constBits());
    }
}

BENCHMARK(RulersOfATenYearPlan)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
