#include "netedit/neteditcontext.h"

#include "model/nodestreams.h"
#include "netedit/netcanvas.h"
#include "state/controlstate.h"
#include "store/viewmodels.h"

namespace varo {

WorkInfoDialog::~WorkInfoDialog() = default;

void WorkInfoDialog::Show(const CTaskPtr &) {}

NetCanvas::~NetCanvas() = default;

NetEditContext::NetEditContext(ControlState &state, NetCanvas &canvas)
    : state(state), view(viewmodels::dwlt(state)), canvas(canvas)
{
}

void NetEditContext::recalculate()
{
    state.CalcKeyPath(true);
    canvas.UpdateDwltLayout();
    rebuildNodeStreams();
}

void NetEditContext::rebuildNodeStreams()
{
    BuildNodeStreams(*state.Tasks, *view.dNodes, *view.dFws);
}

} // namespace varo
