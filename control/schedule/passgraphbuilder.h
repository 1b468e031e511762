#pragma once

#include "schedule/passgraph.h"

#include <cstdint>
#include <vector>

namespace varo {

class PlanRows;

/*!
 * Builds the graph of one pass of the calculation over the rows of a plan.
 *
 * The forward pass takes a work off its queue and appends the start leaves
 * of its successors, and its summary when the work ends the summary's chain
 * (no sibling successor tied to its finish); the backward pass does the same
 * with predecessors, end leaves and the work that opens its summary's chain.
 * Nodes 0 to listCount - 1 are the list rows; each summary adds a node that
 * stands for its leaves (a summary named in a list is taken as its leaves)
 * and one through which its relations reach every work below it, which
 * reads them as its own.
 */
class PassGraphBuilder
{
public:
    //! The builder's arrays and the graphs it builds live in \a scratch.
    PassGraphBuilder(const PlanRows &rows, bool backward, CalcScratch &scratch);

    PassGraph build() const;

    /*!
     * The initial queue: the leaves of the top-level works (level 1, Flow
     * below 20) without predecessors (forward) or successors (backward).
     * With \a startId above 0 (forward only) the leaves of that work
     * instead; raises 5 when the list holds no such work.
     */
    std::vector<int32_t> initialQueue(int32_t startId) const;

    //! A work below the top level that would hand on to a parent it does not have.
    bool handsOnWithoutParent(int32_t row) const;

private:
    bool handsOnToParent(int32_t row) const;
    //! The row the queue hands on to from \a row, -1 when it does not.
    int32_t handedOnTo(int32_t row) const { return m_handedOnTo[size_t(row)]; }
    int32_t handedOnToOf(int32_t row) const;
    int32_t leavesNode(int32_t row) const { return m_leavesNode[size_t(row)]; }
    int32_t leavesNodeOf(int32_t row) const;
    int32_t leafSetNode(int32_t row) const;
    int32_t inheritanceNode(int32_t row) const;
    void addWorkEdges(PassGraph::Edges &edges, int32_t row) const;
    void addSummaryEdges(PassGraph::Edges &edges, int32_t row) const;

    const PlanRows &m_rows;
    bool m_backward;
    CalcScratch &m_scratch;
    LargeVector<uint8_t> m_handsOn; // by list row: the queue hands on to the parent
    LargeVector<int32_t> m_handedOnTo; // by list row
    LargeVector<int32_t> m_leavesNode; // by row: see leavesNode
};

} // namespace varo
