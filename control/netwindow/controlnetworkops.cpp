/*
 * Binds a document and its settings to the three network routines a network window needs: layout,
 * placing the nodes again, and drawing. The routines capture references and build their arguments
 * at each call, so a setting changed in between takes effect the next time one runs.
 */
#include "controlnetworkops.h"

#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "netdraw/drawdwlt.h"
#include "netdraw/dwltlayout.h"
#include "netdraw/dwltlayoutdue.h"
#include "views/cdwlt.h"

namespace varo {

DwltNetworkOps ControlNetworkOps(const PlanDocument &document, ViewSettings &settings)
{
    DwltNetworkOps ops;
    ops.RegenerateDwlt = [&document, &settings] {
        return RegenerateDwlt(
            DwltNetwork {*settings.printSet->mDWLT, *settings.printSet, *document.Project, settings.bnAutoDwlt,
                        settings.DwltFlowStyle});
    };
    ops.UpdateDwltLayout = [&document, &settings] {
        PlaceDwltNodesAgain(DwltNetwork {*settings.printSet->mDWLT, *settings.printSet, *document.Project,
                                         settings.bnAutoDwlt, settings.DwltFlowStyle});
    };
    // Drawing works on the view the caller hands in, whereas the two layout routines work on the
    // view held by the print settings.
    ops.DrawDwlt = [&document, &settings](CDWLT &view, DrawObject &target, MoxMeta &meta, const RECT &clip,
                                          DwltNetworkOps::Mode mode) {
        const DwltPlan plan {*document.Project, *document.Tasks, *document.Tasks};
        DwltDrawContext context {*settings.printSet, clip, uint8_t(mode)};
        context.lineWidth = settings.dwltLineWidth;
        context.nodeSize = settings.DwltNodeSize;
        context.target = &target;
        DrawDwlt(meta, view, plan, context);
    };
    return ops;
}

} // namespace varo
