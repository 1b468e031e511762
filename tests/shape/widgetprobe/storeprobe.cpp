// Compiled as a source of control/store/: it uses a widget type without
// including it. Below the widget level this must not compile, whatever the
// precompiled header holds.
#include "store/planfiles.h"

namespace varo {

void probeWidgetBelowTheWidgets()
{
    QApplication::beep();
}

} // namespace varo
