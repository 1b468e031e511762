// The exchange-sort orders must equal the plain loops the layout rules are written in,
// ties included.
#include "exchangeorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using arroplot::ExchangeOrder;

// The reference result. Each position p in turn is offered all later records, and a winner trades
// places at once, so the record it displaces lands at q and not one place further on. Keys 2, 2, 1
// under a strict test give the order 2, 1, 0, where a stable sort would give 2, 0, 1.
template<typename Swap>
std::vector<int32_t> loops(const std::vector<int64_t> &keys, Swap swapWhen)
{
    std::vector<int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t p = 0; p < order.size(); ++p) {
        for (std::size_t q = p + 1; q < order.size(); ++q) {
            if (swapWhen(order[q], order[p]))
                std::swap(order[p], order[q]);
        }
    }
    return order;
}

TEST(ExchangeOrder, EqualsTheLoopsOnRandomKeys)
{
    std::mt19937 random(7);
    for (int round = 0; round < 600; ++round) {
        // Zero records are drawn too; both sides must then give an empty order.
        const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 40)(random);
        const int64_t spread = round % 3 == 0 ? 1000000 : 4; // distinct keys, or many ties
        std::vector<int64_t> keys(n);
        std::vector<char> flags(n);
        for (std::size_t i = 0; i < n; ++i) {
            keys[i] = std::uniform_int_distribution<int64_t>(-spread, spread)(random);
            flags[i] = char(random() % 3 == 0);
        }
        // Sorting through reverse iterators puts the largest key first; the flags stay as drawn.
        if (round % 4 == 1) // a run listed backwards: every later record beats the one before
            std::sort(keys.rbegin(), keys.rend());
        const auto key = [&keys](int32_t i) { return keys[std::size_t(i)]; };
        EXPECT_EQ(ExchangeOrder::strict(keys), loops(keys, [&](int32_t q, int32_t p) { return key(q) < key(p); }));
        EXPECT_EQ(ExchangeOrder::nonStrict(keys), loops(keys, [&](int32_t q, int32_t p) { return key(q) <= key(p); }));
        // In a tie only the flag of the record now at p decides; the flag of q plays no part.
        EXPECT_EQ(ExchangeOrder::strictSwappingFlaggedTies(keys, flags), loops(keys, [&](int32_t q, int32_t p) {
                      return key(q) < key(p) || (key(q) == key(p) && flags[std::size_t(p)]);
                  }));
    }
}

} // namespace
