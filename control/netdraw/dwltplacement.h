#pragma once

#include "varo_chart_export.h"

namespace varo {

class CDWLT;
class CFworks;
class CNodes;
class CProject;
class CTasks;
class PrintSet;

/*!
 * Moves the nodes of an existing layout to the works' new drawing times
 * (the layout engine is not asked): start nodes to the works' starts, end
 * nodes to their ends after the free float, new works onto rows of their
 * own past everything placed, colours after the critical path. A work that
 * names a node that is gone is passed over and the others are placed. Nodes
 * no placed work or dummy work uses are marked unused (Tag 1) and are not
 * drawn. Dummy works naming a missing node are removed afterwards and the
 * shown numbers put back into arrow order. False when the arrows close a
 * cycle (the shown numbers then stay as the point numbers).
 */
VARO_CHART_EXPORT bool PlaceDwltNodes(const CTasks &works, CNodes &nodes, CFworks &dummies, const PrintSet &print);

/*!
 * PlaceDwltNodes on the view's works, nodes and dummy works, then the node
 * streams again; clears the project's DwltChange.
 */
VARO_CHART_EXPORT bool UpdateDwltLayout(CDWLT &view, const PrintSet &print, CProject &project);

} // namespace varo
