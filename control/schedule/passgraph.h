#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
    //! \a expectedEdges reserves room for that many edges.
    PassGraph(int32_t nodeCount, size_t expectedEdges);

    void addQueueEdge(int32_t from, int32_t to);
    void addReadEdge(int32_t from, int32_t to);
    //! Builds the adjacency; call once, after the last edge.
    void finish();

    //! For every node, whether queue edges reach it from \a roots (roots included).
    std::vector<uint8_t> reachedFrom(const std::vector<int32_t> &roots) const;

    //! Every node in a topological order (Kahn's algorithm); none when the edges hold a cycle.
    std::optional<std::vector<int32_t>> order() const;

    //! The nodes of one cycle in edge order; empty when there is none.
    std::vector<int32_t> cycle() const;

private:
    static constexpr uint32_t readFlag = 1;

    //! Kahn's algorithm: the nodes it orders; \a inDegree keeps what it leaves.
    std::vector<int32_t> kahn(std::vector<int32_t> &inDegree) const;

    int32_t m_nodeCount;
    std::vector<int32_t> m_from;
    std::vector<uint32_t> m_to; // target << 1 | readFlag
    std::vector<int32_t> m_offsets;
    std::vector<uint32_t> m_targets;
};
