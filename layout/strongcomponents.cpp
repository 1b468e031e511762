/*
 * Gives each node of a directed graph the lowest node number in its strongly connected component.
 * A depth-first walk starts at each unvisited node that has successors and keeps its place as
 * pairs of node and next edge, while a second stack holds the nodes whose component is still open.
 * The numbers in next are used as indices unchecked, so each must name a node.
 */
#include "strongcomponents.h"

#include <algorithm>
#include <utility>

namespace arroplot {

std::vector<int32_t> LowestOfComponents(const std::vector<std::vector<int32_t>> &next)
{
    // Tarjan's algorithm with an explicit walk: a network may hold long chains.
    const std::size_t count = next.size();
    std::vector<int32_t> index(count, -1), low(count, 0), lowest(count, -1);
    std::vector<int32_t> stack;
    std::vector<char> onStack(count, 0);
    std::vector<std::pair<int32_t, std::size_t>> walk;
    int32_t visited = 0;
    for (std::size_t start = 0; start < count; ++start) {
        if (index[start] >= 0 || next[start].empty())
            continue;
        walk.emplace_back(int32_t(start), 0);
        while (!walk.empty()) {
            auto &[node, edge] = walk.back();
            const auto n = std::size_t(node);
            if (edge == 0 && index[n] < 0) {
                index[n] = low[n] = visited++;
                stack.push_back(node);
                onStack[n] = 1;
            }
            if (edge < next[n].size()) {
                // The edge advances before the push, which may move the walk's storage and leave
                // node and edge dangling; the continue fetches them afresh.
                const auto m = std::size_t(next[n][edge++]);
                if (index[m] < 0)
                    walk.emplace_back(int32_t(m), 0);
                else if (onStack[m])
                    low[n] = std::min(low[n], index[m]);
                continue;
            }
            // No node stacked from n on leads to an open node before n, so they form one
            // component: next {{1},{2},{1}} closes {1, 2} at node 1 and yields {0, 1, 1}.
            if (low[n] == index[n]) {
                const auto top = std::find(stack.rbegin(), stack.rend(), node).base() - 1;
                const int32_t least = *std::min_element(top, stack.end());
                for (auto it = top; it != stack.end(); ++it) {
                    lowest[std::size_t(*it)] = least;
                    onStack[std::size_t(*it)] = 0;
                }
                stack.erase(top, stack.end());
            }
            const int32_t done = low[n];
            walk.pop_back();
            if (!walk.empty()) {
                const auto parent = std::size_t(walk.back().first);
                low[parent] = std::min(low[parent], done);
            }
        }
    }
    // Still -1 are the nodes without successors that no walk reached; each is its own component.
    for (std::size_t n = 0; n < count; ++n) {
        if (lowest[n] < 0)
            lowest[n] = int32_t(n);
    }
    return lowest;
}

} // namespace arroplot
