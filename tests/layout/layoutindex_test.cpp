// The indexes that keep the layout n log n must answer exactly as the plain scans the rules are
// written in: compared with those scans on random data, ties and touching ends included.
#include "intervals.h"
#include "rowoverlaps.h"
#include "sidecounts.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(LayoutIndex, SideCountsEqualTheScanOverTheBatch)
{
    std::mt19937 random(11);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::pair<int32_t, int32_t>> ranges(std::size_t(pick(1, 30)));
        for (auto &range : ranges)
            range = {pick(-1, 12), pick(-1, 12)}; // either order; -1 as for a branch without a range
        arroplot::SideCounts counts(ranges);
        std::vector<int32_t> sides(ranges.size(), 0);
        for (int step = 0; step < 40; ++step) {
            const auto branch = std::size_t(pick(0, int(ranges.size()) - 1));
            sides[branch] = pick(-1, 1);
            counts.setSide(branch, sides[branch]);
            const int32_t a = pick(-2, 13), b = pick(-2, 13);
            for (int32_t side : {1, -1}) {
                int64_t touching = 0, total = 0;
                for (std::size_t i = 0; i < ranges.size(); ++i) {
                    if (sides[i] != side)
                        continue;
                    ++total;
                    touching += arroplot::intervals::touch(ranges[i].first, ranges[i].second, a, b) ? 1 : 0;
                }
                EXPECT_EQ(counts.touching(side, a, b), touching);
                EXPECT_EQ(counts.total(side), total);
            }
        }
    }
}

TEST(LayoutIndex, RowOverlapsEqualTheScanOverTheLines)
{
    std::mt19937 random(12);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        std::vector<arroplot::LayoutPoint> points(20);
        for (auto &point : points)
            point.x = pick(0, 15);
        std::vector<arroplot::LayoutLine> lines;
        arroplot::RowOverlaps index;
        for (int step = 0; step < 40; ++step) {
            arroplot::LayoutLine line;
            line.row = pick(-3, 3);
            line.fromPoint = pick(-1, 19);
            line.toPoint = pick(0, 19);
            lines.push_back(line);
            if (pick(0, 9) == 0) { // rows move, as splicing moves them
                for (auto &moved : lines)
                    moved.row += moved.row > 0 ? 1 : 0;
                index.invalidate();
            }
            const int32_t lo = pick(-3, 3), hi = lo + pick(0, 2), x1 = pick(0, 15), x2 = pick(0, 15);
            bool expected = false;
            for (const auto &l : lines) {
                expected = expected
                    || (l.row >= lo && l.row <= hi && l.fromPoint >= 0
                        && arroplot::intervals::overlap(points[std::size_t(l.fromPoint)].x, points[std::size_t(l.toPoint)].x, x1, x2));
            }
            EXPECT_EQ(index.overlapsInRows(lines, points, lo, hi, x1, x2), expected);
        }
    }
}

} // namespace
