#include "pagedraw/pagedecorations.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pageframe.h"
#include "pagedraw/pagelegend.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagepointscope.h"
#include "pagedraw/pagesources.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/pagetitle.h"
#include "pagedraw/remarkarea.h"
#include "pagedraw/remarkstrip.h"
#include "pagedraw/titlebandscope.h"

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
