#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * The strongly connected components of the graph whose node n leads to the
 * nodes next[n]: for every node, the lowest node of its component (itself
 * when it lies on no cycle). Walked without recursion, in linear time.
 */
std::vector<int32_t> LowestOfComponents(const std::vector<std::vector<int32_t>> &next);

} // namespace arroplot
