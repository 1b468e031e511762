#include "pagedraw/pagecharts.h"

#include "device/printset.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtscene.h"
#include "netdraw/drawdwlt.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltboxsize.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagesources.h"
#include "pagedraw/pagetarget.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cswlt.h"
#include "wbsdraw/drawwbs.h"

namespace varo {

const TimeScaledView *PageTimeView(const PageSources &sources, const PagePass &pass)
{
    switch (pass.SavedFlag) {
    case 横道图: return pass.mHdt.get();
    case 双代号: return pass.mDwlt.get();
    case 资源图: return sources.print.mZYT.get();
    default: return nullptr;
    }
}

TimeRulerScene PageRulerScene(const PageSources &sources, const PagePass &pass)
{
    TimeRulerScene scene{sources.print, sources.project, sources.calendar, sources.verticalTimeLines};
    if (pass.SavedFlag == 双代号 && pass.mDwlt) {
        scene.bShowInfoBar = pass.mDwlt->bShowInfoBar;
        scene.mInfoBarW = pass.mDwlt->mInfoBarW;
    }
    return scene;
}

void DrawPageHdt(const PageSources &sources, const PagePass &pass, MoxMeta &meta, DrawObject &target,
                 const RECT &clip, float leftX)
{
    const HdtScene scene{sources.print, sources.project, sources.shown, sources.grid};
    DrawHdt(scene, *pass.mHdt, &target, meta, clip, leftX);
}

void DrawPageDwlt(const PageSources &sources, const PagePass &pass, MoxMeta &meta, const PageTarget &target,
                  const RECT &clip, float xShift)
{
    const DwltPlan plan{sources.project, sources.tasks, sources.shown};
    DwltDrawContext context{sources.print, clip, 2, xShift};
    context.lineWidth = sources.dwltLineWidth;
    context.nodeSize = sources.dwltNodeSize;
    context.target = &target.obj;
    context.printerTwipsX = target.printerTwipsX;
    context.printerTwipsY = target.printerTwipsY;
    DrawDwlt(meta, *pass.mDwlt, plan, context);
}

void DrawPageSwlt(const PageSources &sources, MoxMeta &meta, const PageTarget &target, QSize size, float fontScale)
{
    const PrintSet &print = sources.print;
    const SwltScene scene{sources.project.StartDate, sources.tasks, print, target.obj, size, SwltBoxSize(),
                          target.printerTwipsX};
    DrawSwltRelations(meta, scene);
    DrawSwltNodes(meta, scene);
    DrawSwltNotes(*print.mSWLT, target.obj, print.OffsetX(), print.OffsetY(), print.PFDSX(), fontScale);
}

void DrawPageWbs(const PageSources &sources, MoxMeta &meta, const PageTarget &target, QSize size, float fontScale)
{
    const WbsScene scene{sources.tasks, sources.print, target.obj, size, sources.project.Name, fontScale};
    DrawWbsDiagram(meta, scene);
}

} // namespace varo
