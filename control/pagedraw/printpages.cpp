/*
 * Prepares the page model for printing: the print scale, the number of pages, the first day shown
 * and the views' starting positions. Page counting first sets PFDSX, since the widths and the
 * paper are measured at that scale. The time-scaled charts are split by the position of their last
 * day, the two drawing kinds by a known extent. First-day placement goes through one shared
 * calculation for the three time-scaled views.
 */
#include "pagedraw/printpages.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "model/drawingend.h"

#include <QScopeGuard>

namespace varo {

namespace {

void splitWidth(PrintSet &print, float width)
{
    int32_t maxx = vb::CLng(width);
    int32_t maxy = 0;
    print.SetNumXY(maxx, maxy);
}

//! The first printed day of \a view, as days from the project start.
double firstPrintedDay(const PrintSet &print, const TimeScaledView &view, bool limited, int32_t regionStart,
                       const CProject &project)
{
    // PreSpace is in centimetres, 567 twips each: 1 cm at 15 twips per pixel and scale 1 is 37.8
    // pixels. If the view finds the start less 3.78 days there, n becomes -4.
    const double lead = double(print.PreSpace) * 567 / ScreenMetrics::current().twipsPerPixelX() * print.PFDSX();
    const double day = view.GetXDate(float(-lead));
    double n = vb::Round(day - project.StartDate);
    if (print.PreSpace >= 0 && n == 0)
        n = -1;
    // With a print window, n counts from the window's first day: a window starting at day 30 with
    // n = -1 gives 29.
    return limited ? regionStart + n : n;
}

// A template because the window fields are read from the concrete view type, while the day
// arithmetic takes the common base.
template<typename View>
void moveToFirstPrintedDay(const PrintSet &print, View &view, const CProject &project)
{
    const double n = firstPrintedDay(print, view, view.blnTimeRegion, view.StartTimeRegion, project);
    view.SetLeftDay(project.StartDate + n);
}

} // namespace

void CalcPrintPages(PrintSet &print, const CProject &project, int16_t leadDays)
{
    if (print.blnFit) {
        print.setPFDSX(1);
        print.setDrawPFDSX(1);
    } else {
        print.setPFDSX(print.drawPFDSX());
    }
    // Set up before any width is measured, so the preview factor returns even if SetNumXY throws.
    // The measuring itself runs without that factor.
    const auto printScale = qScopeGuard([&print] { print.setPFDSX(print.PreviewPFDSX * print.drawPFDSX()); });
    switch (print.Flag) {
    case 横道图: {
        const CHDT &view = *print.mHDT;
        const double end = view.blnTimeRegion ? project.StartDate + double(view.EndTimeRegion) : DrawingEnd(project);
        splitWidth(print, print.drawPFDSX() * float(view.GridsAllWidth()) + view.GetDateX(end));
        break;
    }
    case 双代号: {
        const CDWLT &view = *print.mDWLT;
        // The window's end gets the lead days twice: with leadDays 1 and EndTimeRegion 30 the
        // drawing ends at the start plus 32.
        const double end = view.blnTimeRegion ? project.StartDate + double(view.EndTimeRegion) + 2.0 * leadDays
                                              : DrawingEnd(project);
        splitWidth(print, view.GetDateX(end));
        break;
    }
    default:
        break;
    }
}

void CountDrawingPages(PrintSet &print, QSize extent)
{
    // Returning here leaves PFDSX as it was, along with the page grid.
    if ((print.Flag != 单代号 && print.Flag != 画WBS树) || extent.isEmpty())
        return;
    // Counted at the scale the pages are drawn at, the preview's or printer's
    // factor included, as the paper is measured.
    const float scale = print.PreviewPFDSX * print.drawPFDSX();
    print.setPFDSX(scale);
    int32_t across = vb::CLng(double(scale) * extent.width());
    int32_t down = vb::CLng(double(scale) * extent.height());
    print.SetNumXY(across, down);
}

// PageSettingsScope saves the left day for these same three kinds; a kind added here needs adding
// there too, or its moved day would outlast the page.
void SetPageLeftDay(PrintSet &print, const CProject &project)
{
    print.setOffsetX(0);
    switch (print.Flag) {
    case 横道图: moveToFirstPrintedDay(print, *print.mHDT, project); break;
    case 双代号: moveToFirstPrintedDay(print, *print.mDWLT, project); break;
    case 资源图: moveToFirstPrintedDay(print, *print.mZYT, project); break;
    default: break;
    }
}

void ResetViewOrigins(PrintSet &print, const CProject &project, const std::shared_ptr<CTasks> &works,
                      const std::shared_ptr<CCalendar> &calendar, int16_t leadDays)
{
    // All three time-scaled views are dereferenced whichever chart is active, so each must exist.
    CHDT &hdt = *print.mHDT;
    CDWLT &dwlt = *print.mDWLT;
    const double firstDay = project.StartDate - leadDays;
    hdt.SetLeftDay(firstDay);
    dwlt.SetLeftDay(firstDay);
    print.mZYT->SetLeftDay(firstDay);
    // The screen's twips per pixel are whole numbers, as the ruler strip beside the grid measures them.
    const auto twipsPerPixelY = float(vb::Round(ScreenMetrics::current().twipsPerPixelY()));
    // Negative, to push the rows down: a 2 cm ruler at 15 twips per pixel is 75.6 pixels, giving
    // -76.
    hdt.OffsetY = -vb::CLng(hdt.TimeRulerHeight * 567 / twipsPerPixelY);
    dwlt.OffsetY = 0;
    hdt.mTasks = works;
    dwlt.mTasks = works;
    hdt.mCalendar = calendar;
}

} // namespace varo
