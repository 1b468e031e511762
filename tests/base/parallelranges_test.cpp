/*
 * Runs forEachRange over item counts from zero to 100003 and checks that the ranges leave out no
 * index and repeat none, and that an exception thrown in one range reaches the caller without
 * cutting the others short.
 */
#include "base/parallelranges.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace varo {
namespace {

TEST(ParallelRangesTest, TheRangesCoverEveryItemOnce)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(4095), size_t(100003)}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> visits(count);
        // The counters are atomic, so ranges running at the same time could not lose a visit.
        forEachRange(count, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                ++visits[i];
        });
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(visits[i], 1) << i;
    }
}

TEST(ParallelRangesTest, AFailingRangeIsRaisedOnceEveryRangeEnded)
{
    std::atomic<size_t> done = 0;
    const size_t count = 100000;
    EXPECT_THROW(forEachRange(count,
                              [&](size_t begin, size_t end) {
                                  // Counted before the throw, so the failing range adds its items
                                  // too and done reaches 100000 if no range was skipped.
                                  done += end - begin;
                                  if (begin == 0)
                                      throw std::runtime_error("first range");
                              }),
                 std::runtime_error);
    EXPECT_EQ(done, count);
}

} // namespace
} // namespace varo
