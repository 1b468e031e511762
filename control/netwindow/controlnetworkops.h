#pragma once

#include "netwindow/dwltnetworkops.h"
#include "varo_chart_export.h"

namespace varo {

class ControlState;

/*!
 * The network routines of a control: the layout through the arroplot
 * library, the node placement after a calculation, and the drawing of the
 * network, all on the plan and settings of \a state (which must outlive
 * the result).
 */
VARO_CHART_EXPORT DwltNetworkOps ControlNetworkOps(ControlState &state);

} // namespace varo
