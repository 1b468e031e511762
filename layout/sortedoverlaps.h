#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * A fixed set of x-ranges by row, built at once, answering the same question
 * as OverlapIndex for the rows lo..hi. Each row holds its ranges sorted by low
 * and, for each of them, the highest high up to it: a range starting earlier
 * than the one asked about overlaps it exactly when that highest high runs
 * past its low.
 */
class SortedOverlaps
{
public:
    struct Range
    {
        int32_t row;
        int32_t low;
        int32_t high;
    };

    SortedOverlaps() = default;
    //! Ranges with low <= high, in any order.
    explicit SortedOverlaps(std::vector<Range> ranges);

    bool overlapsInRows(int32_t lo, int32_t hi, int32_t x1, int32_t x2) const;

private:
    bool overlapsInRow(std::size_t row, int32_t low, int32_t high) const;

    //! The rows that hold ranges, ascending, and where each one's ranges begin.
    std::vector<int32_t> m_rows;
    std::vector<std::size_t> m_begin;
    std::vector<int32_t> m_lows;
    std::vector<int32_t> m_highestHigh;
};

} // namespace arroplot
