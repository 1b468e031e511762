#include "exchangeorder.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace arroplot {

namespace {

//! Counts marked positions in a range, for the smaller records between two records of one key.
class PositionCounter
{
public:
    explicit PositionCounter(std::size_t size) : m_tree(size + 1, 0) {}

    void add(std::size_t position)
    {
        for (std::size_t i = position + 1; i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }

    //! Marked positions in [from, to).
    int64_t countBetween(std::size_t from, std::size_t to) const
    {
        return to <= from ? 0 : prefix(to) - prefix(from);
    }

private:
    int64_t prefix(std::size_t end) const
    {
        int64_t sum = 0;
        for (std::size_t i = end; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    std::vector<int64_t> m_tree;
};

/*!
 * A list with appending and left rotation in logarithmic time: an implicit treap (a tree
 * ordered by position, balanced by random priorities).
 */
class RotatingList
{
public:
    void clear()
    {
        m_nodes.clear();
        m_root = -1;
    }

    void append(int32_t value)
    {
        m_nodes.push_back(Node {value, uint32_t(m_random()), 1, -1, -1});
        m_root = merge(m_root, int32_t(m_nodes.size() - 1));
    }

    void rotateLeft(int64_t steps)
    {
        const int64_t count = size(m_root);
        if (count < 2 || steps % count == 0)
            return;
        int32_t front = -1, back = -1;
        split(m_root, steps % count, front, back);
        m_root = merge(back, front);
    }

    void appendTo(std::vector<int32_t> &out) const
    {
        // In-order walk without recursion: the tree may be deep for unlucky priorities.
        std::vector<int32_t> stack;
        for (int32_t node = m_root; node >= 0 || !stack.empty();) {
            while (node >= 0) {
                stack.push_back(node);
                node = m_nodes[std::size_t(node)].left;
            }
            node = stack.back();
            stack.pop_back();
            out.push_back(m_nodes[std::size_t(node)].value);
            node = m_nodes[std::size_t(node)].right;
        }
    }

private:
    struct Node
    {
        int32_t value;
        uint32_t priority;
        int64_t size;
        int32_t left;
        int32_t right;
    };

    int64_t size(int32_t node) const { return node < 0 ? 0 : m_nodes[std::size_t(node)].size; }

    void update(int32_t node)
    {
        auto &n = m_nodes[std::size_t(node)];
        n.size = 1 + size(n.left) + size(n.right);
    }

    int32_t merge(int32_t a, int32_t b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (m_nodes[std::size_t(a)].priority > m_nodes[std::size_t(b)].priority) {
            m_nodes[std::size_t(a)].right = merge(m_nodes[std::size_t(a)].right, b);
            update(a);
            return a;
        }
        m_nodes[std::size_t(b)].left = merge(a, m_nodes[std::size_t(b)].left);
        update(b);
        return b;
    }

    //! Splits \a node into its first \a count elements and the rest.
    void split(int32_t node, int64_t count, int32_t &front, int32_t &back)
    {
        if (node < 0) {
            front = back = -1;
            return;
        }
        auto &n = m_nodes[std::size_t(node)];
        if (size(n.left) < count) {
            int32_t rest = -1;
            split(n.right, count - size(n.left) - 1, rest, back);
            m_nodes[std::size_t(node)].right = rest;
            front = node;
        } else {
            int32_t head = -1;
            split(n.left, count, front, head);
            m_nodes[std::size_t(node)].left = head;
            back = node;
        }
        update(node);
    }

    std::vector<Node> m_nodes;
    int32_t m_root = -1;
    std::minstd_rand m_random {20240607u};
};

} // namespace

std::vector<int32_t> ExchangeOrder::strict(const std::vector<int64_t> &keys)
{
    return rotated(keys, {});
}

std::vector<int32_t> ExchangeOrder::strictSwappingFlaggedTies(const std::vector<int64_t> &keys,
                                                              const std::vector<char> &flagged)
{
    return rotated(keys, flagged);
}

std::vector<int32_t> ExchangeOrder::nonStrict(const std::vector<int64_t> &keys)
{
    std::vector<int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int64_t ka = keys[std::size_t(a)], kb = keys[std::size_t(b)];
        return ka != kb ? ka < kb : a > b;
    });
    return order;
}

std::vector<int32_t> ExchangeOrder::rotated(const std::vector<int64_t> &keys, const std::vector<char> &flagged)
{
    // The relative order the loops leave among records of one key k depends only on where the
    // records with smaller keys stand between them: whenever the first of the records not above k
    // is one of k's, it moves behind the other k records that precede the first smaller record,
    // and that smaller record goes out. So the k records, taken in input order, form a list that
    // is rotated left once per smaller record between one k record and the next (and after the
    // last), the next k record being appended after each gap. Counting the smaller records
    // with a Fenwick tree, key by key in ascending order, gives the exact order in n log n.
    // A flagged k record gives way to every later k record, whatever stands between them: the
    // flagged ones leave the list and end behind it, the latest first.
    const std::size_t n = keys.size();
    const auto isFlagged = [&flagged](int32_t i) { return !flagged.empty() && flagged[std::size_t(i)] != 0; };
    std::vector<int32_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&keys](int32_t a, int32_t b) {
        return keys[std::size_t(a)] != keys[std::size_t(b)] ? keys[std::size_t(a)] < keys[std::size_t(b)] : a < b;
    });
    PositionCounter smaller(n);
    RotatingList list;
    std::vector<int32_t> order;
    order.reserve(n);
    std::vector<int32_t> listed;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && keys[std::size_t(byKey[last])] == keys[std::size_t(byKey[first])])
            ++last;
        listed.clear();
        for (std::size_t i = first; i < last; ++i) {
            if (!isFlagged(byKey[i]))
                listed.push_back(byKey[i]);
        }
        list.clear();
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const auto position = std::size_t(listed[i]);
            list.append(listed[i]);
            const std::size_t next = i + 1 < listed.size() ? std::size_t(listed[i + 1]) : n;
            list.rotateLeft(smaller.countBetween(position + 1, next));
        }
        list.appendTo(order);
        for (std::size_t i = last; i-- > first;) {
            if (isFlagged(byKey[i]))
                order.push_back(byKey[i]);
        }
        for (std::size_t i = first; i < last; ++i)
            smaller.add(std::size_t(byKey[i]));
        first = last;
    }
    return order;
}

} // namespace arroplot
