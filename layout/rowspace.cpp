#include "rowspace.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace arroplot {

namespace {

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

} // namespace

void RowSpace::setChild(int32_t parent, int32_t &slot, int32_t child)
{
    slot = child;
    if (child >= 0)
        m_nodes[std::size_t(child)].parent = parent;
}

void RowSpace::update(int32_t node)
{
    Node &n = m_nodes[std::size_t(node)];
    const auto &ranges = m_ranges[std::size_t(node)];
    n.size = 1;
    n.multi = ranges.size() >= 2;
    n.maxLow = ranges.empty() ? Highest : (n.multi ? Lowest : ranges.begin()->first);
    n.minHigh = ranges.empty() ? Lowest : (n.multi ? Highest : ranges.begin()->second);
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
    if (n.left >= 0)
        n.minValue = m_nodes[std::size_t(n.left)].minValue + n.shift;
    if (n.right >= 0)
        n.maxValue = m_nodes[std::size_t(n.right)].maxValue + n.shift;
}

void RowSpace::addShift(int32_t node, int32_t delta)
{
    if (node < 0)
        return;
    Node &n = m_nodes[std::size_t(node)];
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

void RowSpace::split(int32_t node, int32_t value, int32_t &below, int32_t &rest)
{
    if (node < 0) {
        below = rest = -1;
        return;
    }
    push(node);
    Node &n = m_nodes[std::size_t(node)];
    if (n.value < value) {
        int32_t part = -1;
        split(n.right, value, part, rest);
        setChild(node, m_nodes[std::size_t(node)].right, part);
        below = node;
    } else {
        int32_t part = -1;
        split(n.left, value, below, part);
        setChild(node, m_nodes[std::size_t(node)].left, part);
        rest = node;
    }
    update(node);
    m_nodes[std::size_t(node)].parent = -1;
}

int32_t RowSpace::merge(int32_t a, int32_t b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    if (m_nodes[std::size_t(a)].priority > m_nodes[std::size_t(b)].priority) {
        push(a);
        const int32_t right = merge(m_nodes[std::size_t(a)].right, b);
        setChild(a, m_nodes[std::size_t(a)].right, right);
        update(a);
        m_nodes[std::size_t(a)].parent = -1;
        return a;
    }
    push(b);
    const int32_t left = merge(a, m_nodes[std::size_t(b)].left);
    setChild(b, m_nodes[std::size_t(b)].left, left);
    update(b);
    m_nodes[std::size_t(b)].parent = -1;
    return b;
}

int32_t RowSpace::rowAt(int32_t value) const
{
    int32_t pending = 0;
    for (int32_t node = m_root; node >= 0;) {
        const Node &n = m_nodes[std::size_t(node)];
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
    const int32_t existing = rowAt(value);
    if (existing >= 0)
        return existing;
    const auto row = int32_t(m_nodes.size());
    Node node;
    node.value = value;
    node.priority = uint32_t(m_random());
    m_nodes.push_back(node);
    m_ranges.emplace_back();
    update(row);
    int32_t below = -1, rest = -1;
    split(m_root, value, below, rest);
    m_root = merge(merge(below, row), rest);
    return row;
}

int32_t RowSpace::value(int32_t row) const
{
    int32_t pending = 0;
    for (int32_t p = m_nodes[std::size_t(row)].parent; p >= 0; p = m_nodes[std::size_t(p)].parent)
        pending += m_nodes[std::size_t(p)].shift;
    return m_nodes[std::size_t(row)].value + pending;
}

void RowSpace::moveUpFrom(int32_t value)
{
    int32_t below = -1, rest = -1;
    split(m_root, value, below, rest);
    addShift(rest, 1);
    m_root = merge(below, rest);
}

void RowSpace::moveDownFrom(int32_t value)
{
    int32_t below = -1, rest = -1;
    if (value == Highest)
        below = m_root;
    else
        split(m_root, value + 1, below, rest);
    addShift(below, -1);
    m_root = merge(below, rest);
}

bool RowSpace::touches(int32_t row, int32_t a, int32_t b) const
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    const auto &ranges = m_ranges[std::size_t(row)];
    auto it = ranges.upper_bound(hi);
    return it != ranges.begin() && std::prev(it)->second >= lo;
}

void RowSpace::addRange(int32_t row, int32_t a, int32_t b)
{
    int32_t lo = std::min(a, b), hi = std::max(a, b);
    auto &ranges = m_ranges[std::size_t(row)];
    auto it = ranges.upper_bound(lo);
    if (it != ranges.begin() && std::prev(it)->second >= lo)
        --it;
    while (it != ranges.end() && it->first <= hi) {
        lo = std::min(lo, it->first);
        hi = std::max(hi, it->second);
        it = ranges.erase(it);
    }
    ranges.emplace(lo, hi);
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
    search.done = search.done || (ascending ? search.next > search.to : search.next < search.to);
    walk(second, pending + n.shift, search);
}

std::optional<int32_t> RowSpace::firstFree(int32_t from, int32_t to, int32_t a, int32_t b) const
{
    const int step = from <= to ? 1 : -1;
    Search search {from, to, step, std::min(a, b), std::max(a, b), std::nullopt};
    walk(m_root, 0, search);
    if (search.done)
        return search.found && (step > 0 ? *search.found <= to : *search.found >= to) ? search.found : std::nullopt;
    // Past the last row every value is free.
    return (step > 0 ? search.next <= to : search.next >= to) ? std::optional<int32_t>(search.next) : std::nullopt;
}

} // namespace arroplot
