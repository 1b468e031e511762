#include "pagedraw/pagedecorations.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pageframe.h"
#include "pagedraw/pagelegend.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagepointscope.h"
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
void drawFrameAndLegend(PrintSet &print, PagePass &pass, PageTarget &target, PageSpot &spot)
{
    const TitleBandScope titleBand(print, pass.BorderModel);
    DrawPageFrame(print, pass, target, spot);
    DrawPageLegend(print, pass, target, spot);
    if (CarriesTitleBand(print, spot))
        spot.ya = vb::CLng(print.bTitle() + double(spot.ya));
}

} // namespace

void DrawPageDecorations(PrintSet &print, const CProject &project, const QStringList &remarkTexts, PagePass &pass,
                         PageTarget &target, PageSpot &spot)
{
    const PagePointScope pointBack(print, spot.c, spot.r);
    if (pass.mMeta.mdc != target.obj.hdc())
        pass.mMeta.GetOBJ(target.obj);
    DrawPageTitle(print, pass, target, spot);
    drawFrameAndLegend(print, pass, target, spot);
    DrawRemarkArea(print, project, remarkTexts, pass, target, spot);
    DrawRemarkStrip(print, remarkTexts, pass, target, spot);
}

} // namespace varo
