#include "schedule/calcscratch.h"
#include "schedule/scratchallocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <numeric>

namespace varo {

namespace {

constexpr size_t megabyte = size_t(1) << 20;

// The arrays of one pretend calculation: more than the first block holds.
void *calculateOnce(CalcScratch &scratch)
{
    CalcScratch::Session session(scratch);
    void *first = scratch.allocate(3 * megabyte, 8);
    scratch.allocate(5 * megabyte, 8);
    scratch.allocate(100, 4);
    return first;
}

} // namespace

// Every later calculation of the same size takes the very memory the first
// one took, which is mapped and touched already, even where that one
// outgrew the first block.
TEST(CalcScratch, ARepeatCalculationTakesNoNewMemory)
{
    CalcScratch scratch;
    void *first = calculateOnce(scratch);
    const size_t capacity = scratch.capacity();
    EXPECT_EQ(calculateOnce(scratch), first);
    EXPECT_EQ(calculateOnce(scratch), first);
    EXPECT_EQ(scratch.capacity(), capacity);
}

// A calculation started while another is open gives back only its own arrays.
TEST(CalcScratch, ANestedSessionLeavesTheOuterArraysAlone)
{
    CalcScratch scratch;
    CalcScratch::Session outer(scratch);
    LargeVector<int32_t> kept(1000, 7, ScratchAllocator<int32_t>(scratch));
    void *inner = nullptr;
    {
        CalcScratch::Session nested(scratch);
        LargeVector<int32_t> overwritten(1000, -1, ScratchAllocator<int32_t>(scratch));
        LargeVector<int32_t> beyondTheFirstBlock(3 * megabyte, -1, ScratchAllocator<int32_t>(scratch));
        inner = overwritten.data();
    }
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 7), 1000);
    EXPECT_EQ(scratch.allocate(16, 4), inner);
}

TEST(CalcScratch, ArraysKeepTheirValuesAndAlignmentAsTheyGrow)
{
    CalcScratch scratch;
    CalcScratch::Session session(scratch);
    scratch.allocate(1, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scratch.allocate(8, 64)) % 64, 0u);
    LargeVector<int64_t> values {ScratchAllocator<int64_t>(scratch)};
    for (int64_t i = 0; i < int64_t(megabyte); ++i)
        values.push_back(i);
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), int64_t(0)), int64_t(megabyte) * (int64_t(megabyte) - 1) / 2);
}

} // namespace varo
