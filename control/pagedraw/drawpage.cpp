/*
 * Composes one page, either whole on a picture or printer, or as a thumbnail. Both ways first open
 * a scope that keeps the page settings, attach the pass's drawing layer to the target and describe
 * the page in a PageSpot, then draw the body and the decorations from it. DrawPage works out the
 * scales itself and places the page before drawing, while the thumbnail takes the scale as it
 * stands in the page settings. The guards end in reverse order, so the layer lets go of the target
 * before the settings scope closes.
 */
#include "pagedraw/drawpage.h"

#include "base/screenmetrics.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/pagemessages.h"
#include "device/printset.h"
#include "device/surface.h"
#include "pagedraw/pagebody.h"
#include "pagedraw/pagedecorations.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagesettingsscope.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"

#include <QScopeGuard>

namespace varo {

namespace {

QString noDayWidth()
{
    return u"时间标尺上一天的宽度为0，无法排页。\r请重新设置"_qs;
}

//! The layer draws on the target within its size, black text, and lets it go when the page is done.
[[nodiscard]] auto layerOn(MoxMeta &layer, PageTarget &target)
{
    // The caller must hold the returned guard: dropped at once, it would detach the layer before
    // anything is drawn.
    layer.GetOBJ(target.obj);
    layer.MinX = 0;
    layer.MinY = 0;
    layer.maxx = target.scale.width();
    layer.maxy = target.scale.height();
    return qScopeGuard([&layer] { layer.GetHDC(nullptr); });
}

PageSpot spotOf(const PagePass &pass, QPoint base, bool thumbnail)
{
    PageSpot spot;
    spot.c = pass.PageCol;
    spot.r = pass.PageRow;
    spot.thumbnail = thumbnail;
    spot.base = base;
    return spot;
}

} // namespace

void CheckPageSettings(const PrintSet &print)
{
    // The negated comparison also refuses NaN.
    if (!(float(print.Pwidth()) - print.bL() - print.bR() > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomAcross());
    if (!(float(print.Pheight()) - print.bUp() - print.bDown() > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomForRow());
    // The other kinds are done here; row height and day width are checked for these three alone.
    if (print.Flag != 横道图 && print.Flag != 双代号 && print.Flag != 资源图)
        return;
    if (!(print.RowHeight() > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomForRow());
    if (!(print.UnitX() > 0))
        throw VbError(VbError::InvalidArgument, noDayWidth());
}

void DrawPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const QStringList &remarkTexts,
              PagePass &pass, PageTarget &target)
{
    CheckPageSettings(print);
    const PageSettingsScope kept(print);
    // On a printer this is the ratio of pixel sizes: 15 twips on screen and 3 on paper give 5, so
    // a drawing scale of 2 becomes 10.
    print.PreviewPFDSX = target.isPrinter
        ? float(ScreenMetrics::current().twipsPerPixelX() / target.printerTwipsX)
        : target.zoom;
    if (target.isPrinter)
        print.setPrinterPFDSX(print.drawPFDSX() * print.PreviewPFDSX);
    else
        print.setPFDSX(print.drawPFDSX() * print.PreviewPFDSX);
    // Thin lines and dashes keep their size on paper, whose pixels are finer than the screen's.
    gfx::Surface &surface = *target.obj.hdc();
    // The old scale is captured before it is changed, and is put back even when drawing throws.
    const auto screenPixels = qScopeGuard([&surface, was = surface.pixelScale()] { surface.setPixelScale(was); });
    surface.setPixelScale(print.PreviewPFDSX);
    // A picture shows the sheet with its unprintable edge; the printer starts at its printable area.
    const QPoint base = target.isPrinter ? QPoint() : QPoint(vb::CLng(print.bMarginX()), vb::CLng(print.bMarginY()));
    PageSpot spot = spotOf(pass, base, false);
    spot.s = print.PFDSX();
    spot.fx = target.isPrinter ? print.drawPFDSX() : print.PFDSX();
    const auto layer = layerOn(pass.mMeta, target);
    if (!print.bShowTimeScale)
        print.SetDownTatal = false;
    pass.PSetRemarkHV = print.SetRemarkHV;
    PlacePage(print, pass, spot);
    SetPageLeftDay(print, plan.project);
    DrawPageBody(print, plan, charts, pass, target, spot);
    DrawPageDecorations(print, plan.project, remarkTexts, pass, target, spot);
}

void ComposeThumbnailPage(PrintSet &print, const CProject &project, const QStringList &remarkTexts, PagePass &pass,
                          PageTarget &target, QPoint corner, QPoint firstOffset)
{
    const PageSettingsScope kept(print);
    const auto layer = layerOn(pass.mMeta, target);
    pass.mMeta.SetTextColorM(gfx::colors::Black);
    // Colour, width and style are set here so that the thumbnail does not depend on what the
    // target was last drawn with.
    target.obj.ForeColor = gfx::colors::Black;
    target.obj.DrawWidth = 1;
    target.obj.DrawStyle = gfx::PS_SOLID;
    PageSpot spot = spotOf(pass, corner, true);
    spot.s = print.PFDSX();
    spot.fx = print.PFDSX();
    DrawThumbnailBody(print, pass, target, spot, firstOffset);
    DrawPageDecorations(print, project, remarkTexts, pass, target, spot);
}

} // namespace varo
