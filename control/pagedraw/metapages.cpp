#include "pagedraw/metapages.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "chartparts/timeruler.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtscene.h"
#include "planops/taskgrid.h"
#include "model/cproject.h"
#include "model/drawingend.h"
#include "netdraw/drawdwlt.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/pageplan.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varo {

namespace {

int32_t r(float value)
{
    return vb::CLng(double(value));
}

//! The ruler band at scale 1, pixels, unrounded: the page routines place the band by it.
float rulerBand(const PrintSet &print)
{
    return print.TimeRulerHeight() * 567 / ScreenMetrics::current().twipsPerPixelY();
}

//! \a font at \a points on the picture, then on the layer with its colour.
void useFont(DrawObject &picture, MoxMeta &meta, const FontType &font, float points)
{
    picture.setFontName(font.FontName);
    picture.setFontSize(points);
    picture.ForeColor = gfx::Color(font.FontColor);
    meta.SetFont(picture.Font());
    meta.SetTextColorM(picture.ForeColor);
}

void setClip(MoxMeta &meta, int32_t maxx, int32_t maxy)
{
    meta.MinX = 0;
    meta.MinY = 0;
    meta.maxx = maxx;
    meta.maxy = maxy;
}

struct LegendEntry
{
    int32_t PrintSet::*colour;
    int16_t PrintSet::*style;
    const char16_t *text;
};

constexpr std::array<LegendEntry, 5> Legend{{
    {&PrintSet::WGJC, &PrintSet::StyleGJ, u"关键工作"},
    {&PrintSet::WYBC, &PrintSet::StyleYB, u"非关键工作"},
    {&PrintSet::WdoneC, &PrintSet::StyleDone, u"已完成工作量"},
    {&PrintSet::ZYC, &PrintSet::StyleZY, u"资源"},
    {&PrintSet::WfreeC, &PrintSet::StyleFree, u"自由时间"},
}};

//! The bottom of the framed chart: the legend row starts there.
float framedBottom(const PrintSet &print)
{
    return print.PTrueH() + float(print.ResHeight()) + print.bUp() + print.bTitle();
}

/*!
 * The width of \a view's time axis on the page, from its first shown day
 * to the plan's drawing end and the lead days after it, at the view's
 * own scale: the whole plan, with the room after its last day that the
 * axis shows before its first.
 */
float axisWidth(const CProject &project, int16_t leadDays, const TimeScaledView &view)
{
    return std::max(view.GetDateX(DrawingEnd(project) + leadDays), 0.0f);
}

/*!
 * The right end of the names the bar chart writes in \a body, the chart
 * drawn once into a scratch recording with the page's fonts: a name after a
 * bar ending on the plan's last days runs past the drawing end.
 */
int32_t namesRight(const HdtScene &scene, CHDT &view, DrawObject &picture, const RECT &body, float left)
{
    MoxMeta scratch;
    scratch.CreateMeta(QString(), 0, 0, 0);
    scratch.ShadowPic = &picture;
    int32_t right = body.Left;
    DrawHdt(scene, view, nullptr, scratch, body, left, &right);
    return right;
}

//! Boxes two centimetres wide, centred in a one-centimetre row under the frame, each followed by its text; returns where the row ends.
int32_t drawLegendRow(const PrintSet &print, DrawObject &picture, MoxMeta &meta)
{
    const float pfdsx = print.PFDSX();
    const int32_t g = r(pfdsx * 567 / ScreenMetrics::current().twipsPerPixelY());
    const int32_t w = r(pfdsx * 12);
    const int32_t y1 = r(framedBottom(print) + float(g - w) / 2);
    const int32_t y2 = y1 + w;
    const gfx::Color textColour = gfx::Color(print.WorkFont().FontColor);
    int32_t x = r(pfdsx * 40 + print.bL());
    for (const LegendEntry &entry : Legend) {
        const QString text = QString::fromUtf16(entry.text);
        meta.SetBrush(gfx::Color(print.*entry.colour), print.*entry.style);
        meta.Rectrgn(x, y1, x + 2 * g, y2);
        const int32_t tx = r(pfdsx * 10 + float(x + 2 * g));
        meta.TextPnt(text, tx, y1, 上左对齐);
        meta.SetTextColorM(textColour);
        x = r(float(picture.TextWidth(text)) + pfdsx * 20 + float(tx));
    }
    return x;
}

//! The grid's headings of the printed columns, side by side from the left margin, in the band's height.
void drawTableHeadings(const PrintSet &print, const TaskGrid &grid, MoxMeta &meta, float rh)
{
    const float twipsX = ScreenMetrics::current().twipsPerPixelX();
    RECT cell{0, r(print.bTitle() + print.bUp()), 0, 0};
    cell.Bottom = r(rh + float(cell.Top));
    int32_t x = r(print.bL());
    meta.SetPen_Color(gfx::colors::Black);
    for (int32_t col = 1; col < grid.Cols(); ++col) {
        const int32_t width = grid.ColWidth(col);
        if (width <= 0)
            continue; // a hidden column
        cell.Left = x;
        x = r(float(width) / twipsX + float(cell.Left));
        meta.LineT(x, cell.Top, x, cell.Bottom);
        meta.TextRect(grid.TextMatrix(0, col), cell.Left, cell.Top, x, cell.Bottom, 水平垂直居中);
    }
    meta.LineT(r(print.bL()), cell.Bottom, x, cell.Bottom);
}

} // namespace

QSize DrawHdtMetaPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CHDT &view,
                      DrawObject &picture, MoxMeta &meta)
{
    const float pfdsx = print.PFDSX();
    const float rh = rulerBand(print);
    const float bL = print.bL(), bUp = print.bUp(), bTitle = print.bTitle();
    print.SetLeftDay(view.LeftDay - charts.leadDays);
    print.setOffsetY(r(-bUp - rh - bTitle));
    const float trueH = print.PTrueH(), res = float(print.ResHeight());
    const HdtScene scene{print, plan.project, plan.shown, charts.grid};
    const float table = float(view.GridsAllWidth());
    const float axis = axisWidth(plan.project, charts.leadDays, view);
    RECT body{r(bL), r(bTitle + bUp), r(table + axis + bL), r(trueH + bTitle + bUp)};
    // The axis runs on to the day that holds the end of the names written after the last bars.
    const float names = float(namesRight(scene, view, picture, body, bL)) - bL - table;
    const float trueW = table + std::max(axis, view.GetDateX(std::ceil(view.GetXDate(names))));
    body.Right = r(trueW + bL);
    const float bottom = trueH + bUp + print.bDown() + 100 + bTitle + res;

    meta.SetBrush(gfx::colors::Black, 1);
    meta.SetPen(gfx::colors::Black, gfx::PS_SOLID, 2);
    meta.maxx = r(trueW + bL + print.bR() + 50);
    meta.maxy = r(bottom);
    meta.Rectrgn(r(bL), r(bTitle + bUp), r(trueW + bL + 1), r(trueH + res + bUp + bTitle + 1));
    meta.SetPen(gfx::colors::Black, gfx::PS_SOLID, 1);

    const FontType title = print.TitleFont();
    useFont(picture, meta, title, title.FontSize * pfdsx);
    meta.TextRect(print.Ttext(), r(bL), r(bUp), r(trueW + bL), r(bTitle + bUp), 水平垂直居中);
    const FontType work = print.WorkFont();
    useFont(picture, meta, work, work.FontSize * pfdsx);
    const int32_t legendEnd = drawLegendRow(print, picture, meta);
    meta.SetTextColorM(gfx::colors::Black);

    RECT band{r(bL + float(view.GridsAllWidth())), r(bTitle + bUp), r(trueW + bL), 0};
    band.Bottom = r(rh + float(band.Top));
    const RECT chart{band.Left, band.Bottom, band.Right, r(trueH + bUp + bTitle + res)};
    setClip(meta, band.Right, chart.Bottom);
    const TimeRulerScene rulers{print, plan.project, plan.calendar, charts.verticalTimeLines};
    DrawTimeRuler(rulers, view, nullptr, meta, band, nullptr, chart, true);

    DrawHdt(scene, view, nullptr, meta, body, bL);
    if (charts.grid)
        drawTableHeadings(print, *charts.grid, meta, rh);
    return {r(std::max(trueW + bL, float(legendEnd)) + print.bR()), r(bottom)};
}

QSize DrawDwltMetaPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CDWLT &view,
                       DrawObject &picture, MoxMeta &meta)
{
    const float rh = rulerBand(print);
    const float bL = print.bL(), bUp = print.bUp(), bTitle = print.bTitle();
    const float height = print.GetDwltWMFHeight(), band = print.bRulerHeight();
    const float infoBar = print.PFDSX() * view.mInfoBarW;

    meta.SetTextColorM(gfx::colors::Black);
    print.SetLeftDay(view.LeftDay);
    // The ruler starts right of the info bar and still reaches the plan's end;
    // a centimetre more leaves room for the name of a milestone ending the plan,
    // which stands right of its node.
    const float nameRoom = print.PFDSX() * 567 / ScreenMetrics::current().twipsPerPixelX();
    const float trueW = axisWidth(plan.project, charts.leadDays, view) + nameRoom + (view.bShowInfoBar ? infoBar : 0);
    // The page hangs from the top margin: title, ruler and network alike.
    print.setOffsetY(r(-bUp - rh - bTitle));
    RECT ruler{r(bL), r(bTitle + bUp), r(trueW + bL), 0};
    ruler.Bottom = r(rh + float(ruler.Top));
    RECT chart{ruler.Left, ruler.Bottom, ruler.Right, r(bUp + height + 50)};
    if (print.SetDownTatal)
        chart.Bottom = r(float(chart.Bottom) - band);
    setClip(meta, ruler.Right, chart.Bottom);
    if (view.bShowInfoBar) {
        ruler.Left = r(infoBar + float(ruler.Left));
        chart.Left = r(infoBar + float(chart.Left));
    }
    const TimeRulerScene rulers{print, plan.project, plan.calendar, charts.verticalTimeLines, view.bShowInfoBar,
                                view.mInfoBarW};
    DrawTimeRuler(rulers, view, nullptr, meta, ruler, nullptr, chart, true);
    if (print.SetDownTatal) {
        ruler.Top = r(float(chart.Bottom) + band - rh);
        ruler.Bottom = r(band + float(chart.Bottom));
        DrawTimeRuler(rulers, view, nullptr, meta, ruler, nullptr, chart, false);
        chart.Bottom = r(band + float(chart.Bottom));
    }

    meta.SetBrush(gfx::colors::Black, 1);
    meta.SetPen(gfx::colors::Black, gfx::PS_SOLID, 1);
    setClip(meta, r(bL + trueW + print.bR() + 50), r(bUp + height + 50));
    meta.Rectrgn(chart.Left, chart.Top, chart.Right, chart.Bottom);
    if (view.bShowInfoBar)
        meta.Rectrgn(r(float(chart.Left) - infoBar), r(float(chart.Top) - band), chart.Right, chart.Bottom);

    const FontType title = print.TitleFont();
    useFont(picture, meta, title, title.FontSize);
    meta.TextRect(print.Ttext(), r(bL), r(bUp), r(trueW + bL), r(bTitle + bUp), 水平垂直居中);

    RECT network{r(bL), r(bTitle + bUp), 0, 0};
    network.Right = r(trueW + float(network.Left));
    network.Bottom = r(height + float(network.Top));
    const DwltPlan drawn{plan.project, plan.tasks, plan.shown};
    DwltDrawContext context{print, network, 2, bL};
    context.lineWidth = charts.dwltLineWidth;
    context.nodeSize = charts.dwltNodeSize;
    DrawDwlt(meta, view, drawn, context);
    return {r(bL + trueW + print.bR()), r(bUp + height + print.bDown() + bTitle + float(print.ResHeight()))};
}

} // namespace varo
