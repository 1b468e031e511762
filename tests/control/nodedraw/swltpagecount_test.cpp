/*
 * Checks how many pages a drawing takes across and down: the room on a page is its size less the
 * margins, and a part of a page counts as a whole one.
 */
#include "nodedraw/swltpagecount.h"

#include <gtest/gtest.h>
#include <limits>

namespace varo {
namespace {

TEST(SwltPageCountTest, PagesAcrossAndDown)
{
    struct Case
    {
        const char *name;
        int32_t maxx, maxy, width, height, acrossMargins, downMargins, mode;
        int32_t result, across, down;
    };
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    // In mode 0, 1900 across over 1000 - 500 = 500 takes 4 pages and 1700 down over 800 - 600 =
    // 200 takes 9. The 2 and 3 of mode 1 are what full pages of 1000 by 800 would give.
    const Case cases[] = {
        {"an empty drawing takes one page", 0, 0, 1000, 800, 100, 100, 0, 1, 1, 1},
        {"a half page more takes a second page", 1350, 700, 1000, 800, 100, 100, 0, 1, 2, 1},
        {"any part of a page more takes a second page", 901, 701, 1000, 800, 100, 100, 0, 1, 2, 2},
        {"exactly a page takes one", 900, 700, 1000, 800, 100, 100, 0, 1, 1, 1},
        {"mode 1 drops pages the drawing does not reach", 1900, 1700, 1000, 800, 500, 600, 1, 1, 2, 3},
        {"mode 0 keeps them", 1900, 1700, 1000, 800, 500, 600, 0, 1, 4, 9},
        {"a page no wider than its margins", 500, 500, 100, 800, 100, 100, 0, 0, 1, 1},
        {"a page no higher than its margins", 500, 500, 1000, 100, 100, 200, 0, 0, 1, 1},
        {"the widest drawing on the narrowest page", most, 10, 2, 800, 1, 100, 0, 1, most, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at 0, so the 1 expected beside a result of 0 has to be written by the
        // function.
        int32_t across = 0;
        int32_t down = 0;
        EXPECT_EQ(sfCountPageNumber(c.maxx, c.maxy, c.width, c.height, c.acrossMargins, c.downMargins, c.mode,
                                    across, down),
                  c.result);
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(down, c.down);
    }
}

} // namespace
} // namespace varo
