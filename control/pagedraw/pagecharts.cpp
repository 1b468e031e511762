/*
 * Packs the page model, the plan and the chart settings into the scene or context structs the
 * chart drawing routines take, and calls those routines for one page. PageTimeView and
 * PageRulerScene go by the kind in pass.SavedFlag; the draw functions do not check it, so the
 * caller picks the one that fits. The bar chart and the double-code network are taken from the
 * pass, the resource chart and the single-code notes from the page model.
 */
#include "pagedraw/pagecharts.h"

#include "device/printset.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtscene.h"
#include "netdraw/drawdwlt.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltboxsize.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cswlt.h"
#include "wbsdraw/drawwbs.h"

namespace varo {

// The pointer is borrowed from the pass or the page model, and is null too when the view of the
// matching kind is not set.
const TimeScaledView *PageTimeView(const PrintSet &print, const PagePass &pass)
{
    switch (pass.SavedFlag) {
    case 横道图: return pass.mHdt.get();
    case 双代号: return pass.mDwlt.get();
    case 资源图: return print.mZYT.get();
    default: return nullptr;
    }
}

TimeRulerScene PageRulerScene(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass)
{
    TimeRulerScene scene{print, plan.project, plan.calendar, charts.verticalTimeLines};
    if (pass.SavedFlag == 双代号 && pass.mDwlt) {
        scene.bShowInfoBar = pass.mDwlt->bShowInfoBar;
        scene.mInfoBarW = pass.mDwlt->mInfoBarW;
    }
    return scene;
}

void DrawPageHdt(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass,
                 MoxMeta &meta, DrawObject &target, const RECT &clip, float leftX)
{
    const HdtScene scene{print, plan.project, plan.shown, charts.grid};
    // pass.mHdt must be set here; it is dereferenced without a test.
    DrawHdt(scene, *pass.mHdt, &target, meta, clip, leftX);
}

void DrawPageDwlt(const PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass,
                  MoxMeta &meta, const PageTarget &target, const RECT &clip, float xShift)
{
    const DwltPlan drawn{plan.project, plan.tasks, plan.shown};
    DwltDrawContext context{print, clip, 2, xShift};
    context.lineWidth = charts.dwltLineWidth;
    context.nodeSize = charts.dwltNodeSize;
    context.target = &target.obj;
    context.printerTwipsX = target.printerTwipsX;
    context.printerTwipsY = target.printerTwipsY;
    DrawDwlt(meta, *pass.mDwlt, drawn, context);
}

void DrawPageSwlt(const PrintSet &print, const PagePlan &plan, MoxMeta &meta, const PageTarget &target, QSize size,
                  float fontScale)
{
    const SwltScene scene{plan.project.StartDate, plan.tasks, print, target.obj, size, SwltBoxSize(),
                          target.printerTwipsX};
    // Relations go first so that the boxes land on top of the lines; the notes come last and go
    // straight to the target, not through the layer.
    DrawSwltRelations(meta, scene);
    DrawSwltNodes(meta, scene);
    DrawSwltNotes(*print.mSWLT, target.obj, print.OffsetX(), print.OffsetY(), print.PFDSX(), fontScale);
}

void DrawPageWbs(const PrintSet &print, const PagePlan &plan, MoxMeta &meta, const PageTarget &target, QSize size,
                 float fontScale)
{
    const WbsScene scene{plan.tasks, print, target.obj, size, plan.project.Name, fontScale};
    DrawWbsDiagram(meta, scene);
}

} // namespace varo
