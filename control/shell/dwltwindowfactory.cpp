// The double-code network window is what a control's "双代号" view opens.

#include "shell/controlcommands.h"
#include "netwindow/controlnetworkops.h"
#include "netwindow/frmdwlt.h"
#include "shell/usercontrol1.h"
#include "shell/viewwindows.h"
#include "state/controlstate.h"

namespace varo {

namespace {

[[maybe_unused]] const bool installed = [] {
    ViewWindows::installed().dwlt = [](UserControl1 &owner) -> std::unique_ptr<QDialog> {
        // The window's dialogs read and set the control's own values, not a copy.
        ControlState &state = owner.state();
        return std::make_unique<frmDWLT>(state, owner.commands().globals(), ControlNetworkOps(state, state), &owner);
    };
    return true;
}();

} // namespace

} // namespace varo
