#include "rowspace.h"

#include <algorithm>
#include <iterator>

namespace arroplot {

std::size_t RowSpace::lowerBound(int32_t value) const
{
    const auto it = std::lower_bound(m_byValue.begin(), m_byValue.end(), value,
                                     [this](int32_t row, int32_t v) { return m_values[std::size_t(row)] < v; });
    return std::size_t(it - m_byValue.begin());
}

int32_t RowSpace::rowAt(int32_t value) const
{
    const std::size_t i = lowerBound(value);
    return i < m_byValue.size() && m_values[std::size_t(m_byValue[i])] == value ? m_byValue[i] : -1;
}

int32_t RowSpace::rowFor(int32_t value)
{
    const std::size_t i = lowerBound(value);
    if (i < m_byValue.size() && m_values[std::size_t(m_byValue[i])] == value)
        return m_byValue[i];
    const auto row = int32_t(m_values.size());
    m_values.push_back(value);
    m_ranges.emplace_back();
    m_byValue.insert(m_byValue.begin() + std::ptrdiff_t(i), row);
    return row;
}

void RowSpace::moveUpFrom(int32_t value)
{
    for (std::size_t i = lowerBound(value); i < m_byValue.size(); ++i)
        ++m_values[std::size_t(m_byValue[i])];
}

void RowSpace::moveDownFrom(int32_t value)
{
    const std::size_t end = lowerBound(value == INT32_MAX ? value : value + 1);
    for (std::size_t i = 0; i < end; ++i)
        --m_values[std::size_t(m_byValue[i])];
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
}

} // namespace arroplot
