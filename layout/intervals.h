#pragma once

#include <algorithm>
#include <cstdint>

/*!
 * Interval tests shared by several stages. Each interval is given by its two
 * ends in either order.
 */
namespace arroplot::intervals {

//! True when the intervals share at least one point (touching ends count).
inline bool touch(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    const int64_t aLo = std::min(a1, a2), aHi = std::max(a1, a2);
    const int64_t bLo = std::min(b1, b2), bHi = std::max(b1, b2);
    if (aLo == bLo)
        return true;
    return aLo < bLo ? aHi >= bLo : bHi >= aLo;
}

//! True when the lows are equal or one interval runs strictly past the other's low.
inline bool overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    const int64_t aLo = std::min(a1, a2), aHi = std::max(a1, a2);
    const int64_t bLo = std::min(b1, b2), bHi = std::max(b1, b2);
    if (aLo == bLo)
        return true;
    return aLo < bLo ? aHi > bLo : bHi > aLo;
}

inline bool strictlyBetween(int64_t a, int64_t b, int64_t c) { return b < a && a < c; }

} // namespace arroplot::intervals
