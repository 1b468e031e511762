#include "pagedraw/pageframe.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/frameunits.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

namespace varo {

using vb::CLng;

namespace {

// Which sides of the frame lie on this page.
struct Sides
{
    bool left, right, top, bottom;
};

Sides sidesOf(const PrintSet &print, const PageSpot &spot)
{
    if (print.aLLB)
        return {true, true, true, true};
    return {spot.c == 0, IsLastPageColumn(print, spot), spot.r == 0, IsLastPageRow(print, spot)};
}

// The sides of the rectangle (xL, yT)-(xR, yB) that lie on the page, left, right, top, bottom.
void drawSides(DrawObject &obj, const Sides &sides, int32_t xL, int32_t yT, int32_t xR, int32_t yB, int32_t width)
{
    obj.DrawWidth = width;
    if (sides.left)
        obj.Line(xL, yT, xL, yB, 0);
    if (sides.right)
        obj.Line(xR, yT, xR, yB, 0);
    if (sides.top)
        obj.Line(xL, yT, xR, yT, 0);
    if (sides.bottom)
        obj.Line(xL, yB, xR, yB, 0);
}

bool hasNoFrame(const PrintSet &print, const PagePass &pass)
{
    return pass.SavedFlag == 其他 && (print.Tname == QStringLiteral("ANY_MSH") || print.Tname == QStringLiteral("PROCAL"));
}

// The rule under the title band: on pictures of thumbnails it marks every
// title band; on the zoom view and paper only the top of a remark block at
// the right, or the band of the last column when every page has margins.
void drawTitleRule(const PrintSet &print, const PagePass &pass, PageTarget &target, const PageSpot &spot,
                   int32_t xL, int32_t xR, int32_t y)
{
    const bool below = RemarkBandBelow(print, pass.SavedFlag);
    const bool lastColumn = IsLastPageColumn(print, spot);
    int32_t from = xL;
    if (spot.thumbnail) {
        if (print.aLLB ? !lastColumn : spot.r != 0)
            return;
        if (below && print.StyleBorder == 0)
            return;
    } else {
        if (below || !lastColumn)
            return;
        if (!print.aLLB) {
            if (spot.r != 0)
                return;
            from = CLng(xR - double(print.RemarkW()));
        }
    }
    target.obj.DrawWidth = 1;
    target.obj.Line(from, y, xR, y, 0);
}

} // namespace

void DrawPageFrame(const PrintSet &print, PagePass &pass, PageTarget &target, PageSpot &spot)
{
    DrawObject &obj = target.obj;
    const FrameUnits units = FrameUnits::of(print, target, spot.s);
    obj.DrawStyle = gfx::PS_SOLID;
    obj.DrawWidth = units.base;
    obj.ForeColor = 0;
    if (!spot.thumbnail)
        obj.FillColor = 0;
    const bool titled = CarriesTitleBand(print, spot);
    if (pass.BorderModel && titled)
        spot.ya = CLng(spot.ya - double(print.bTitle()));
    if (hasNoFrame(print, pass))
        return;

    const bool below = RemarkBandBelow(print, pass.SavedFlag);
    const int32_t remark = below && IsLastPageRow(print, spot) ? CLng(print.RemarkH()) : 0;
    const int32_t xL = spot.xa, xR = spot.xa + spot.S.cx, yT = spot.ya;
    const int32_t yB = CLng(yT + (titled ? double(print.bTitle()) : 0.0) + spot.P.AllPicH + remark);
    const Sides sides = sidesOf(print, spot);
    const int32_t A = units.offset;
    if (print.StyleBorder != 0) {
        const int32_t outer = print.StyleBorder == 1 ? units.thick : units.unit;
        drawSides(obj, sides, xL - A, yT - A, xR + A, yB + A, outer);
    }
    drawTitleRule(print, pass, target, spot, xL, xR, CLng(yT + double(print.bTitle())));
    drawSides(obj, sides, xL, yT, xR, yB, print.StyleBorder == 1 ? units.unit : units.thick);
    if (below && IsLastPageRow(print, spot)) {
        obj.DrawWidth = 1;
        obj.Line(xL, yB - remark, xR, yB - remark, 0);
        obj.DrawWidth = units.base;
    }
}

} // namespace varo
