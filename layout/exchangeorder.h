#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * The final order of the exchange sorts the layout rules are written in:
 * for each position p in turn and each later position q, the records at p and
 * q are swapped when q's key is below p's. Ties matter to the layout (they
 * decide point numbers and arrow order), so the results equal those loops
 * exactly; the loops themselves are not run, as they take quadratic time.
 * Each function returns the original indices in their final order.
 */
class ExchangeOrder
{
public:
    //! Swap when key[q] < key[p].
    static std::vector<int32_t> strict(const std::vector<int64_t> &keys);
    //! Swap when key[q] < key[p], or when they are equal and the record at p is flagged.
    static std::vector<int32_t> strictSwappingFlaggedTies(const std::vector<int64_t> &keys,
                                                          const std::vector<char> &flagged);
    //! Swap when key[q] <= key[p]: ascending, records with equal keys in reverse order.
    static std::vector<int32_t> nonStrict(const std::vector<int64_t> &keys);

    //! One key ordering by \a major first, then by \a minor.
    static int64_t pairKey(int64_t major, int32_t minor)
    {
        return major * 4294967296LL + (int64_t(minor) + 2147483648LL);
    }

private:
    //! Both strict orders; \a flagged may be empty (no record flagged).
    static std::vector<int32_t> rotated(const std::vector<int64_t> &keys, const std::vector<char> &flagged);
};

} // namespace arroplot
