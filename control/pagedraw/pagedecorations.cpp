#include "pagedecorations.h"

#include "decorationrules.h"
#include "pageframe.h"
#include "pagelegend.h"
#include "pagepass.h"
#include "pagepointscope.h"
#include "pagesources.h"
#include "pagespot.h"
#include "pagetarget.h"
#include "pagetitle.h"
#include "remarkarea.h"
#include "remarkstrip.h"
#include "titlebandscope.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"

namespace varo {

namespace {

// Frame and legend, with the title band taken away for a title outside the
// frame. The remark steps come after the band is back: the strip measures
// the pages of its row or column as their bodies were laid out, with it.
void drawFrameAndLegend(const PageSources &sources, PagePass &pass, PageTarget &target, PageSpot &spot)
{
    PrintSet &print = sources.print;
    const TitleBandScope titleBand(print, pass.BorderModel);
    DrawPageFrame(sources, pass, target, spot);
    DrawPageLegend(sources, pass, target, spot);
    if (CarriesTitleBand(print, spot))
        spot.ya = vb::CLng(print.bTitle() + double(spot.ya));
}

} // namespace

void DrawPageDecorations(const PageSources &sources, PagePass &pass, PageTarget &target, PageSpot &spot)
{
    PrintSet &print = sources.print;
    const PagePointScope pointBack(print, spot.c, spot.r);
    if (pass.mMeta.mdc != target.obj.hdc())
        pass.mMeta.GetOBJ(target.obj);
    DrawPageTitle(sources, pass, target, spot);
    drawFrameAndLegend(sources, pass, target, spot);
    DrawRemarkArea(sources, pass, target, spot);
    DrawRemarkStrip(sources, pass, target, spot);
}

} // namespace varo
