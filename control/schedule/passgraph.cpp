/*
 * Stores a directed graph as one target array grouped by source, and answers reachability,
 * ordering and cycle questions on it. Edge counts gathered while the edges are added become array
 * positions in placeEdges, which the constructor runs before any query can. Reachability follows
 * queue edges alone, while the ordering and the cycle search both start from kahn and heed both
 * kinds of edge.
 */
#include "schedule/passgraph.h"

#include <algorithm>

namespace varo {

// Sums the per-source counts into start positions, then files each edge in its source's next free
// slot. Edges 0 to 2, 0 to 1 and 2 to 1 over three nodes turn the counts 0, 2, 0, 1 into offsets
// 0, 2, 2, 3: node 1 has an empty range, node 2 owns slot 2.
void PassGraph::placeEdges(const Edges &edges)
{
    for (size_t i = 1; i < m_offsets.size(); ++i)
        m_offsets[i] += m_offsets[i - 1];
    m_targets.resize(edges.m_added.size());
    // A copy, because filling advances the positions while m_offsets must keep the starts.
    LargeVector<int32_t> next(m_offsets.begin(), m_offsets.end() - 1, m_offsets.get_allocator());
    for (const Edges::Added &edge : edges.m_added)
        m_targets[size_t(next[size_t(edge.from)]++)] = edge.target;
}

LargeVector<uint8_t> PassGraph::reachedFrom(const std::vector<int32_t> &roots) const
{
    LargeVector<uint8_t> reached(size_t(m_nodeCount), 0, m_offsets.get_allocator());
    LargeVector<int32_t> pending(m_offsets.get_allocator());
    pending.reserve(size_t(m_nodeCount));
    for (int32_t root : roots) {
        if (!reached[size_t(root)]) {
            // Marked when pushed, not when popped, so a node enters the stack once at most, even
            // with repeated roots or a cycle.
            reached[size_t(root)] = 1;
            pending.push_back(root);
        }
    }
    while (!pending.empty()) {
        const int32_t node = pending.back();
        pending.pop_back();
        for (int32_t i = m_offsets[size_t(node)]; i < m_offsets[size_t(node) + 1]; ++i) {
            const uint32_t edge = m_targets[size_t(i)];
            const auto to = int32_t(edge >> 1);
            if (!(edge & readFlag) && !reached[size_t(to)]) {
                reached[size_t(to)] = 1;
                pending.push_back(to);
            }
        }
    }
    return reached;
}

// The ready nodes wait on a stack, so the order follows each chain of works
// while its values are still in the cache; the first node pops first.
LargeVector<int32_t> PassGraph::kahn(LargeVector<int32_t> &inDegree) const
{
    inDegree.assign(m_inDegree.begin(), m_inDegree.end());
    LargeVector<int32_t> sorted(m_offsets.get_allocator());
    sorted.reserve(size_t(m_nodeCount));
    LargeVector<int32_t> ready(m_offsets.get_allocator());
    ready.reserve(size_t(m_nodeCount));
    for (int32_t node = m_nodeCount - 1; node >= 0; --node) {
        if (inDegree[size_t(node)] == 0)
            ready.push_back(node);
    }
    while (!ready.empty()) {
        const int32_t node = ready.back();
        ready.pop_back();
        sorted.push_back(node);
        for (int32_t i = m_offsets[size_t(node)]; i < m_offsets[size_t(node) + 1]; ++i) {
            const uint32_t to = m_targets[size_t(i)] >> 1;
            // Parallel edges were counted singly and are taken off singly. A node on a cycle, or
            // behind one, never gets to 0 and stays out of the result.
            if (--inDegree[to] == 0)
                ready.push_back(int32_t(to));
        }
    }
    return sorted;
}

std::optional<LargeVector<int32_t>> PassGraph::order() const
{
    LargeVector<int32_t> inDegree(m_offsets.get_allocator());
    LargeVector<int32_t> sorted = kahn(inDegree);
    if (sorted.size() != size_t(m_nodeCount))
        return std::nullopt;
    return sorted;
}

// Every node Kahn's algorithm leaves has a predecessor it left too, so walking
// such predecessors backwards must come round to a node already walked.
std::vector<int32_t> PassGraph::cycle() const
{
    LargeVector<int32_t> inDegree(m_offsets.get_allocator());
    if (kahn(inDegree).size() == size_t(m_nodeCount))
        return {};
    std::vector<int32_t> leftBy(size_t(m_nodeCount), -1);
    for (int32_t node = 0; node < m_nodeCount; ++node) {
        if (inDegree[size_t(node)] == 0)
            continue;
        for (int32_t i = m_offsets[size_t(node)]; i < m_offsets[size_t(node) + 1]; ++i) {
            const uint32_t to = m_targets[size_t(i)] >> 1;
            if (inDegree[to] > 0)
                leftBy[to] = node;
        }
    }
    const auto start = int32_t(std::find_if(inDegree.begin(), inDegree.end(), [](int32_t d) { return d > 0; })
                               - inDegree.begin());
    std::vector<int32_t> walked;
    std::vector<int32_t> position(size_t(m_nodeCount), -1);
    int32_t node = start;
    while (position[size_t(node)] < 0) {
        position[size_t(node)] = int32_t(walked.size());
        walked.push_back(node);
        node = leftBy[size_t(node)];
    }
    // Cuts off the nodes walked before the cycle was entered. With edges 1 to 2, 2 to 1 and 2 to 0
    // the walk is 0, 2, 1 and returns to 2 at position 1, leaving 2, 1, which reversed follows the
    // edges.
    std::vector<int32_t> cycle(walked.begin() + position[size_t(node)], walked.end());
    std::reverse(cycle.begin(), cycle.end());
    return cycle;
}

} // namespace varo
