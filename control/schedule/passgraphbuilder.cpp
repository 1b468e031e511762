#include "schedule/passgraphbuilder.h"

#include "base/vberror.h"
#include "model/ctask.h"
#include "schedule/planrows.h"

PassGraphBuilder::PassGraphBuilder(const PlanRows &rows, bool backward) : m_rows(rows), m_backward(backward) {}

PassGraph PassGraphBuilder::build() const
{
    PassGraph graph(m_rows.listCount() + 2 * m_rows.summaryCount());
    for (int32_t row = 0; row < m_rows.listCount(); ++row)
        addWorkEdges(graph, row);
    for (int32_t row = 0; row < m_rows.rowCount(); ++row) {
        if (m_rows.hasChildren(row))
            addSummaryEdges(graph, row);
    }
    graph.finish();
    return graph;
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
        const CTask &task = m_rows.task(row);
        const QString &ownEnd = m_backward ? task.join1 : task.join;
        if (task.BLevel == 1 && task.Flow < 20 && ownEnd.isEmpty())
            append(row);
    }
    return queue;
}

bool PassGraphBuilder::handsOnWithoutParent(int32_t row) const
{
    return handsOnToParent(row) && m_rows.parent(row) < 0;
}

bool PassGraphBuilder::handsOnToParent(int32_t row) const
{
    const CTask &task = m_rows.task(row);
    const QString &onward = m_backward ? task.join : task.join1;
    return task.BLevel > 1 && (onward.isEmpty() || !m_rows.tiedToSibling(row, !m_backward));
}

// The node a queue entry for the work of \a row stands for: its leaves when
// it has children, else the list's work under its id; -1 when there is none.
int32_t PassGraphBuilder::leavesNode(int32_t row) const
{
    return m_rows.hasChildren(row) ? leafSetNode(row) : m_rows.rowOfId(m_rows.task(row).Id);
}

int32_t PassGraphBuilder::leafSetNode(int32_t row) const
{
    return m_rows.listCount() + m_rows.summary(row);
}

int32_t PassGraphBuilder::inheritanceNode(int32_t row) const
{
    return m_rows.listCount() + m_rows.summaryCount() + m_rows.summary(row);
}

void PassGraphBuilder::addWorkEdges(PassGraph &graph, int32_t row) const
{
    if (handsOnToParent(row) && m_rows.parent(row) >= 0) {
        const int32_t parent = m_rows.rowOfId(m_rows.task(m_rows.parent(row)).Id);
        if (parent >= 0)
            graph.addQueueEdge(row, parent);
    }
    for (const PlanRows::Entry &entry : m_rows.entries(row, !m_backward)) {
        if (entry.row < 0)
            continue;
        if (const int32_t node = leavesNode(entry.row); node >= 0)
            graph.addQueueEdge(row, node);
    }
    for (const PlanRows::Entry &entry : m_rows.entries(row, m_backward)) {
        if (entry.row >= 0)
            graph.addReadEdge(entry.row, row);
    }
}

void PassGraphBuilder::addSummaryEdges(PassGraph &graph, int32_t row) const
{
    const std::span<const PlanRows::Child> children = m_rows.children(row);
    const int32_t inheritance = inheritanceNode(row);
    for (const PlanRows::Entry &entry : m_rows.entries(row, m_backward)) {
        if (entry.row >= 0)
            graph.addReadEdge(entry.row, inheritance);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const PlanRows::Child &child = children[i];
        if (m_backward ? child.endLeaf : child.startLeaf) {
            if (const int32_t node = leavesNode(child.row); node >= 0)
                graph.addQueueEdge(leafSetNode(row), node);
        }
        if (m_rows.hasChildren(child.row))
            graph.addReadEdge(inheritance, inheritanceNode(child.row));
        if (child.row >= m_rows.listCount())
            continue;
        graph.addReadEdge(inheritance, child.row);
        // A summary's span reads its first child and every other with Flow below 10.
        if (row < m_rows.listCount() && (i == 0 || m_rows.task(child.row).Flow < 10))
            graph.addReadEdge(child.row, row);
    }
}
