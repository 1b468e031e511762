#include "exchangeorder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace arroplot {

namespace {

/*!
 * Minimum tree over the keys of the positions, for "first position from i on
 * whose key is below v" in logarithmic time.
 */
class MinTree
{
public:
    explicit MinTree(const std::vector<int64_t> &keys)
    {
        while (m_size < keys.size())
            m_size *= 2;
        m_tree.assign(2 * m_size, std::numeric_limits<int64_t>::max());
        std::copy(keys.begin(), keys.end(), m_tree.begin() + std::ptrdiff_t(m_size));
        for (std::size_t i = m_size - 1; i > 0; --i)
            m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    void set(std::size_t position, int64_t key)
    {
        std::size_t i = position + m_size;
        m_tree[i] = key;
        for (i /= 2; i > 0; i /= 2)
            m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    //! First position >= from with key < v (or <= v when \a inclusive); -1 when none.
    int64_t firstBelow(std::size_t from, int64_t v, bool inclusive) const
    {
        return find(1, 0, m_size - 1, from, v, inclusive);
    }

private:
    int64_t find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, int64_t v, bool inclusive) const
    {
        const int64_t best = m_tree[node];
        if (hi < from || (inclusive ? best > v : best >= v))
            return -1;
        if (lo == hi)
            return int64_t(lo);
        const std::size_t mid = lo + (hi - lo) / 2;
        const int64_t left = find(2 * node, lo, mid, from, v, inclusive);
        return left >= 0 ? left : find(2 * node + 1, mid + 1, hi, from, v, inclusive);
    }

    std::size_t m_size = 1;
    std::vector<int64_t> m_tree;
};

} // namespace

bool ExchangeOrder::allDistinct(const std::vector<int64_t> &keys)
{
    std::vector<int64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

std::vector<int32_t> ExchangeOrder::strict(const std::vector<int64_t> &keys)
{
    if (allDistinct(keys)) {
        // Without ties every sort gives the same order.
        std::vector<int32_t> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
        return order;
    }
    return simulate(keys, std::vector<char>(keys.size(), 0));
}

std::vector<int32_t> ExchangeOrder::strictSwappingFlaggedTies(const std::vector<int64_t> &keys,
                                                              const std::vector<char> &flagged)
{
    return simulate(keys, flagged);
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

std::vector<int32_t> ExchangeOrder::simulate(const std::vector<int64_t> &keys, const std::vector<char> &flagged)
{
    // At step p the record at p is the holder; every later record that beats it is swapped in,
    // and the old holder goes to that record's position. Only those swaps are replayed: the tree
    // finds the next record that beats the current holder.
    const std::size_t n = keys.size();
    std::vector<int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (n == 0)
        return order;
    std::vector<int64_t> key = keys;
    std::vector<char> flag = flagged;
    MinTree tree(key);
    for (std::size_t p = 0; p < n; ++p) {
        std::size_t from = p + 1;
        while (from < n) {
            const int64_t q = tree.firstBelow(from, key[p], flag[p] != 0);
            if (q < 0)
                break;
            const auto qi = std::size_t(q);
            std::swap(order[p], order[qi]);
            std::swap(key[p], key[qi]);
            std::swap(flag[p], flag[qi]);
            tree.set(qi, key[qi]);
            from = qi + 1;
        }
    }
    return order;
}

} // namespace arroplot
