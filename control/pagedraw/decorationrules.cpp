/*
 * Answers which decorations a page carries from its place in the page grid and the print settings,
 * and sets the font and colour for page texts.
 */
#include "pagedraw/decorationrules.h"

#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

namespace varo {

bool CarriesTitleBand(const PrintSet &print, const PageSpot &spot)
{
    return print.aLLB || spot.r == 0;
}

bool IsLastPageColumn(const PrintSet &print, const PageSpot &spot)
{
    // Pages count from 0: of 3 columns, column 2 is the last.
    return spot.c == print.PnumX - 1;
}

bool IsLastPageRow(const PrintSet &print, const PageSpot &spot)
{
    return spot.r == print.PnumY - 1;
}

bool RemarkBandBelow(const PrintSet &print, DrawType kind)
{
    return print.SetRemark && print.SetRemarkHV && kind != 单代号;
}

void UsePageFont(PageTarget &target, MoxMeta &meta, const QString &face, double points, gfx::Color color)
{
    // Starts from the target's current font so that its other style flags survive.
    gfx::FontSpec font = target.obj.Font();
    font.name = face;
    font.size = points;
    target.obj.setFont(font);
    target.obj.ForeColor = color;
    meta.SetTextColorM(color);
}

} // namespace varo
