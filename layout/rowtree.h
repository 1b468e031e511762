#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * A set of distinct rows, each held in a slot that keeps its identity while
 * its row moves. Rows move only in ways that keep their order: every row
 * from some row up moves up by the same amount, or every row up to some row
 * moves down. Such a move costs a logarithm, however many rows move, which
 * is what keeps splicing n log n when every splice pushes the rows of the
 * ones before it apart. A treap ordered by row, with pending moves kept at
 * the top of the subtrees they apply to.
 */
class RowTree
{
public:
    //! The slot of \a row, made when no slot holds it.
    int32_t slotOf(int32_t row);
    //! The row a slot holds now.
    int32_t rowOf(int32_t slot) const;
    //! Rows >= \a from move up by \a by (>= 0).
    void raiseFrom(int32_t from, int32_t by);
    //! Rows <= \a to move down by \a by (>= 0).
    void lowerTo(int32_t to, int32_t by);
    //! Calls \a visit(slot) for each slot whose row lies in [lo, hi], in row order.
    template <typename Visit>
    bool anyInRows(int32_t lo, int32_t hi, const Visit &visit)
    {
        return anyIn(m_root, lo, hi, visit);
    }
    //! The row of every slot, by slot.
    std::vector<int32_t> rows();

private:
    struct Node
    {
        int32_t row;
        //! A move not yet passed on to the subtrees below this node (it holds for the node itself).
        int32_t pending;
        uint32_t priority;
        int32_t left;
        int32_t right;
        int32_t parent;
    };

    void move(int32_t node, int32_t by);
    void pushDown(int32_t node);
    void setLeft(int32_t node, int32_t child);
    void setRight(int32_t node, int32_t child);
    //! Splits \a node's subtree into rows < \a row and rows >= \a row.
    void split(int32_t node, int32_t row, int32_t &below, int32_t &from);
    int32_t merge(int32_t low, int32_t high);
    void setRoot(int32_t node);
    void collect(int32_t node, std::vector<int32_t> &rows);

    template <typename Visit>
    bool anyIn(int32_t node, int32_t lo, int32_t hi, const Visit &visit)
    {
        if (node < 0)
            return false;
        pushDown(node);
        const Node n = m_nodes[std::size_t(node)];
        if (n.row > lo && anyIn(n.left, lo, hi, visit))
            return true;
        if (n.row >= lo && n.row <= hi && visit(node))
            return true;
        return n.row < hi && anyIn(n.right, lo, hi, visit);
    }

    std::vector<Node> m_nodes;
    int32_t m_root = -1;
    uint32_t m_seed = 0x9e3779b9u;
};

} // namespace arroplot
