#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace arroplot {

/*!
 * Rows that can be pushed apart. Each row is an object with an integer value;
 * opening a row moves every row beyond it one step outward, so the rows keep
 * their order and the things placed on a row move with it. Each row keeps the
 * union of the x-ranges placed on it, for "is this span of the row taken".
 *
 * The rows stand in a tree ordered by value (a treap) whose subtrees carry a
 * pending shift, so that moving every row beyond a value, finding a row and
 * finding the first free row of a span all take logarithmic time however
 * many rows there are.
 */
class RowSpace
{
public:
    RowSpace() = default;
    //! Rows at \a values (ascending, no value twice); row k holds the k-th of them.
    explicit RowSpace(const std::vector<int32_t> &values);

    //! Room for \a rows rows without moving the tables.
    void reserve(std::size_t rows);
    //! The row holding \a value, -1 when none.
    int32_t rowAt(int32_t value) const;
    //! The row holding \a value, made when there is none.
    int32_t rowFor(int32_t value);
    int32_t value(int32_t row) const;
    //! The value of every row at once, by row.
    std::vector<int32_t> values() const;
    //! Every row at \a value or above moves up by one.
    void moveUpFrom(int32_t value);
    //! Every row at \a value or below moves down by one.
    void moveDownFrom(int32_t value);
    //! True when a range placed on \a row shares a point with [a, b].
    bool touches(int32_t row, int32_t a, int32_t b) const;
    void addRange(int32_t row, int32_t a, int32_t b);
    //! The first value from \a from to \a to (in that direction, both included) that holds no
    //! row, or a row none of whose ranges touches [a, b]; none when every one is taken.
    std::optional<int32_t> firstFree(int32_t from, int32_t to, int32_t a, int32_t b) const;

private:
    struct Node
    {
        int32_t value = 0; // less the pending shifts of its ancestors
        int32_t shift = 0; // pending for both subtrees
        uint32_t priority = 0;
        int32_t left = -1;
        int32_t right = -1;
        int32_t parent = -1;
        int32_t minValue = 0;
        int32_t maxValue = 0;
        int32_t size = 1;
        // The node's own row as the subtree fields below count it.
        int32_t rowLow = 0;
        int32_t rowHigh = 0;
        bool rowMulti = false;
        // Over the subtree's rows with at most one merged range (an empty row has low +inf,
        // high -inf): the largest low and the smallest high. Rows with more ranges set `multi`.
        int32_t maxLow = 0;
        int32_t minHigh = 0;
        bool multi = false;
    };
    //! State of an in-order walk looking for a free value.
    struct Search
    {
        int32_t next;
        int32_t to;
        int step;
        int32_t a;
        int32_t b;
        std::optional<int32_t> found;
        bool done = false;
    };

    int32_t newRow(int32_t value);
    //! Refreshes the node's own row fields from its ranges.
    void summarizeRow(int32_t row);
    void update(int32_t node);
    //! Updates every node of the subtree, children before parents.
    void updateSubtree(int32_t node);
    //! Lifts \a node above its parent; neither carries a pending shift.
    void rotateUp(int32_t node);
    void addShift(int32_t node, int32_t delta);
    void push(int32_t node);
    //! Every row at \a value or beyond it (above when \a upward, else below) moves by \a delta.
    void shiftBeyond(int32_t value, int32_t delta, bool upward);
    void setChild(int32_t parent, int32_t &slot, int32_t child);
    bool mayHoldFree(int32_t node, int32_t a, int32_t b) const;
    void walk(int32_t node, int32_t pending, Search &search) const;
    void visit(int32_t row, int32_t value, Search &search) const;

    std::vector<Node> m_nodes;
    std::vector<std::map<int32_t, int32_t>> m_ranges;
    int32_t m_root = -1;
    std::minstd_rand m_random {20240611u};
};

} // namespace arroplot
