#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace arroplot {

/*!
 * The relation and work lines of one row, each from d (the x of its start)
 * to e (the x of its end), answering whether one of them blocks a span
 * (b, c): an end strictly inside it, or d <= b and e >= c. A line drawn
 * backwards in time never spans; it blocks only with an end inside.
 */
class SpanIndex
{
public:
    void insert(int32_t d, int32_t e);
    bool blocks(int32_t b, int32_t c) const;

private:
    static bool anyInside(const std::set<int32_t> &ends, int32_t b, int32_t c);

    std::set<int32_t> m_starts;
    std::set<int32_t> m_ends;
    //! Lines no other line covers (a start no later and an end no earlier): ends rise with starts.
    std::map<int32_t, int32_t> m_frontier;
};

} // namespace arroplot
