/*
 * Places the title text in its band, clipped to the page. The box is worked out first, either as
 * wide as this page or as wide as the whole strip of pages. A strip-wide box reaches past the
 * page's edges, so the clip must be in place before the text is drawn.
 */
#include "pagedraw/pagetitle.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "pagedraw/clipscope.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pagenumber.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

namespace varo {

using vb::CLng;

namespace {

// The title's box: across the page with margins on every page, else across
// the whole strip shifted by where this page's cut-out starts in it.
RECT titleBox(const PrintSet &print, const PageSpot &spot)
{
    RECT box;
    if (print.aLLB) {
        box.Left = spot.xa;
        box.Right = spot.xa + spot.S.cx;
    } else {
        // If this page's cut-out starts 700 pixels into the strip, the box begins 700 pixels left
        // of the page, which keeps the centre at one strip position for each page.
        box.Left = spot.xa - spot.P.OffsetMainPicX;
        box.Right = CLng(box.Left + double(print.PTrueW()));
    }
    const double band = print.bTitle();
    if (spot.thumbnail) {
        box.Top = CLng(spot.base.y() + double(print.bUp()));
        box.Bottom = CLng(spot.base.y() + double(print.bUp()) + band);
    } else {
        // Measured upwards from the content's top, because spot.ya already lies below the band.
        box.Top = CLng(spot.ya - band);
        box.Bottom = spot.ya;
    }
    return box;
}

} // namespace

void DrawPageTitle(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot)
{
    if (!CarriesTitleBand(print, spot))
        return;
    const int32_t clipTop = spot.thumbnail ? spot.base.y() : 0;
    const ClipScope clip(target.obj.hdc(), QRect(spot.xa, clipTop, spot.S.cx, spot.S.cy));
    const FontType font = print.TitleFont();
    UsePageFont(target, pass.mMeta, font.FontName, font.FontSize * spot.fx, gfx::Color(font.FontColor));
    const RECT box = titleBox(print, spot);
    pass.mMeta.TextRect(print.Ttext(), box.Left, box.Top, box.Right, box.Bottom, 水平垂直居中);
    if (print.aLLB)
        DrawPageNumber(print, pass, target, spot);
}

} // namespace varo
