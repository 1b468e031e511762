#include "controlnetworkops.h"

#include "netdraw/drawdwlt.h"
#include "netdraw/dwltlayout.h"
#include "netdraw/dwltplacement.h"
#include "state/controlstate.h"
#include "views/cdwlt.h"

namespace varo {

DwltNetworkOps ControlNetworkOps(ControlState &state)
{
    DwltNetworkOps ops;
    ops.RegenerateDwlt = [&state] {
        return RegenerateDwlt(DwltNetwork {*state.printSet->mDWLT, *state.printSet, *state.Project, state.bnAutoDwlt,
                                          state.DwltFlowStyle});
    };
    ops.UpdateDwltLayout = [&state] { UpdateDwltLayout(*state.printSet->mDWLT, *state.printSet, *state.Project); };
    ops.DrawDwlt = [&state](CDWLT &view, DrawObject &target, MoxMeta &meta, const RECT &clip,
                            DwltNetworkOps::Mode mode) {
        const DwltPlan plan {*state.Project, *state.Tasks, *state.Tasks};
        DwltDrawContext context {*state.printSet, clip, uint8_t(mode)};
        context.lineWidth = state.dwltLineWidth;
        context.nodeSize = state.DwltNodeSize;
        context.target = &target;
        DrawDwlt(meta, view, plan, context);
    };
    return ops;
}

} // namespace varo
