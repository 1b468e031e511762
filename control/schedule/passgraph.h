#pragma once

#include "schedule/scratchallocator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varo {

/*!
 * The order in which one pass of the calculation may compute its works.
 *
 * A queue edge says that taking its source off the pass's queue appends its
 * target: the works a pass computes are those its queue edges reach from the
 * initial queue. A read edge says that its target reads a value of its
 * source. Both kinds order the computation: in a topological order of all
 * edges every work comes after the works whose values it reads, so one
 * computation per work gives what computing each work again until nothing
 * changes would give. A cycle has no such order.
 */
class PassGraph
{
public:
    //! Where a generator adds the edges of the graph.
    class Edges
    {
    public:
        void queue(int32_t from, int32_t to) { add(from, uint32_t(to) << 1); }
        void read(int32_t from, int32_t to) { add(from, uint32_t(to) << 1 | readFlag); }

    private:
        friend class PassGraph;
        explicit Edges(PassGraph &graph) : m_graph(graph), m_next(graph.m_offsets.get_allocator()) {}

        // The first round counts each node's edges out and in, the second puts them in place.
        void add(int32_t from, uint32_t target)
        {
            if (m_next.empty()) {
                ++m_graph.m_offsets[size_t(from) + 1];
                ++m_graph.m_inDegree[target >> 1];
            } else {
                m_graph.m_targets[size_t(m_next[size_t(from)]++)] = target;
            }
        }

        PassGraph &m_graph;
        LargeVector<int32_t> m_next;
    };

    /*!
     * The graph of \a nodeCount nodes whose edges \a generate (called with
     * an Edges) adds. It is called twice and must add the same edges each
     * time. The graph and what it gives live in \a scratch.
     */
    template<typename Generate>
    PassGraph(CalcScratch &scratch, int32_t nodeCount, Generate generate)
        : m_nodeCount(nodeCount),
          m_offsets(size_t(nodeCount) + 1, 0, ScratchAllocator<int32_t>(scratch)),
          m_targets(ScratchAllocator<uint32_t>(scratch)),
          m_inDegree(size_t(nodeCount), 0, ScratchAllocator<int32_t>(scratch))
    {
        Edges edges(*this);
        generate(edges);
        for (size_t i = 1; i < m_offsets.size(); ++i)
            m_offsets[i] += m_offsets[i - 1];
        m_targets.resize(size_t(m_offsets.back()));
        edges.m_next.assign(m_offsets.begin(), m_offsets.end() - 1);
        generate(edges);
    }

    //! For every node, whether queue edges reach it from \a roots (roots included).
    LargeVector<uint8_t> reachedFrom(const std::vector<int32_t> &roots) const;

    //! Every node in a topological order (Kahn's algorithm); none when the edges hold a cycle.
    std::optional<LargeVector<int32_t>> order() const;

    //! The nodes of one cycle in edge order; empty when there is none.
    std::vector<int32_t> cycle() const;

private:
    static constexpr uint32_t readFlag = 1;

    //! Kahn's algorithm: the nodes it orders; \a inDegree keeps what it leaves.
    LargeVector<int32_t> kahn(LargeVector<int32_t> &inDegree) const;

    int32_t m_nodeCount;
    LargeVector<int32_t> m_offsets;
    LargeVector<uint32_t> m_targets; // target << 1 | readFlag, by source
    LargeVector<int32_t> m_inDegree;
};

} // namespace varo
