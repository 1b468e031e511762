#pragma once

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"

#include <QStringList>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace varo {

//! One arrow of a double-code network: the work, its start node and its end node.
struct DrawnArrow
{
    int32_t id;
    int32_t start;
    int32_t end;
};

/*!
 * Work from, work to, and which of their ends the drawing joins: 0 start to
 * start, 1 start to end, 2 end to start, 3 end to end (as SS, SF, FS, FF).
 */
using DrawnDependency = std::tuple<int32_t, int32_t, int>;

//! A work the network draws as an arrow: shown, and not a summary drawn as its children.
bool DrawnAsArrow(const CTask &work);

//! The arrows of the works of \a works that the network draws, as their nodes stand.
std::vector<DrawnArrow> DrawnArrows(const CTasks &works);

/*!
 * The dependencies a network draws: an end of one arrow joins an end of
 * another when they share a node or dummy works lead from the one to the
 * other.
 */
std::set<DrawnDependency> DrawnDependencies(const std::vector<DrawnArrow> &arrows, const CFworks &dummies);

/*!
 * The names of the drawn works of \a works that do not run from a node at
 * their start to a node at or after their finish.
 */
QStringList WorksOffTheirNodes(const CTasks &works, const CNodes &nodes);

} // namespace varo
