#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace arroplot {

/*!
 * Rows that can be pushed apart. Each row is an object with an integer value;
 * opening a row moves every row beyond it one step outward, so the rows keep
 * their order and the things placed on a row move with it. Each row keeps the
 * union of the x-ranges placed on it, for "is this span of the row taken".
 */
class RowSpace
{
public:
    //! The row holding \a value, -1 when none.
    int32_t rowAt(int32_t value) const;
    //! The row holding \a value, made when there is none.
    int32_t rowFor(int32_t value);
    int32_t value(int32_t row) const { return m_values[std::size_t(row)]; }
    //! Every row at \a value or above moves up by one.
    void moveUpFrom(int32_t value);
    //! Every row at \a value or below moves down by one.
    void moveDownFrom(int32_t value);
    //! True when a range placed on \a row shares a point with [a, b].
    bool touches(int32_t row, int32_t a, int32_t b) const;
    void addRange(int32_t row, int32_t a, int32_t b);

private:
    std::size_t lowerBound(int32_t value) const;

    std::vector<int32_t> m_values;
    std::vector<int32_t> m_byValue;
    std::vector<std::map<int32_t, int32_t>> m_ranges;
};

} // namespace arroplot
