#include "schedule/hugepageallocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace varo {

// Growing past a megabyte moves the values from the ordinary heap to a
// huge-page block, shrinking moves them back: each block goes back the way it came.
TEST(HugePageAllocator, KeepsValuesAcrossTheHugePageThreshold)
{
    LargeVector<int32_t> values(1000);
    std::iota(values.begin(), values.end(), 0);
    values.resize(3 << 20);
    values.resize(1000);
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 1000u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 999);
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), int64_t(0)), int64_t(999) * 1000 / 2);
}

} // namespace varo
