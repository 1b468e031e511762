// The WBS tree window is what a control's ShowWBS opens.

#include "shell/usercontrol1.h"
#include "shell/viewwindows.h"
#include "wbswindow/frmwbs.h"

namespace varo {

namespace {

[[maybe_unused]] const bool installed = [] {
    ViewWindows::installed().wbs = [](UserControl1 &owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<frmWBS>(owner.state(), &owner);
    };
    return true;
}();

} // namespace

} // namespace varo
