/*
 * Holds rows in a treap ordered by value, where the higher priority stands nearer the root. A row
 * number is an index into the node and range tables and stays the same while rotations relink the
 * nodes. Shifts wait at subtree roots: changing code pushes them down along its path, while
 * reading code adds them up on the way. Every change to a node or its ranges is followed by
 * updates up to the root, since the search for a free value relies on the subtree summaries.
 */
#include "rowspace.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace arroplot {

namespace {

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

} // namespace

// A child of -1 just empties the slot. The slot is a reference into m_nodes, so no row may be
// added while it is in use.
void RowSpace::setChild(int32_t parent, int32_t &slot, int32_t child)
{
    slot = child;
    if (child >= 0)
        m_nodes[std::size_t(child)].parent = parent;
}

RowSpace::RowSpace(const std::vector<int32_t> &values)
{
    // A treap over sorted values is their Cartesian tree by priority, built left to right with
    // the stack of the rightmost path.
    std::vector<int32_t> rightPath;
    for (const int32_t value : values) {
        const int32_t row = newRow(value);
        int32_t last = -1;
        // The nodes popped have smaller values and lower priorities than the new row, so they
        // belong below it on the left; the last one popped is the top of that group. Priorities 5,
        // 3, 8 for values 1, 2, 3 make value 3 the root with value 1 as its left child and value 2
        // to the right of that.
        while (!rightPath.empty() && m_nodes[std::size_t(rightPath.back())].priority < m_nodes[std::size_t(row)].priority) {
            last = rightPath.back();
            rightPath.pop_back();
        }
        setChild(row, m_nodes[std::size_t(row)].left, last);
        if (!rightPath.empty())
            setChild(rightPath.back(), m_nodes[std::size_t(rightPath.back())].right, row);
        rightPath.push_back(row);
    }
    if (rightPath.empty())
        return;
    // The bottom of the stack was never passed over by a higher priority, so it is the root.
    m_root = rightPath.front();
    updateSubtree(m_root);
}

void RowSpace::updateSubtree(int32_t node)
{
    // Children first, without recursion: the tree may be deep for an unlucky draw.
    std::vector<int32_t> order {node};
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const int32_t child : {m_nodes[std::size_t(order[i])].left, m_nodes[std::size_t(order[i])].right}) {
            if (child >= 0)
                order.push_back(child);
        }
    }
    // Each child was listed after its parent, so the reverse order meets children first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        update(*it);
}

void RowSpace::reserve(std::size_t rows)
{
    m_nodes.reserve(rows);
    m_ranges.reserve(rows);
}

int32_t RowSpace::newRow(int32_t value)
{
    // Both tables grow together, so one index serves for the node and its ranges. Growth may move
    // the nodes, so references to them must be taken again afterwards.
    const auto row = int32_t(m_nodes.size());
    Node node;
    node.value = value;
    node.priority = uint32_t(m_random());
    m_nodes.push_back(node);
    m_ranges.emplace_back();
    summarizeRow(row);
    update(row);
    return row;
}

void RowSpace::summarizeRow(int32_t row)
{
    Node &n = m_nodes[std::size_t(row)];
    const auto &ranges = m_ranges[std::size_t(row)];
    n.rowMulti = ranges.size() >= 2;
    // An empty row gets ends that count as free for a span. A row with several ranges gets the
    // opposite extremes, which leave the subtree's maximum and minimum untouched, and is reported
    // through the multi flag instead.
    n.rowLow = ranges.empty() ? Highest : (n.rowMulti ? Lowest : ranges.begin()->first);
    n.rowHigh = ranges.empty() ? Lowest : (n.rowMulti ? Highest : ranges.begin()->second);
}

void RowSpace::update(int32_t node)
{
    Node &n = m_nodes[std::size_t(node)];
    n.size = 1;
    n.multi = n.rowMulti;
    n.maxLow = n.rowLow;
    n.minHigh = n.rowHigh;
    n.minValue = n.maxValue = n.value;
    for (const int32_t child : {n.left, n.right}) {
        if (child < 0)
            continue;
        const Node &c = m_nodes[std::size_t(child)];
        n.size += c.size;
        n.maxLow = std::max(n.maxLow, c.maxLow);
        n.minHigh = std::min(n.minHigh, c.minHigh);
        n.multi = n.multi || c.multi;
    }
    // A child's summary leaves out the shifts above it, so this node's own shift is added. The
    // range fields do not depend on row values and need no such correction.
    if (n.left >= 0)
        n.minValue = m_nodes[std::size_t(n.left)].minValue + n.shift;
    if (n.right >= 0)
        n.maxValue = m_nodes[std::size_t(n.right)].maxValue + n.shift;
}

void RowSpace::rotateUp(int32_t node)
{
    Node &n = m_nodes[std::size_t(node)];
    const int32_t parent = n.parent;
    Node &p = m_nodes[std::size_t(parent)];
    const int32_t grandparent = p.parent;
    // The subtree between the two nodes in value changes sides, which keeps the order intact. With
    // a pending shift on either node, that subtree would gain or lose it in the move.
    if (p.left == node) {
        setChild(parent, p.left, n.right);
        setChild(node, n.right, parent);
    } else {
        setChild(parent, p.right, n.left);
        setChild(node, n.left, parent);
    }
    n.parent = grandparent;
    if (grandparent < 0) {
        m_root = node;
    } else {
        Node &g = m_nodes[std::size_t(grandparent)];
        (g.left == parent ? g.left : g.right) = node;
    }
    // The old parent is now the child, so it must be refreshed first.
    update(parent);
    update(node);
}

void RowSpace::addShift(int32_t node, int32_t delta)
{
    if (node < 0)
        return;
    Node &n = m_nodes[std::size_t(node)];
    // The node's own value and summary take the shift at once; only its children are left waiting
    // for it.
    n.value += delta;
    n.minValue += delta;
    n.maxValue += delta;
    n.shift += delta;
}

void RowSpace::push(int32_t node)
{
    Node &n = m_nodes[std::size_t(node)];
    if (n.shift == 0)
        return;
    const int32_t shift = n.shift;
    n.shift = 0;
    addShift(n.left, shift);
    addShift(n.right, shift);
}

int32_t RowSpace::rowAt(int32_t value) const
{
    int32_t pending = 0;
    for (int32_t node = m_root; node >= 0;) {
        const Node &n = m_nodes[std::size_t(node)];
        // A node's value lacks the shifts of its ancestors but not its own, which concerns only
        // its children. So the comparison comes before n.shift is added for the next level.
        const int32_t v = n.value + pending;
        if (v == value)
            return node;
        pending += n.shift;
        node = value < v ? n.left : n.right;
    }
    return -1;
}

int32_t RowSpace::rowFor(int32_t value)
{
    // A new row goes in as a leaf and rises to its place by priority. The shifts on its path are
    // pushed down first, so that the rotations move no pending shift.
    const int32_t existing = rowAt(value);
    if (existing >= 0)
        return existing;
    int32_t parent = -1;
    for (int32_t node = m_root; node >= 0;) {
        // Once the path is pushed, no ancestor of the new leaf holds a shift, so its value can be
        // stored as given.
        push(node);
        parent = node;
        const Node &n = m_nodes[std::size_t(node)];
        node = value < n.value ? n.left : n.right;
    }
    const int32_t row = newRow(value);
    if (parent < 0) {
        m_root = row;
        return row;
    }
    Node &p = m_nodes[std::size_t(parent)];
    setChild(parent, value < p.value ? p.left : p.right, row);
    while (m_nodes[std::size_t(row)].parent >= 0
           && m_nodes[std::size_t(m_nodes[std::size_t(row)].parent)].priority < m_nodes[std::size_t(row)].priority)
        rotateUp(row);
    // Rotations refresh only the two nodes they turn; the ancestors above still have to count the
    // new row.
    for (int32_t node = m_nodes[std::size_t(row)].parent; node >= 0; node = m_nodes[std::size_t(node)].parent)
        update(node);
    return row;
}

int32_t RowSpace::value(int32_t row) const
{
    int32_t pending = 0;
    for (int32_t p = m_nodes[std::size_t(row)].parent; p >= 0; p = m_nodes[std::size_t(p)].parent)
        pending += m_nodes[std::size_t(p)].shift;
    return m_nodes[std::size_t(row)].value + pending;
}

std::vector<int32_t> RowSpace::values() const
{
    // Down the tree with the shifts pending above each node, without recursion.
    std::vector<int32_t> result(m_nodes.size());
    std::vector<std::pair<int32_t, int32_t>> stack;
    if (m_root >= 0)
        stack.emplace_back(m_root, 0);
    while (!stack.empty()) {
        const auto [node, pending] = stack.back();
        stack.pop_back();
        const Node &n = m_nodes[std::size_t(node)];
        result[std::size_t(node)] = n.value + pending;
        for (const int32_t child : {n.left, n.right}) {
            if (child >= 0)
                stack.emplace_back(child, pending + n.shift);
        }
    }
    return result;
}

void RowSpace::shiftBeyond(int32_t value, int32_t delta, bool upward)
{
    // Down the path to where value would stand: a node beyond it moves with the subtree on its
    // far side, and the search goes on towards value; the path's fields are then refreshed.
    int32_t last = -1;
    for (int32_t node = m_root; node >= 0;) {
        push(node);
        last = node;
        Node &n = m_nodes[std::size_t(node)];
        // With rows at 1, 2 and 3, moving up from 2 gives 1, 3 and 4, leaving 2 without a row. The
        // far subtree is shifted by one addition, so only the path is visited.
        if (upward ? n.value >= value : n.value <= value) {
            n.value += delta;
            addShift(upward ? n.right : n.left, delta);
            node = upward ? n.left : n.right;
        } else {
            node = upward ? n.right : n.left;
        }
    }
    for (int32_t node = last; node >= 0; node = m_nodes[std::size_t(node)].parent)
        update(node);
}

void RowSpace::moveUpFrom(int32_t value)
{
    shiftBeyond(value, 1, true);
}

void RowSpace::moveDownFrom(int32_t value)
{
    shiftBeyond(value, -1, false);
}

bool RowSpace::touches(int32_t row, int32_t a, int32_t b) const
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    const auto &ranges = m_ranges[std::size_t(row)];
    // The stored ranges are disjoint, so the last one starting at or before hi also has the
    // highest end among those; checking it alone is enough.
    auto it = ranges.upper_bound(hi);
    return it != ranges.begin() && std::prev(it)->second >= lo;
}

void RowSpace::addRange(int32_t row, int32_t a, int32_t b)
{
    int32_t lo = std::min(a, b), hi = std::max(a, b);
    auto &ranges = m_ranges[std::size_t(row)];
    // Only the range just before lo can reach into the new one from the left. Adding 3-6 to 1-3
    // and 6-8 starts at 1-3, absorbs both and leaves 1-8. Ranges such as 1-2 and 3-4 share no
    // point and stay apart.
    auto it = ranges.upper_bound(lo);
    if (it != ranges.begin() && std::prev(it)->second >= lo)
        --it;
    while (it != ranges.end() && it->first <= hi) {
        lo = std::min(lo, it->first);
        hi = std::max(hi, it->second);
        it = ranges.erase(it);
    }
    ranges.emplace(lo, hi);
    summarizeRow(row);
    // The merge may have changed the row from several ranges to one, so the summaries are renewed
    // from the row to the root.
    for (int32_t node = row; node >= 0; node = m_nodes[std::size_t(node)].parent)
        update(node);
}

bool RowSpace::mayHoldFree(int32_t node, int32_t a, int32_t b) const
{
    // Exact for rows with at most one merged range; rows with more are looked at one by one.
    const Node &n = m_nodes[std::size_t(node)];
    return n.maxLow > b || n.minHigh < a || n.multi;
}

void RowSpace::visit(int32_t row, int32_t value, Search &search) const
{
    const bool ascending = search.step > 0;
    // Rows behind the cursor were settled before or lie outside the search.
    if (ascending ? value < search.next : value > search.next)
        return;
    if (value != search.next || !touches(row, search.a, search.b)) {
        // A value between rows holds no row, so it is free.
        search.found = search.next;
        search.done = true;
        return;
    }
    search.next += search.step;
}

void RowSpace::walk(int32_t node, int32_t pending, Search &search) const
{
    if (node < 0 || search.done)
        return;
    const Node &n = m_nodes[std::size_t(node)];
    const int32_t minValue = n.minValue + pending, maxValue = n.maxValue + pending;
    const bool ascending = search.step > 0;
    if (ascending ? maxValue < search.next : minValue > search.next)
        return;
    // A subtree that fills the values from the cursor on without a gap and holds no free row
    // is passed over whole.
    const bool gapless = int64_t(maxValue) - minValue + 1 == n.size;
    if (gapless && (ascending ? minValue : maxValue) == search.next && !mayHoldFree(node, search.a, search.b)) {
        search.next = ascending ? maxValue + 1 : minValue - 1;
        search.done = ascending ? search.next > search.to : search.next < search.to;
        return;
    }
    const int32_t first = ascending ? n.left : n.right, second = ascending ? n.right : n.left;
    walk(first, pending + n.shift, search);
    if (search.done)
        return;
    visit(node, n.value + pending, search);
    // Passing the limit ends the walk with found still empty, which means that every value asked
    // about is taken.
    search.done = search.done || (ascending ? search.next > search.to : search.next < search.to);
    walk(second, pending + n.shift, search);
}

std::optional<int32_t> RowSpace::firstFree(int32_t from, int32_t to, int32_t a, int32_t b) const
{
    const int step = from <= to ? 1 : -1;
    Search search {from, to, step, std::min(a, b), std::max(a, b), std::nullopt};
    // With no rows the walk changes nothing, and the cursor still at from is the answer.
    walk(m_root, 0, search);
    if (search.done)
        return search.found && (step > 0 ? *search.found <= to : *search.found >= to) ? search.found : std::nullopt;
    // Past the last row every value is free.
    return (step > 0 ? search.next <= to : search.next >= to) ? std::optional<int32_t>(search.next) : std::nullopt;
}

} // namespace arroplot
