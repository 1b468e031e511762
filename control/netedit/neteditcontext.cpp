/*
 * Supplies the do-nothing dialog defaults and the refresh an edit ends with: key path, then
 * layout, then node streams.
 */
#include "netedit/neteditcontext.h"

#include "model/nodestreams.h"
#include "netedit/netcanvas.h"
#include "document/plandocument.h"
#include "store/viewmodels.h"

namespace varo {

WorkInfoDialog::~WorkInfoDialog() = default;

void WorkInfoDialog::Show(const CTaskPtr &) {}

NetCanvas::~NetCanvas() = default;

NetEditContext::NetEditContext(PlanDocument &state, ViewSettings &settings, NetCanvas &canvas)
    : state(state), settings(settings), view(viewmodels::dwlt(settings)), canvas(canvas)
{
}

void NetEditContext::recalculate()
{
    state.CalcKeyPath(true);
    // The layout runs before the rebuild, so the streams describe the nodes as it left them.
    canvas.UpdateDwltLayout();
    rebuildNodeStreams();
}

void NetEditContext::rebuildNodeStreams()
{
    BuildNodeStreams(*state.Tasks, *view.dNodes, *view.dFws);
}

} // namespace varo
