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
        explicit Edges(PassGraph &graph) : m_graph(graph), m_added(graph.m_offsets.get_allocator()) {}

        // Each node's edges out and in are counted as they come.
        void add(int32_t from, uint32_t target)
        {
            ++m_graph.m_offsets[size_t(from) + 1];
            ++m_graph.m_inDegree[target >> 1];
            m_added.push_back({from, target});
        }

        struct Added
        {
            int32_t from;
            uint32_t target;
        };

        PassGraph &m_graph;
        LargeVector<Added> m_added;
    };

    /*!
     * The graph of \a nodeCount nodes whose edges \a generate (called once
     * with an Edges) adds. The graph and what it gives live in \a scratch.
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
        placeEdges(edges);
    }

    //! For every node, whether queue edges reach it from \a roots (roots included).
    LargeVector<uint8_t> reachedFrom(const std::vector<int32_t> &roots) const;

    //! Every node in a topological order (Kahn's algorithm); none when the edges hold a cycle.
    std::optional<LargeVector<int32_t>> order() const;

    //! The nodes of one cycle in edge order; empty when there is none.
    std::vector<int32_t> cycle() const;

private:
    static constexpr uint32_t readFlag = 1;

    //! Puts the edges by source, each source's in the order they were added.
    void placeEdges(const Edges &edges);
    //! Kahn's algorithm: the nodes it orders; \a inDegree keeps what it leaves.
    LargeVector<int32_t> kahn(LargeVector<int32_t> &inDegree) const;

    int32_t m_nodeCount;
    LargeVector<int32_t> m_offsets;
    LargeVector<uint32_t> m_targets; // target << 1 | readFlag, by source
    LargeVector<int32_t> m_inDegree;
};

} // namespace varo
