/*
 * Translates the relations and the outline of a plan into the queue and read edges of a PassGraph
 * for one direction, and gives the roots its queue starts from. The constructor first works out,
 * per row, where the queue hands on and which node stands for the row's leaves; build and
 * initialQueue then only look these up. Queue edges lead to list rows or leaf sets, whereas
 * inheritance nodes are entered by read edges alone, so they affect the order but not what the
 * queue reaches.
 */
#include "schedule/passgraphbuilder.h"

#include "base/vberror.h"
#include "schedule/planrows.h"

namespace varo {

PassGraphBuilder::PassGraphBuilder(const PlanRows &rows, bool backward, CalcScratch &scratch)
    : m_rows(rows),
      m_backward(backward),
      m_scratch(scratch),
      m_handsOn(ScratchAllocator<uint8_t>(scratch)),
      m_handedOnTo(ScratchAllocator<int32_t>(scratch)),
      m_leavesNode(ScratchAllocator<int32_t>(scratch))
{
    m_handsOn.reserve(size_t(rows.listCount()));
    m_handedOnTo.reserve(size_t(rows.listCount()));
    for (int32_t row = 0; row < rows.listCount(); ++row) {
        // Must come before the next line, since handedOnToOf reads the flag of this same row.
        m_handsOn.push_back(handsOnToParent(row));
        m_handedOnTo.push_back(handedOnToOf(row));
    }
    m_leavesNode.reserve(size_t(rows.rowCount()));
    for (int32_t row = 0; row < rows.rowCount(); ++row)
        m_leavesNode.push_back(leavesNodeOf(row));
}

PassGraph PassGraphBuilder::build() const
{
    // With 5 list rows and 2 summaries there are 9 nodes: rows 0 to 4, leaf sets 5 and 6,
    // inheritance nodes 7 and 8.
    return PassGraph(m_scratch, m_rows.listCount() + 2 * m_rows.summaryCount(), [this](PassGraph::Edges &edges) {
        for (int32_t row = 0; row < m_rows.listCount(); ++row)
            addWorkEdges(edges, row);
        // Runs past the list rows, because a summary reached only through tree links has its two
        // nodes as well.
        for (int32_t row = 0; row < m_rows.rowCount(); ++row) {
            if (m_rows.hasChildren(row))
                addSummaryEdges(edges, row);
        }
    });
}

std::vector<int32_t> PassGraphBuilder::initialQueue(int32_t startId) const
{
    std::vector<int32_t> queue;
    auto append = [&](int32_t row) {
        if (const int32_t node = leavesNode(row); node >= 0)
            queue.push_back(node);
    };
    if (startId > 0) {
        const int32_t row = m_rows.rowOfId(startId);
        if (row < 0)
            throw VbError(VbError::InvalidArgument);
        append(row);
        return queue;
    }
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        const PlanRows::Work &work = m_rows.work(row);
        if (work.BLevel == 1 && work.Flow < 20 && work.emptyList[m_backward ? 1 : 0])
            append(row);
    }
    return queue;
}

bool PassGraphBuilder::handsOnWithoutParent(int32_t row) const
{
    return m_handsOn[size_t(row)] && m_rows.parent(row) < 0;
}

bool PassGraphBuilder::handsOnToParent(int32_t row) const
{
    // Forward, this looks at the successors (index 1); backward, at the predecessors (index 0).
    const PlanRows::Work &work = m_rows.work(row);
    return work.BLevel > 1 && (work.emptyList[m_backward ? 0 : 1] || !m_rows.tiedToSibling(row, !m_backward));
}

// The node a queue entry for the work of \a row stands for: its leaves when
// it has children, else the list's work under its id; -1 when there is none.
int32_t PassGraphBuilder::leavesNodeOf(int32_t row) const
{
    return m_rows.hasChildren(row) ? leafSetNode(row) : m_rows.rowOfId(m_rows.work(row).Id);
}

int32_t PassGraphBuilder::leafSetNode(int32_t row) const
{
    return m_rows.listCount() + m_rows.summary(row);
}

int32_t PassGraphBuilder::inheritanceNode(int32_t row) const
{
    return m_rows.listCount() + m_rows.summaryCount() + m_rows.summary(row);
}

int32_t PassGraphBuilder::handedOnToOf(int32_t row) const
{
    if (!m_handsOn[size_t(row)] || m_rows.parent(row) < 0)
        return -1;
    // Looked up by id instead of taking the parent row itself, which may lie outside the list and
    // so have no work node; the result is a list row or -1.
    return m_rows.rowOfId(m_rows.work(m_rows.parent(row)).Id);
}

void PassGraphBuilder::addWorkEdges(PassGraph::Edges &edges, int32_t row) const
{
    if (const int32_t parent = handedOnTo(row); parent >= 0)
        edges.queue(row, parent);
    for (const PlanRows::Entry &entry : m_rows.entries(row, !m_backward)) {
        if (entry.row < 0)
            continue;
        // The queue goes to the leaves of a named summary, while the reads below come from the
        // summary's own row, where its values are computed.
        if (const int32_t node = leavesNode(entry.row); node >= 0)
            edges.queue(row, node);
    }
    for (const PlanRows::Entry &entry : m_rows.entries(row, m_backward)) {
        if (entry.row >= 0)
            edges.read(entry.row, row);
    }
}

void PassGraphBuilder::addSummaryEdges(PassGraph::Edges &edges, int32_t row) const
{
    const std::span<const PlanRows::Child> children = m_rows.children(row);
    const int32_t inheritance = inheritanceNode(row);
    for (const PlanRows::Entry &entry : m_rows.entries(row, m_backward)) {
        if (entry.row >= 0)
            edges.read(entry.row, inheritance);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const PlanRows::Child &child = children[i];
        // A child that is itself a summary leads to its own leaf set, so the queue descends
        // through nested summaries one level at a time.
        if (m_backward ? child.endLeaf : child.startLeaf) {
            if (const int32_t node = leavesNode(child.row); node >= 0)
                edges.queue(leafSetNode(row), node);
        }
        // Chains the inheritance nodes, so that a relation of an outer summary also comes before
        // works several levels down.
        if (m_rows.hasChildren(child.row))
            edges.read(inheritance, inheritanceNode(child.row));
        // Row numbers from listCount up are node numbers of leaf sets, so using such a row as a
        // work node would tie the wrong node.
        if (child.row >= m_rows.listCount())
            continue;
        // The read from child to summary below is added only where no queue edge from handing on
        // already puts the child first.
        edges.read(inheritance, child.row);
        // A summary's span reads its first child and every other with Flow below 10.
        if (row < m_rows.listCount() && (i == 0 || m_rows.work(child.row).Flow < 10) && handedOnTo(child.row) != row)
            edges.read(child.row, row);
    }
}

} // namespace varo
