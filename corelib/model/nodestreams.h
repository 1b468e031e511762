#pragma once

#include "varo_core_export.h"

namespace varo {

class CFworks;
class CNodes;
class CTasks;

/*!
 * Rebuilds the four stream lists of every node of \a nodes from the works of
 * \a tasks placed on the network (Ns 1 or more) and from the dummy works,
 * whose entries carry a leading "-". A node number without a node is passed over.
 */
VARO_CORE_EXPORT void BuildNodeStreams(const CTasks &tasks, CNodes &nodes, const CFworks &dummyWorks);

} // namespace varo
