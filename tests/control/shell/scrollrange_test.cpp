/*
 * Checks how the days between the canvas's middle and a plan's end become a scroll bar maximum and
 * a whole factor, or no range at all.
 */
#include "ui/scrollrange.h"

#include <gtest/gtest.h>

namespace varo {

struct ScrollCase
{
    double span;
    int16_t max;
    int32_t factor;
};

class ChartScrollRangeTest : public ::testing::TestWithParam<ScrollCase>
{
};

// The end lies `span` days after the day at the canvas's middle.
TEST_P(ChartScrollRangeTest, FitsTheSpanIntoTheScrollBar)
{
    const ScrollCase c = GetParam();
    const double half = 45000;
    EXPECT_EQ(ChartScrollRange(half + c.span, half + 10, half), (ScrollRange{c.max, c.factor}));
}

// The maximum has to fit an int16_t: 65535 days take factor 3, as half of them, 32767.5, still
// exceeds 32767.
INSTANTIATE_TEST_SUITE_P(Spans, ChartScrollRangeTest,
                         ::testing::Values(ScrollCase{40000, 20000, 2}, ScrollCase{32767, 32767, 1},
                                           ScrollCase{32768, 16384, 2}, ScrollCase{65535, 21845, 3},
                                           ScrollCase{120, 120, 1}, ScrollCase{98301.4, 32767, 3}));

TEST(ChartScrollRange, APlanThatFitsTheCanvasLeavesTheScrollBar)
{
    // The end, 45100, falls before the second argument, 45101, so no range comes back.
    EXPECT_EQ(ChartScrollRange(45100, 45101, 45050), std::nullopt);
}

} // namespace varo
