/*
 * Keeps every line's two ends for the strictly-inside test, and a reduced frontier for the lines
 * that span a question.
 */
#include "spanindex.h"

#include <iterator>

namespace arroplot {

void SpanIndex::insert(int32_t d, int32_t e)
{
    m_starts.insert(d);
    m_ends.insert(e);
    auto it = m_frontier.upper_bound(d);
    if (it != m_frontier.begin() && std::prev(it)->second >= e)
        return;
    it = m_frontier.lower_bound(d);
    while (it != m_frontier.end() && it->second <= e)
        it = m_frontier.erase(it);
    m_frontier[d] = e;
}

bool SpanIndex::anyInside(const std::set<int32_t> &ends, int32_t b, int32_t c)
{
    const auto it = ends.upper_bound(b);
    return it != ends.end() && *it < c;
}

bool SpanIndex::blocks(int32_t b, int32_t c) const
{
    if (anyInside(m_starts, b, c) || anyInside(m_ends, b, c))
        return true;
    const auto it = m_frontier.upper_bound(b);
    return it != m_frontier.begin() && std::prev(it)->second >= c;
}

} // namespace arroplot
