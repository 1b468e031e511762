/*
 * Keeps rows in a treap so that shifting a whole run of them changes few nodes. Insertions and
 * shifts split the tree at a row, work on the parts, merge them again and hand the result to
 * setRoot. A shift is noted at the top of a subtree and pushDown passes it on as the tree is
 * walked, while rowOf climbs the parents and adds what is still pending.
 */
#include "rowtree.h"

namespace arroplot {

void RowTree::move(int32_t node, int32_t by)
{
    if (node < 0)
        return;
    // The node's own row takes the move at once; pending is what its children still lack. That is
    // why rowOf starts adding at the parent.
    m_nodes[std::size_t(node)].row += by;
    m_nodes[std::size_t(node)].pending += by;
}

void RowTree::pushDown(int32_t node)
{
    Node &n = m_nodes[std::size_t(node)];
    if (n.pending == 0)
        return;
    move(n.left, n.pending);
    move(n.right, n.pending);
    n.pending = 0;
}

void RowTree::setLeft(int32_t node, int32_t child)
{
    m_nodes[std::size_t(node)].left = child;
    if (child >= 0)
        m_nodes[std::size_t(child)].parent = node;
}

void RowTree::setRight(int32_t node, int32_t child)
{
    m_nodes[std::size_t(node)].right = child;
    if (child >= 0)
        m_nodes[std::size_t(child)].parent = node;
}

void RowTree::setRoot(int32_t node)
{
    m_root = node;
    // A former parent has to be cleared, or rowOf would climb past the root.
    if (node >= 0)
        m_nodes[std::size_t(node)].parent = -1;
}

void RowTree::split(int32_t node, int32_t row, int32_t &below, int32_t &from)
{
    if (node < 0) {
        below = from = -1;
        return;
    }
    // Pending moves belong to the present children, so they go down before a child is cut off.
    pushDown(node);
    int32_t a = -1, b = -1;
    if (m_nodes[std::size_t(node)].row < row) {
        split(m_nodes[std::size_t(node)].right, row, a, b);
        setRight(node, a);
        below = node;
        from = b;
    } else {
        split(m_nodes[std::size_t(node)].left, row, a, b);
        setLeft(node, b);
        below = a;
        from = node;
    }
}

int32_t RowTree::merge(int32_t low, int32_t high)
{
    if (low < 0)
        return high;
    if (high < 0)
        return low;
    // The higher priority goes on top. Nothing here compares rows, so every row in low must
    // already be less than every row in high.
    if (m_nodes[std::size_t(low)].priority > m_nodes[std::size_t(high)].priority) {
        pushDown(low);
        setRight(low, merge(m_nodes[std::size_t(low)].right, high));
        return low;
    }
    pushDown(high);
    setLeft(high, merge(low, m_nodes[std::size_t(high)].left));
    return high;
}

int32_t RowTree::slotOf(int32_t row)
{
    for (int32_t node = m_root; node >= 0;) {
        pushDown(node);
        const Node &n = m_nodes[std::size_t(node)];
        if (n.row == row)
            return node;
        node = row < n.row ? n.left : n.right;
    }
    // A fixed xorshift keeps the tree's shape, and so the run, the same from call to call.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    const auto slot = int32_t(m_nodes.size());
    m_nodes.push_back(Node {row, 0, m_seed, -1, -1, -1});
    int32_t below = -1, from = -1;
    // No node holds this row, so the new slot fits exactly between the two parts.
    split(m_root, row, below, from);
    setRoot(merge(merge(below, slot), from));
    return slot;
}

int32_t RowTree::rowOf(int32_t slot) const
{
    // Moves still pending above the slot hold for it too.
    int32_t row = m_nodes[std::size_t(slot)].row;
    for (int32_t node = m_nodes[std::size_t(slot)].parent; node >= 0; node = m_nodes[std::size_t(node)].parent)
        row += m_nodes[std::size_t(node)].pending;
    return row;
}

void RowTree::raiseFrom(int32_t from, int32_t by)
{
    int32_t below = -1, moved = -1;
    // Rows 1, 2, 5 with from = 2 and by = 3 become 1, 5, 8. A negative by could make the parts
    // cross and break the order that merge needs.
    split(m_root, from, below, moved);
    move(moved, by);
    setRoot(merge(below, moved));
}

void RowTree::lowerTo(int32_t to, int32_t by)
{
    int32_t moved = -1, above = -1;
    split(m_root, to + 1, moved, above);
    move(moved, -by);
    setRoot(merge(moved, above));
}

void RowTree::collect(int32_t node, std::vector<int32_t> &rows)
{
    if (node < 0)
        return;
    pushDown(node);
    rows[std::size_t(node)] = m_nodes[std::size_t(node)].row;
    collect(m_nodes[std::size_t(node)].left, rows);
    collect(m_nodes[std::size_t(node)].right, rows);
}

std::vector<int32_t> RowTree::rows()
{
    std::vector<int32_t> rows(m_nodes.size(), 0);
    collect(m_root, rows);
    return rows;
}

} // namespace arroplot
