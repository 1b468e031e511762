#pragma once

#include "netwindow/dwltnetworkops.h"
#include "varo_chart_export.h"

namespace varo {

class PlanDocument;
struct ViewSettings;

/*!
 * The network routines of a control: the layout through the arroplot
 * library, the node placement after a calculation, and the drawing of the
 * network, all on \a document and \a settings (which must outlive the
 * result).
 */
VARO_CHART_EXPORT DwltNetworkOps ControlNetworkOps(const PlanDocument &document, ViewSettings &settings);

} // namespace varo
