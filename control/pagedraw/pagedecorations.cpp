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

void DrawPageDecorations(const PageSources &sources, PagePass &pass, PageTarget &target, PageSpot &spot)
{
    PrintSet &print = sources.print;
    const PagePointScope pointBack(print, spot.c, spot.r);
    if (pass.mMeta.mdc != target.obj.hdc())
        pass.mMeta.GetOBJ(target.obj);
    DrawPageTitle(sources, pass, target, spot);
    const TitleBandScope titleBand(print, pass.BorderModel);
    DrawPageFrame(sources, pass, target, spot);
    DrawPageLegend(sources, pass, target, spot);
    if (CarriesTitleBand(print, spot))
        spot.ya = vb::CLng(print.bTitle() + double(spot.ya));
    DrawRemarkArea(sources, pass, target, spot);
    DrawRemarkStrip(sources, pass, target, spot);
}

} // namespace varo
