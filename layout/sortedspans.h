#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * A fixed set of lines by row, built at once, answering the same question as
 * SpanIndex for one row: whether a line blocks a span (b, c), by an end
 * strictly inside it or by a start no later than b and an end no earlier
 * than c. Each row holds its starts and its ends sorted, and over the lines
 * in start order the furthest end up to each of them.
 */
class SortedSpans
{
public:
    struct Line
    {
        int32_t row;
        int32_t start;
        int32_t end;
    };

    SortedSpans() = default;
    //! Lines on the rows 0 .. \a rowCount - 1, in any order.
    SortedSpans(std::size_t rowCount, std::vector<Line> lines);

    bool blocks(int32_t row, int32_t b, int32_t c) const;

private:
    //! True when one of the values from \a begin to \a end (sorted) lies strictly inside (b, c).
    bool anyInside(const std::vector<int32_t> &values, std::size_t begin, std::size_t end, int32_t b, int32_t c) const;

    //! Where each row's lines begin in the tables below.
    std::vector<std::size_t> m_begin;
    std::vector<int32_t> m_starts;
    std::vector<int32_t> m_furthestEnd;
    std::vector<int32_t> m_ends;
};

} // namespace arroplot
