/*
 * Paints one page's slice of the explanation text. Depending on the chart kind, the strip runs
 * across the last page row or down the last page column, and pages outside it return early. For
 * the rest, a slice is worked out from the page sizes, the band is cleared, and the full text box
 * is drawn shifted back by the slice's offset under a clip. Each page must use the same strip
 * size, or the line breaks would differ between pages.
 */
#include "pagedraw/remarkstrip.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "device/surface.h"
#include "pagedraw/clipscope.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace varo {

using vb::CLng;

namespace {

// The band on this page and where this page's slice starts in the whole strip.
struct StripSlice
{
    RECT band;
    //! The strip's text box, in strip pixels.
    RECT strip;
    //! Where this page's part begins along the strip.
    double offset = 0;
    // Tells which axis the offset shifts: horizontal when true, vertical when false.
    bool across = true;
};

// Adds up the widths of this page row. With columns of 800, 800 and 600 pixels and a remark block
// of 200, the strip is 2000 wide and the second page starts at 800.
StripSlice sliceBelow(PrintSet &print, const PageSpot &spot, int32_t contentBottom)
{
    const bool lastColumn = IsLastPageColumn(print, spot);
    StripSlice slice;
    // On the last column the band stops short of the remark block, which takes the corner.
    slice.band = RECT{spot.xa, contentBottom,
                      lastColumn ? CLng(spot.xa + spot.S.cx - double(print.RemarkW())) : spot.xa + spot.S.cx,
                      CLng(contentBottom + double(print.RemarkH()))};
    double width = 0;
    for (int16_t k = 0; k < print.PnumX; ++k) {
        Size page;
        print.CurPageSize(k, spot.r, page);
        width += page.cx;
        if (k < spot.c)
            slice.offset += page.cx;
    }
    width -= print.RemarkW();
    slice.strip = RECT{0, 0, CLng(width), CLng(print.RemarkH())};
    return slice;
}

//! The page picture heights of the rows of page column \a c, or those \a pass counted for its run.
const std::vector<int32_t> &rowHeights(PrintSet &print, PagePass &pass, int16_t c, std::vector<int32_t> &counted)
{
    // The result refers either to the pass's own list or to the caller's vector, so the caller's
    // must outlive its use.
    std::vector<int32_t> &heights = pass.stripRowHeights ? *pass.stripRowHeights : counted;
    // Only the length tells whether the heights are already counted, so a kept list must belong to
    // the same column and scale. Counting moves the page model to other pages.
    if (heights.size() != size_t(std::max<int32_t>(0, print.PnumY))) {
        heights.clear();
        for (int16_t k = 0; k < print.PnumY; ++k) {
            print.GetCurRect(c, k);
            heights.push_back(print.CurPagePicture().AllPicH);
        }
    }
    return heights;
}

StripSlice sliceAtRight(PrintSet &print, PagePass &pass, const PageSpot &spot, int32_t contentBottom)
{
    StripSlice slice;
    slice.across = false;
    const int32_t left = spot.xa + spot.S.cx - spot.P.RemarkW;
    // Taken from the page's own record in spot, which stays valid while the row count moves the
    // page model. On the last row the band ends above the title block.
    slice.band = RECT{left, spot.ya, spot.xa + spot.S.cx,
                      IsLastPageRow(print, spot) ? contentBottom - spot.P.RemarkH : contentBottom};
    std::vector<int32_t> counted;
    const std::vector<int32_t> &heights = rowHeights(print, pass, spot.c, counted);
    double height = 0;
    for (size_t k = 0; k < heights.size(); ++k) {
        height += heights[k];
        if (int32_t(k) < spot.r)
            slice.offset += heights[k];
    }
    height = std::abs(height - print.RemarkH());
    slice.strip = RECT{0, 0, CLng(print.RemarkW() + 2.0), CLng(height)};
    return slice;
}

// An index beyond the list yields an empty string. Other chart kinds get no text, so their band is
// only cleared.
QString stripText(const QStringList &remarkTexts, DrawType kind)
{
    if (kind == 横道图)
        return remarkTexts.value(17);
    if (kind == 双代号)
        return remarkTexts.value(20) + remarkTexts.value(18);
    return QString();
}

void clearBand(gfx::Surface &surface, const QRect &band)
{
    // QRect's right and bottom are the last pixels inside, so the polygon's outer edge needs +1:
    // left 10 and width 5 give right 14 and a corner at 15.
    const std::array<QPoint, 4> corners{band.topLeft(), QPoint(band.right() + 1, band.top()),
                                        QPoint(band.right() + 1, band.bottom() + 1),
                                        QPoint(band.left(), band.bottom() + 1)};
    surface.fillPolygon(corners, gfx::Brush{gfx::BS_SOLID, gfx::colors::White, 0});
}

} // namespace

void DrawRemarkStrip(PrintSet &print, const QStringList &remarkTexts, PagePass &pass, PageTarget &target,
                     const PageSpot &spot)
{
    const FontType font = print.RemarkFont();
    UsePageFont(target, pass.mMeta, font.FontName, font.FontSize * spot.fx, gfx::Color(font.FontColor));
    const int32_t contentBottom = spot.ya + spot.P.AllPicH;
    StripSlice slice;
    if (RemarkBandBelow(print, pass.SavedFlag)) {
        if (!IsLastPageRow(print, spot))
            return;
        slice = sliceBelow(print, spot, contentBottom);
    } else {
        if (!IsLastPageColumn(print, spot))
            return;
        slice = sliceAtRight(print, pass, spot, contentBottom);
    }
    // Inset by one pixel on each side, sparing lines on the band's edge such as the separator:
    // edges 0 and 100 leave pixels 1 to 98. A band without width or height comes out empty and is
    // skipped below.
    const QRect band(QPoint(slice.band.Left + 1, slice.band.Top + 1), QPoint(slice.band.Right - 2, slice.band.Bottom - 2));
    gfx::Surface *surface = target.obj.hdc();
    if (band.isEmpty() || !surface)
        return;
    clearBand(*surface, band);
    const int32_t shift = CLng(slice.offset);
    // With an offset of 800 the text box starts 800 pixels before the band, so the clip shows the
    // strip from that point on.
    const QPoint origin = slice.across ? QPoint(band.left() - shift, band.top()) : QPoint(band.left(), band.top() - shift);
    const RECT text{origin.x() + slice.strip.Left, origin.y() + slice.strip.Top, origin.x() + slice.strip.Right,
                    origin.y() + slice.strip.Bottom};
    const ClipScope clip(surface, band);
    pass.mMeta.DrawTxtEx(surface, stripText(remarkTexts, pass.SavedFlag), text, 上对齐水平居左多行);
}

} // namespace varo
