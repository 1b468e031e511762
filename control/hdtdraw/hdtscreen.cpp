/*
 * Renders the bar chart's window view into two images. The page model is switched to the window
 * first, because the offsets that follow use its scale; those offsets are stored in the view
 * before the rulers, bars and frames are drawn. All three layers share the canvas, so their order
 * decides what covers what. The scroll range is worked out along the way and returned.
 */
#include "hdtdraw/hdtscreen.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "chartparts/timeruler.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "hdtdraw/drawhdt.h"
#include "model/drawingend.h"
#include "planops/taskgrid.h"
#include "views/chdt.h"

#include <QImage>

namespace varo {

namespace {

// This value is green whether its bytes are read in RGB or BGR order.
constexpr gfx::Color Green = 0x00FF00;

void frameWork(DrawObject &pic, const RECT &box)
{
    pic.Line(box.Left, box.Top, box.Right, box.Top, Green);
    pic.Line(box.Right, box.Top, box.Right, box.Bottom, Green);
    pic.Line(box.Right, box.Bottom, box.Left, box.Bottom, Green);
    pic.Line(box.Left, box.Bottom, box.Left, box.Top, Green);
}

} // namespace

std::optional<ScrollRange> DrawHdtScreen(const HdtScreen &screen, QImage &ruler, QImage &canvas)
{
    const HdtScene &scene = screen.chart;
    PrintSet &print = scene.print;
    CHDT &view = *print.mHDT;
    const CProject &project = scene.project;
    const TaskGrid &grid = *scene.grid;
    const double twipsPerPixelY = int32_t(vb::Round(ScreenMetrics::current().twipsPerPixelY()));
    // Emptied so that entries of an earlier drawing do not remain.
    view.mDJXRectCol.RemoveAll();
    DrawTargetScope::switchTo(print, 横道图, 窗体);
    const QSize canvasSize = canvas.size();
    const QSize rulerSize = ruler.size();

    // The chart row of the grid's top row starts right below the ruler strip, level with it.
    view.OffsetX = int32_t(vb::Round(view.RulerSet->GetDatePos(view.LeftDay) * print.PFDSX()));
    // The height of row 1 stands for every row above the top one. With top row 5, 300 twips per
    // row, 15 twips per pixel and a strip of 40 pixels, the offset is 4 * 300 / 15 - 40 = 40.
    view.OffsetY = int32_t(
        vb::Round((grid.TopRow() - 1) * double(grid.RowHeight(1)) / twipsPerPixelY - rulerSize.height()));

    const double endDay = DrawingEnd(project) + screen.daysBeforeStart;
    const double dayAtWidth = view.RulerSet->GetPosDate(float(canvasSize.width()));
    const double dayAtHalf = view.RulerSet->GetPosDate(float(canvasSize.width()) / 2);
    const std::optional<ScrollRange> range = ChartScrollRange(endDay, dayAtWidth, dayAtHalf);

    gfx::PainterSurface rulerSurface(&ruler);
    gfx::PainterSurface canvasSurface(&canvas);
    DrawObject rulerPic(&rulerSurface);
    DrawObject canvasPic(&canvasSurface);
    const TimeRulerScene rulers{print, project, screen.calendar, screen.verticalTimeLines};
    DrawTimeRulerOnPicture(rulers, view, rulerPic, rulerSize, canvasPic, canvasSize);
    MoxMeta meta;
    meta.GetHDC(&canvasSurface);
    meta.ShadowPic = &canvasPic;
    // The clip reaches one row height below the canvas: 600 pixels and a row of 300 twips at 15
    // twips per pixel give a bottom of 620.
    const RECT clip{0, 0, canvasSize.width(), int32_t(vb::Round(view.RowHeight / twipsPerPixelY + canvasSize.height()))};
    DrawHdt(scene, view, &canvasPic, meta, clip, 0);
    // Frames come last so that they lie over the bars; time style 0 gets none.
    if (view.SelTasks && view.TStyle != 0) {
        for (const CTaskPtr &work : *view.SelTasks)
            frameWork(canvasPic, view.GetTaskRect(*work));
    }
    meta.GetHDC(nullptr);
    return range;
}

} // namespace varo
