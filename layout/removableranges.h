#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace arroplot {

/*!
 * A fixed list of x-ranges, each of which can be taken out, answering in log
 * time whether a range still in shares a point with a span: the ranges are
 * sorted by low, and a tree over that order keeps the highest high of each
 * part, so the ranges starting no later than the span's high are asked at once.
 */
class RemovableRanges
{
public:
    //! Every range in, each given by its two ends in either order.
    explicit RemovableRanges(const std::vector<std::pair<int32_t, int32_t>> &ranges);

    void remove(std::size_t range);
    //! True when a range still in shares at least one point with [a, b] (either order).
    bool anyTouches(int32_t a, int32_t b) const;

private:
    std::vector<int32_t> m_lows; // sorted
    std::vector<std::size_t> m_position; // of each range in that order
    std::vector<int64_t> m_highest; // the tree: leaves from m_lows.size() on
};

} // namespace arroplot
