#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * The branches of one batch by side: how many on a side have an x-range
 * that touches a given range (shares a point with it), and how many there
 * are on a side at all. Sides change one branch at a time; each question
 * takes logarithmic time, so a batch of many siblings stays n log n.
 */
class SideCounts
{
public:
    //! Ranges of the batch's branches, by batch position; every branch starts without a side.
    explicit SideCounts(const std::vector<std::pair<int32_t, int32_t>> &ranges);

    void setSide(std::size_t branch, int32_t side);
    //! Branches on \a side (+1 or -1) whose range touches [lo, hi].
    int64_t touching(int32_t side, int32_t lo, int32_t hi) const;
    int64_t total(int32_t side) const { return m_total[index(side)]; }

private:
    class Counter
    {
    public:
        explicit Counter(std::size_t size = 0) : m_tree(size + 1, 0) {}
        void add(std::size_t position, int64_t delta);
        //! Sum over the positions before \a end.
        int64_t prefix(std::size_t end) const;

    private:
        std::vector<int64_t> m_tree;
    };

    static std::size_t index(int32_t side) { return side > 0 ? 0 : 1; }
    std::size_t positionOf(int32_t value) const;
    std::size_t firstAbove(int32_t value) const;

    std::vector<std::pair<int32_t, int32_t>> m_ranges;
    std::vector<int32_t> m_sides;
    std::vector<int32_t> m_values;
    Counter m_lows[2];
    Counter m_highs[2];
    int64_t m_total[2] = {0, 0};
};

} // namespace arroplot
