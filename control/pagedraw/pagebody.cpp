/*
 * Places one page of a chart and draws its body, either straight onto the target or, for a
 * thumbnail, cut out of ready-made buffers. PlacePage fills a PageSpot that the drawing functions
 * read; DrawThumbnailBody calls it itself, while DrawPageBody needs it done beforehand. Both map
 * the drawing to the page by one rule: a point of the scaled drawing lands at the body corner plus
 * its position less the page's OffsetMainPic values. The print model's offsets are shared state,
 * moved for a drawn body and then put back.
 */
#include "pagedraw/pagebody.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "device/surface.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/clipscope.h"
#include "pagedraw/pageblockcopy.h"
#include "pagedraw/pagebuffers.h"
#include "pagedraw/pagecharts.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

namespace varo {

namespace {

constexpr int32_t noBandTop = -9999;

//! \a box as a clip box: GDI's right and bottom edges lie outside it.
QRect clipBox(const RECT &box)
{
    // A QRect built from two points includes both corners, so 10 to 110 becomes pixels 10 to 109,
    // 100 wide.
    return QRect(QPoint(box.Left, box.Top), QPoint(box.Right - 1, box.Bottom - 1));
}

//! The chart's offsets, moved for one page's drawing and put back however it ends.
class KeptOffsets
{
public:
    explicit KeptOffsets(PrintSet &print) : m_print(print), m_x(print.OffsetX()), m_y(print.OffsetY()) {}
    ~KeptOffsets()
    {
        m_print.setOffsetX(m_x);
        m_print.setOffsetY(m_y);
    }
    // A copy would put the offsets back a second time, perhaps after they had been moved again.
    KeptOffsets(const KeptOffsets &) = delete;
    KeptOffsets &operator=(const KeptOffsets &) = delete;

private:
    PrintSet &m_print;
    int32_t m_x;
    int32_t m_y;
};

bool hasTimeAxis(DrawType kind)
{
    return kind == 横道图 || kind == 双代号 || kind == 资源图;
}

//! Width of the table left of the time axis, pixels at PFDSX.
float tableWidth(const PrintSet &print, const PagePass &pass)
{
    switch (pass.SavedFlag) {
    case 横道图: return print.PFDSX() * float(pass.mHdt->GridsAllWidth());
    case 资源图: return print.PFDSX() * float(pass.ResHeadW[0] + pass.ResHeadW[1] + pass.ResHeadW[2]);
    default: return 0;
    }
}

void fillSheet(gfx::Surface &surface, const QRect &sheet)
{
    const gfx::Pen pen = surface.pen();
    const gfx::Brush brush = surface.brush();
    surface.setPen(gfx::Pen{gfx::PS_SOLID, 1, gfx::colors::White});
    surface.setBrush(gfx::Brush{gfx::BS_SOLID, gfx::colors::White, 0});
    // The sheet includes its right and bottom edge.
    surface.rectangle(sheet.left(), sheet.top(), sheet.right() + 1, sheet.bottom() + 1);
    surface.setPen(pen);
    surface.setBrush(brush);
}

//! The page's frame of drawing: its drawable area, less the title band on the first row.
RECT pageClip(const PrintSet &print, const PageSpot &spot)
{
    RECT clip{spot.xa, spot.ya, spot.xa + spot.S.cx, spot.ya + spot.S.cy + 1};
    // PlacePage has already pushed ya down by the title band here, so the bottom gives up the same
    // height: ya 80 with 30 of title in it and S.cy 1000 ends at 1051, not 1081.
    if (spot.r == 0)
        clip.Bottom = vb::CLng(float(clip.Bottom) - print.bTitle());
    return clip;
}

//! The top band from the page origin to the body, or one above the clip that leaves only the marks through the body.
RECT topBand(const PageSpot &spot, int32_t left)
{
    if (spot.P.UpTimeH > 0)
        return {left, spot.ya, spot.xa + spot.w, spot.y0};
    return {left, noBandTop, spot.xa + spot.w, 0};
}

void drawBarChartPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass,
                      PageTarget &target, const PageSpot &spot)
{
    const PicType &P = spot.P;
    const TimeRulerScene scene = PageRulerScene(print, plan, charts, pass);
    const TimeScaledView &view = *pass.mHdt;
    {
        RECT clip = pageClip(print, spot);
        // The lower ruler ends at AllPicH, which may reach below the drawable area; the clip must
        // not cut it.
        clip.Bottom = std::max(clip.Bottom, spot.ya + P.AllPicH);
        const ClipScope page(target.obj.hdc(), clipBox(clip));
        target.obj.ForeColor = gfx::colors::Black;
        target.obj.DrawWidth = 1;
        target.obj.DrawStyle = gfx::PS_SOLID;
        // Only the leftmost pages carry the table. Its bottom headings are left out when a
        // resource band lies between the body and the lower ruler.
        if (spot.c == 0) {
            RECT box{spot.xa, spot.ya, spot.xa + spot.S.cx, spot.ya + P.AllPicH};
            DrawTableHeaders(print, charts.grid, pass, target, box, P.ResH == 0);
        }
        // x0 less OffsetMainPicX is where the drawing's left edge falls on this page, and the axis
        // starts a table's width further right. With x0 100, OffsetMainPicX 700 and a table of 300
        // that is -300, so this page begins partway along the axis.
        const int32_t axisLeft = vb::CLng(print.PFDSX() * float(pass.mHdt->GridsAllWidth())
                                          + float(spot.x0 - P.OffsetMainPicX));
        RECT band = topBand(spot, axisLeft);
        const RECT body{band.Left, spot.y0, band.Right, spot.y0 + P.MainPicH};
        DrawTimeRuler(scene, view, &target.obj, pass.mMeta, band, &target.obj, body, true);
        if (P.DownTimeH > 0) {
            band.Top = spot.y0 + P.MainPicH + P.ResH;
            band.Bottom = spot.ya + P.AllPicH;
            DrawTimeRuler(scene, view, &target.obj, pass.mMeta, band, nullptr, body, false);
        }
    }
    const RECT body{spot.x0, spot.y0, spot.xa + spot.w, spot.y0 + P.MainPicH};
    // The page clip ended with the block above; from here the bars are held to the body and can't
    // run over headings or rulers.
    const ClipScope bodyClip(target.obj.hdc(), clipBox(body));
    const KeptOffsets offsets(print);
    // Offsets count in unscaled pixels, hence the division: OffsetMainPicY 800, y0 200, PFDSX 2
    // and no earlier offset give 300. The sideways shift goes to DrawPageHdt as its last argument
    // instead.
    print.setOffsetY(vb::CLng(float(P.OffsetMainPicY - spot.y0) / print.PFDSX() + float(print.OffsetY())));
    DrawPageHdt(print, plan, charts, pass, pass.mMeta, target.obj, body, float(spot.x0 - P.OffsetMainPicX));
}

void drawNetworkPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass,
                     PageTarget &target, const PageSpot &spot)
{
    const PicType &P = spot.P;
    const CDWLT &view = *pass.mDwlt;
    const TimeRulerScene scene = PageRulerScene(print, plan, charts, pass);
    {
        const ClipScope page(target.obj.hdc(), clipBox(pageClip(print, spot)));
        // Unlike the offsets, the page numbers, mCurDownTimeY and bDrawTimelineTitle stay set in
        // the print model after this page.
        print.mCurPageX = spot.c;
        print.mCurPageY = spot.r;
        int32_t left = spot.x0 - P.OffsetMainPicX;
        if (view.bShowInfoBar)
            left += vb::CLng(view.mInfoBarW * print.PFDSX());
        RECT band = topBand(spot, left);
        const RECT body{band.Left, spot.y0, band.Right, spot.y0 + P.MainPicH};
        DrawTimeRuler(scene, view, &target.obj, pass.mMeta, band, &target.obj, body, true);
        if (P.UpTimeH > 0)
            print.bDrawTimelineTitle = true;
        if (P.DownTimeH > 0) {
            band.Top = spot.y0 + P.MainPicH + P.ResH;
            // The lower band's height comes from the ruler's own height here, not from AllPicH as
            // on the bar chart: 1 at 15 twips a pixel and PFDSX 2 is 75.6 pixels.
            const float ruler = print.TimeRulerHeight() * 567 / ScreenMetrics::current().twipsPerPixelY();
            band.Bottom = vb::CLng(ruler * print.PFDSX() + float(band.Top));
            print.mCurDownTimeY = float(band.Top);
            DrawTimeRuler(scene, view, &target.obj, pass.mMeta, band, nullptr, body, false);
        }
    }
    const int32_t right = pass.PSetRemarkHV ? spot.x0 + spot.S.cx : spot.xa + spot.S.cx - P.RemarkW;
    const RECT body{spot.x0, spot.y0, right, spot.y0 + P.MainPicH};
    const ClipScope bodyClip(target.obj.hdc(), clipBox(body));
    const KeptOffsets offsets(print);
    print.setOffsetY(vb::CLng(float(P.OffsetMainPicY - spot.y0) / print.PFDSX() + float(print.OffsetY())));
    DrawPageDwlt(print, plan, charts, pass, pass.mMeta, target, body, float(spot.x0 - P.OffsetMainPicX));
}

//! The body of a network or tree page: its cut-out of the drawing, the view's offsets moved to it and back.
void drawCutOutPage(PrintSet &print, const PagePlan &plan, PagePass &pass, PageTarget &target, const PageSpot &spot)
{
    const PicType &P = spot.P;
    const RECT body{spot.x0, spot.y0, spot.x0 + P.MainPicW, spot.y0 + P.MainPicH + 1};
    const ClipScope bodyClip(target.obj.hdc(), clipBox(body));
    const KeptOffsets offsets(print);
    // The same shift as the vertical one, with the sign turned: x0 100, OffsetMainPicX 500 and
    // PFDSX 2 raise OffsetX by 200. Both shifts go through the print model because these two
    // charts take no left edge as an argument.
    print.setOffsetX(vb::CLng(float(print.OffsetX()) - float(spot.x0 - P.OffsetMainPicX) / print.PFDSX()));
    print.setOffsetY(vb::CLng(float(P.OffsetMainPicY - spot.y0) / print.PFDSX() + float(print.OffsetY())));
    if (pass.SavedFlag == 画WBS树)
        DrawPageWbs(print, plan, pass.mMeta, target, target.scale, spot.fx);
    else
        DrawPageSwlt(print, plan, pass.mMeta, target, target.scale, spot.fx);
}

} // namespace

void PlacePage(PrintSet &print, const PagePass &pass, PageSpot &spot)
{
    const bool marginsX = print.aLLB || spot.c == 0;
    const bool marginsY = print.aLLB || spot.r == 0;
    if (spot.thumbnail) {
        spot.xa = spot.base.x() + (marginsX ? vb::CLng(print.bL()) : 0);
        spot.ya = spot.base.y() + (marginsY ? vb::CLng(print.bUp()) : 0);
    } else {
        spot.xa = marginsX ? vb::CLng(float(spot.base.x()) + print.bL()) : spot.base.x();
        spot.ya = marginsY ? vb::CLng(float(spot.base.y()) + print.bUp()) : spot.base.y();
    }
    // The title is added to a ya that is already rounded: base 10, bUp 20.4 and a title of 15.3
    // give 30, then 45, where a single sum would give 46.
    if (marginsY)
        spot.ya = vb::CLng(float(spot.ya) + print.bTitle());
    // Has to come first: CurPagePicture takes no page number and returns the record of the current
    // page.
    print.GetCurRect(spot.c, spot.r);
    spot.P = print.CurPagePicture();
    print.CurPageSize(spot.c, spot.r, spot.S);
    spot.x0 = spot.xa + spot.P.OffsetPagePicX;
    spot.y0 = spot.ya + spot.P.OffsetPagePicY;
    spot.w = pass.PSetRemarkHV ? spot.S.cx : spot.S.cx - spot.P.RemarkW;
}

void DrawThumbnailBody(PrintSet &print, PagePass &pass, PageTarget &target, PageSpot &spot, QPoint firstOffset)
{
    gfx::Surface &surface = *target.obj.hdc();
    const int32_t edgeX = vb::CLng(print.bMarginX());
    const int32_t edgeY = vb::CLng(print.bMarginY());
    fillSheet(surface, QRect(QPoint(spot.base.x() - edgeX, spot.base.y() - edgeY),
                             QPoint(spot.base.x() + pass.ThumbW + edgeX, spot.base.y() + pass.ThumbH + edgeY)));
    PlacePage(print, pass, spot);
    // Without an image there is no page for SourceAnd to read; spot has been placed by now and
    // stays usable.
    if (!target.image)
        return;
    const QImage &page = *target.image;
    const PicType &P = spot.P;
    if (pass.SavedFlag != 其他)
        CopyBlock(surface, page, {spot.x0, spot.y0}, {spot.w, P.MainPicH + 1}, pass.Pic2,
                  {P.OffsetMainPicX, P.OffsetMainPicY}, BlockOp::SourceCopy);
    if (!hasTimeAxis(pass.SavedFlag))
        return;
    const float ruler = print.bRulerHeight();
    // Pic3 holds the lower ruler at its top, then the upper ruler, then the marks. A page with an
    // upper ruler starts its cut at the second band, any other past both: a ruler of 40 gives row
    // 40 or 82.
    const int32_t marksY = P.UpTimeH > 0 ? vb::CLng(ruler) : vb::CLng(2 * ruler + 2);
    // ANDed so that the chart copied just before shows through the white of the ruler buffer; the
    // other order would cover the rulers.
    CopyBlock(surface, page, {spot.xa, spot.ya}, {spot.w, P.UpTimeH + P.MainPicH}, pass.Pic3,
              {P.OffsetMainPicX, marksY}, BlockOp::SourceAnd);
    if (P.DownTimeH <= 0)
        return;
    const int32_t height = vb::CLng(ruler + 1);
    const int32_t y = vb::CLng(float(spot.ya + P.AllPicH) - ruler);
    if (P.ResH > 0 && spot.c == 0) {
        // The table's part of the band is left out above the resource band.
        const int32_t table = vb::CLng(tableWidth(print, pass));
        // Source and target both move right by the table's width, so the dates stay in line with
        // those above.
        CopyBlock(surface, page, {spot.xa + table, y}, {spot.w - table, height}, pass.Pic3,
                  {P.OffsetMainPicX + table, 0}, BlockOp::SourceAnd);
    } else {
        CopyBlock(surface, page, {spot.xa, y}, {spot.w, height}, pass.Pic3, {P.OffsetMainPicX - firstOffset.x(), 0},
                  BlockOp::SourceAnd);
    }
}

void DrawPageBody(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass,
                  PageTarget &target, const PageSpot &spot)
{
    switch (pass.SavedFlag) {
    case 横道图: drawBarChartPage(print, plan, charts, pass, target, spot); break;
    case 双代号: drawNetworkPage(print, plan, charts, pass, target, spot); break;
    case 单代号:
    case 画WBS树: drawCutOutPage(print, plan, pass, target, spot); break;
    default: break;
    }
}

} // namespace varo
