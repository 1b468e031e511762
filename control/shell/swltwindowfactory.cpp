// The single-code network window is what a control's "单代号" view opens.

#include "nodewindow/frmswlt.h"
#include "shell/controlcommands.h"
#include "shell/usercontrol1.h"
#include "shell/viewwindows.h"

namespace varo {

namespace {

[[maybe_unused]] const bool installed = [] {
    ViewWindows::installed().swlt = [](UserControl1 &owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<frmSWLT>(owner.state(), owner.commands().globals(), &owner);
    };
    return true;
}();

} // namespace

} // namespace varo
