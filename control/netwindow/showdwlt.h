#pragma once

#include "netwindow/dwltnetworkops.h"
#include "varo_chart_export.h"

#include <functional>

class QWidget;

namespace varo {

class ControlState;
class frmDWLT;

//! Shows the window modally: exec().
VARO_CHART_EXPORT void execDwltWindow(frmDWLT &window);

/*!
 * Opens the double-code network window on the plan of \a state, modal over
 * \a owner, through \a show; then calculates the plan again, saving every
 * changed work into the working database.
 *
 * The window and the calculation work on the control's working database.
 * Whatever database was live before (a plan file a command reads, say) is
 * live again when this returns, however it returns, and nothing else is
 * left open.
 */
VARO_CHART_EXPORT void ShowDWLT(ControlState &state, const DwltNetworkOps &network, QWidget *owner,
                                const std::function<void(frmDWLT &)> &show = execDwltWindow);

} // namespace varo
