#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace varo {

class CFworks;
class CNodes;
class CTasks;

//! An arrow of the network from one node number to another.
using DwltArrow = std::pair<int32_t, int32_t>;

/*!
 * Gives the nodes the shown numbers "1", "2", ... so that every arrow of
 * \a arrows runs from a lower to a higher number: a topological order in
 * which, of the nodes free to come next, the one furthest left (then
 * highest, then of the lowest point number) comes first. Nodes marked
 * unused (Tag 1) come after all others. Arrows naming a missing node, or
 * from a node to itself, bind nothing. On a cycle no text changes and the
 * answer is false.
 */
VARO_CHART_EXPORT bool NumberDwltNodesByArrows(CNodes &nodes, const std::vector<DwltArrow> &arrows);

//! The arrows of the works of \a works with nodes (expanded summaries left out) and of the dummy works.
VARO_CHART_EXPORT std::vector<DwltArrow> DwltArrows(const CTasks &works, const CFworks &dummies);

/*!
 * Numbers the nodes of a new layout along its arrows: the works of \a works
 * and the dummy works \a dummies. False on a cycle, which leaves the texts.
 */
VARO_CHART_EXPORT bool NumberDwltNodes(const CTasks &works, CNodes &nodes, const CFworks &dummies);

/*!
 * Brings the shown numbers back into arrow order after the nodes moved:
 * dummy works naming a missing node are removed first (after the walk over
 * them), then the nodes are numbered as NumberDwltNodes does. False on a cycle.
 */
VARO_CHART_EXPORT bool OrderDwltNodeNumbers(const CTasks &works, CNodes &nodes, CFworks &dummies);

} // namespace varo
