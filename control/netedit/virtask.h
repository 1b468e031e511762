#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CDWLT;
class CTasks;

/*!
 * Adds the dummy works the relation lists leave undrawn: from node 1 to the
 * start of a top-level work without predecessors (time style 0 only), and
 * from the end of a sub-work without a finish-to-start successor to its
 * parent's end, unless the work ends at the network's final node. A dummy
 * work is drawn in \a colour. A rule whose node or parent is missing is
 * passed over, and a dummy work the view holds already between the same
 * nodes is not added again. The node streams are rebuilt from \a plan.
 * Returns the number of dummy works added.
 */
VARO_CHART_EXPORT int32_t VirTask(const CTasks &plan, CDWLT &view, int32_t colour);

} // namespace varo
