/*
 * Fills the two pictures that page thumbnails are cut from: Pic2 with the chart, Pic3 with its
 * time rulers, marks and table headings. To draw, each renderer whitens its picture and aims the
 * shared layer at it through a BufferLayer. Pic3 is laid out in rows: lower ruler at the top,
 * upper ruler under it, then the marks down to the bottom. DrawTableHeaders also serves pages
 * drawn directly; it asks headingBands which bands the page's row carries and writes the same
 * cells into each.
 */
#include "pagedraw/pagebuffers.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "planops/taskgrid.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagecharts.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagetarget.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <vector>

namespace varo {

namespace {

//! A heading band: its top and bottom row.
struct Band
{
    int32_t top;
    int32_t bottom;
};

//! Points the layer at a buffer, its clip box the buffer's size, and back at what it drew on before.
class BufferLayer
{
public:
    BufferLayer(MoxMeta &meta, DrawObject &buffer, QSize size)
        : m_meta(meta), m_kept(meta.mdc), m_shadow(meta.ShadowPic), m_box{meta.MinX, meta.MinY, meta.maxx, meta.maxy}
    {
        meta.GetOBJ(buffer);
        meta.MinX = 0;
        meta.MinY = 0;
        meta.maxx = size.width();
        meta.maxy = size.height();
    }
    ~BufferLayer()
    {
        m_meta.GetHDC(m_kept);
        m_meta.ShadowPic = m_shadow;
        m_meta.MinX = m_box.Left;
        m_meta.MinY = m_box.Top;
        m_meta.maxx = m_box.Right;
        m_meta.maxy = m_box.Bottom;
    }
    BufferLayer(const BufferLayer &) = delete;
    BufferLayer &operator=(const BufferLayer &) = delete;

private:
    MoxMeta &m_meta;
    gfx::Surface *m_kept;
    DrawObject *m_shadow;
    RECT m_box;
};

float screenTwipsY()
{
    return ScreenMetrics::current().twipsPerPixelY();
}

//! The bands \a box gives and the page's row allows.
std::vector<Band> headingBands(const PrintSet &print, const PagePass &pass, const RECT &box, bool bottomAllowed)
{
    const float ruler = print.bRulerHeight();
    const bool lastRow = pass.PageRow + 1 == print.PnumY;
    std::vector<Band> bands;
    // On a single-page pass with SetTatal off, SetDownTatal on and PnumY 3, row 0 gets the top
    // band, row 1 none and row 2 the bottom one. With SetTatal on, each row gets both, if
    // bottomAllowed agrees.
    if (print.SetTatal || !pass.SinglePage || pass.PageRow == 0)
        bands.push_back({box.Top, vb::CLng(box.Top + ruler)});
    if (bottomAllowed && print.SetDownTatal && (print.SetTatal || !pass.SinglePage || lastRow))
        bands.push_back({vb::CLng(box.Bottom - ruler), box.Bottom});
    return bands;
}

//! One heading cell from \a x1 to \a x2 in every band: its text centred, a line at its right end.
void headingCell(PagePass &pass, DrawObject &obj, const std::vector<Band> &bands, const QString &text, int32_t x1,
                 int32_t x2)
{
    for (const Band &band : bands) {
        pass.mMeta.TextRect(text, x1, band.top, x2, band.bottom, 水平垂直居中);
        obj.Line(x2, band.top, x2, band.bottom, gfx::colors::Black);
    }
}

void closeBands(DrawObject &obj, const std::vector<Band> &bands, int32_t left, int32_t right)
{
    for (const Band &band : bands) {
        obj.Line(left, band.top, right, band.top, gfx::colors::Black);
        obj.Line(left, band.bottom, right, band.bottom, gfx::colors::Black);
    }
}

void resourceHeadings(PagePass &pass, DrawObject &obj, const std::vector<Band> &bands, float pfdsx, RECT &box)
{
    float x = float(box.Left);
    for (size_t i = 0; i < 3; ++i) {
        const int32_t x1 = vb::CLng(x);
        // The running sum stays unrounded so that errors don't pile up: three widths of 41 at 0.3
        // from 0 end at 12, 25 and 37, while adding rounded widths would end at 36.
        x += pfdsx * float(pass.ResHeadW[i]);
        headingCell(pass, obj, bands, pass.ResHeads[i], x1, vb::CLng(x));
    }
    closeBands(obj, bands, box.Left, vb::CLng(x));
    // Hands the table's right edge back to the caller; the bar chart's headings leave box as it
    // was.
    box.Right = vb::CLng(x);
}

void gridHeadings(const TaskGrid &grid, PagePass &pass, DrawObject &obj, const std::vector<Band> &bands,
                  float pfdsx, const RECT &box)
{
    const double twipsX = vb::Round(ScreenMetrics::current().twipsPerPixelX());
    float x = float(box.Left);
    // Column 0 holds the row headers; a hidden column has no width.
    for (int32_t i = 1; i < grid.Cols(); ++i) {
        if (grid.ColWidth(i) <= 0)
            continue;
        const int32_t x1 = vb::CLng(x);
        // Grid widths are in twips: 1500 at 15 twips a pixel and a pfdsx of 0.5 add 50 pixels.
        x += float(grid.ColWidth(i) / twipsX * pfdsx);
        headingCell(pass, obj, bands, grid.TextMatrix(0, i), x1, vb::CLng(x));
    }
    closeBands(obj, bands, box.Left, vb::CLng(x));
}

} // namespace

QPoint RenderChartBuffer(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass)
{
    CheckPageSettings(print);
    pass.BufCol = pass.FirstCol;
    pass.BufRow = pass.FirstRow;
    print.GetCurRect(int16_t(pass.FirstCol), int16_t(pass.FirstRow));
    const PicType first = print.CurPagePicture();
    print.setOffsetY(0);
    // A chart that hasn't changed is kept from an earlier call; the page record and the offset
    // above are renewed all the same.
    if (pass.ChartDirty && !pass.Pic2.isNull()) {
        pass.Pic2.fill(Qt::white);
        gfx::PainterSurface surface(&pass.Pic2);
        DrawObject picture(&surface);
        // Declared last so that it goes first: the layer returns to its old surface before the
        // picture and painter surface it points to are gone.
        const BufferLayer layer(pass.mMeta, picture, pass.Pic2.size());
        const RECT clip{0, 0, pass.Pic2.width(), pass.Pic2.height()};
        // A kind without a branch, such as 资源图, leaves Pic2 white, so its thumbnail body shows
        // just what the ruler buffer adds.
        if (pass.SavedFlag == 横道图) {
            DrawPageHdt(print, plan, charts, pass, pass.mMeta, picture, clip, 0);
        } else if (pass.SavedFlag == 双代号) {
            const PageTarget target{picture, &pass.Pic2, pass.Pic2.size()};
            DrawPageDwlt(print, plan, charts, pass, pass.mMeta, target, clip, 0);
        } else if (pass.SavedFlag == 单代号) {
            const PageTarget target{picture, &pass.Pic2, pass.Pic2.size()};
            DrawPageSwlt(print, plan, pass.mMeta, target, pass.Pic2.size(), print.PFDSX());
        } else if (pass.SavedFlag == 画WBS树) {
            const PageTarget target{picture, &pass.Pic2, pass.Pic2.size()};
            DrawPageWbs(print, plan, pass.mMeta, target, pass.Pic2.size(), print.PFDSX());
        }
    }
    pass.ChartDirty = false;
    return {first.OffsetMainPicX, first.OffsetMainPicY};
}

void RenderRulerBuffer(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass,
                       bool atFirstColumn)
{
    const TimeScaledView *view = PageTimeView(print, pass);
    if (pass.Pic3.isNull())
        return;
    // White has no effect under SourceAnd, so without a time view the cleared buffer leaves
    // thumbnails as they are and no old ruler shows.
    pass.Pic3.fill(Qt::white);
    if (!view)
        return;
    gfx::PainterSurface surface(&pass.Pic3);
    DrawObject picture(&surface);
    const BufferLayer layer(pass.mMeta, picture, pass.Pic3.size());
    PageTarget target{picture, &pass.Pic3, pass.Pic3.size()};

    const float pfdsx = print.PFDSX();
    const int32_t rH = vb::CLng(print.TimeRulerHeight() * 567 / screenTwipsY() * pfdsx);
    // An empty box at row rH makes DrawTableHeaders put the top headings below that row and the
    // bottom ones above it, beside the two rulers: with both heights 19, rows 19 to 38 and 0 to
    // 19.
    RECT body{0, rH, 0, rH};
    float left = 0;
    if (atFirstColumn && pass.SavedFlag != 双代号) {
        DrawTableHeaders(print, charts.grid, pass, target, body, true);
        left = pass.SavedFlag == 横道图 ? pfdsx * float(pass.mHdt->GridsAllWidth())
                                        : pfdsx * float(pass.ResHeadW[0] + pass.ResHeadW[1] + pass.ResHeadW[2]);
    }
    RECT band{vb::CLng(left), rH, pass.Pic3.width(), vb::CLng(print.bRulerHeight() + float(rH))};
    if (print.Flag == 双代号 && pass.mDwlt && pass.mDwlt->bShowInfoBar) {
        const float bar = pass.mDwlt->mInfoBarW * pfdsx;
        // The whole band slides right by the info bar's width: 0 to 800 with a bar of 60 becomes
        // 60 to 860, and what passes the buffer's edge isn't painted.
        band.Left = vb::CLng(bar + float(band.Left));
        band.Right = vb::CLng(bar + float(band.Right));
    }
    const RECT marks{band.Left, band.Bottom, band.Right, pass.Pic3.height()};
    const TimeRulerScene scene = PageRulerScene(print, plan, charts, pass);
    DrawTimeRuler(scene, *view, &picture, pass.mMeta, band, &picture, marks, true);
    if (print.SetDownTatal) {
        band.Top = 0;
        band.Bottom = vb::CLng(print.bRulerHeight());
        DrawTimeRuler(scene, *view, &picture, pass.mMeta, band, nullptr, marks, false);
    }
}

void DrawTableHeaders(const PrintSet &print, const TaskGrid *grid, PagePass &pass, PageTarget &target, RECT &box,
                      bool withBottom)
{
    const float pfdsx = print.PFDSX();
    DrawObject &obj = target.obj;
    const FontType font = print.WorkFont();
    obj.ForeColor = gfx::colors::Black;
    obj.setFontName(font.FontName);
    obj.setFontSize(font.FontSize * (target.isPrinter ? print.drawPFDSX() : pfdsx));
    obj.DrawWidth = 1;
    pass.mMeta.SetTextColorM(gfx::Color(font.FontColor));

    // The resource table ignores withBottom and asks for the bottom band itself; headingBands
    // still applies the page settings.
    if (pass.SavedFlag == 资源图) {
        resourceHeadings(pass, obj, headingBands(print, pass, box, true), pfdsx, box);
        return;
    }
    const CHDT *view = print.mHDT.get();
    if (print.Flag != 横道图 || !view || !grid)
        return;
    const int32_t tableWidth = view->GridsAllWidth();
    // A table lying wholly left of the page is skipped: 300 pixels from a box.Left of -400 end at
    // -100.
    if (tableWidth <= 0 || !(pfdsx * float(tableWidth) + float(box.Left) > 0))
        return;
    gridHeadings(*grid, pass, obj, headingBands(print, pass, box, withBottom), pfdsx, box);
}

} // namespace varo
