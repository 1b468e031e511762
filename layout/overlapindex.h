#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace arroplot {

/*!
 * A growing set of x-ranges answering "does any range overlap this one", with
 * overlap as the layout defines it: equal lows, or one range running strictly
 * past the other's low. Lows are kept for the first test; for ranges starting
 * earlier only those not covered by another (a lower low and a higher high)
 * are kept, so the latest of them holds the highest high.
 */
class OverlapIndex
{
public:
    void insert(int32_t a, int32_t b);
    bool overlaps(int32_t a, int32_t b) const;

private:
    std::set<int32_t> m_lows;
    std::map<int32_t, int32_t> m_frontier;
};

} // namespace arroplot
