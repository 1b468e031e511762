// The indexes that keep the layout n log n must answer exactly as the plain scans the rules are
// written in: compared with those scans on random data, ties and touching ends included.
#include "intervals.h"
#include "mergesafety.h"
#include "rowspace.h"
#include "sidecounts.h"
#include "sortedspans.h"
#include "spanindex.h"
#include "splicedrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

namespace {

// Moves random branches between the sides and, after each move, compares both counts for both
// sides with a scan of all ranges. Asking after every step shows at which move the counts first
// drift from the scan.
TEST(LayoutIndex, SideCountsEqualTheScanOverTheBatch)
{
    std::mt19937 random(11);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::pair<int32_t, int32_t>> ranges(std::size_t(pick(1, 30)));
        for (auto &range : ranges)
            range = {pick(-1, 12), pick(-1, 12)}; // either order; -1 as for a branch without a range
        arroplot::SideCounts counts(ranges);
        // All branches start on side 0, which neither question counts, so the totals begin at
        // zero.
        std::vector<int32_t> sides(ranges.size(), 0);
        for (int step = 0; step < 40; ++step) {
            const auto branch = std::size_t(pick(0, int(ranges.size()) - 1));
            // The new side may equal the old one, be the opposite one or be 0. A branch going from
            // 1 to -1 has to leave the first count as it enters the second, and setting the same
            // side twice must not count it twice.
            sides[branch] = pick(-1, 1);
            counts.setSide(branch, sides[branch]);
            // The questions reach one step beyond the smallest and largest range end, and a may be
            // greater than b, as with the ranges themselves.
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

TEST(LayoutIndex, SplicedRowsEqualRowsMovedOneByOne)
{
    // Lines and points arrive a few at a time, rows beyond a threshold move as splicing moves
    // them; each question and the rows written at the end must match the lines moved one by one.
    std::mt19937 random(12);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        // These two keep the rows their entries arrived with until the end of the round; the rows
        // as moved are held in lineRows and pointRows.
        std::vector<arroplot::LayoutPoint> points;
        std::vector<arroplot::LayoutLine> lines;
        std::vector<int32_t> lineRows, pointRows; // as moved one by one
        arroplot::SplicedRows rows;
        for (int step = 0; step < 40; ++step) {
            for (int added = pick(0, 3); added > 0; --added) {
                points.push_back(arroplot::LayoutPoint {pick(0, 15), pick(-4, 4), 0, 0});
                pointRows.push_back(points.back().row);
            }
            // A line needs at least one point to end at, and without points the upper bound of the
            // draw for toPoint would be -1.
            for (int added = pick(0, 3); added > 0 && !points.empty(); --added) {
                arroplot::LayoutLine line;
                line.row = pick(-4, 4);
                // -1 stands for a line without a start point. Its row moves like the others, but
                // it has no extent and so never counts as an overlap below.
                line.fromPoint = pick(-1, int(points.size()) - 1);
                line.toPoint = pick(0, int(points.size()) - 1);
                lines.push_back(line);
                lineRows.push_back(line.row);
            }
            // The whole vectors are passed each time although at most three points and three lines
            // are new. Those taken earlier must keep the rows they have since been moved to, not
            // fall back to the rows they arrived with.
            rows.takeNew(lines, points, points.size());
            const int32_t threshold = pick(-5, 5), by = pick(0, 3);
            const bool raise = pick(0, 1) == 1;
            // The threshold row itself moves in both directions. With threshold 2 and by 3,
            // raising sends row 2 to 5 and leaves row 1; lowering sends row 2 to -1 and leaves row
            // 3. A by of 0 must change nothing.
            const auto moved = [=](int32_t row) {
                return raise ? (row >= threshold ? row + by : row) : (row <= threshold ? row - by : row);
            };
            if (raise)
                rows.raiseFrom(threshold, by);
            else
                rows.lowerTo(threshold, by);
            for (auto &row : lineRows)
                row = moved(row);
            for (auto &row : pointRows)
                row = moved(row);
            const int32_t lo = pick(-8, 8), hi = lo + pick(0, 3), x1 = pick(0, 15), x2 = pick(0, 15);
            bool expected = false;
            // The row comes from the moved copy but the x values straight from the points, since
            // moving rows leaves x alone.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto &l = lines[i];
                expected = expected
                    || (lineRows[i] >= lo && lineRows[i] <= hi && l.fromPoint >= 0
                        && arroplot::intervals::overlap(points[std::size_t(l.fromPoint)].x, points[std::size_t(l.toPoint)].x, x1, x2));
            }
            EXPECT_EQ(rows.overlapsInRows(lo, hi, x1, x2), expected);
            if (!lines.empty()) {
                const auto line = std::size_t(pick(0, int(lines.size()) - 1));
                EXPECT_EQ(rows.rowOfLine(line), lineRows[line]);
            }
        }
        // Only now are the moved rows put back into the lines and points, once for the whole
        // series of moves. Each must come out with the sum of the moves made since it arrived and
        // none from before.
        rows.writeRows(lines, points);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].row, lineRows[i]);
        for (std::size_t p = 0; p < points.size(); ++p)
            EXPECT_EQ(points[p].row, pointRows[p]);
    }
}

TEST(LayoutIndex, MergeSafetyEqualsThePairScan)
{
    // Merging a and b is safe when every event entering a or b has a pair to every event a or b
    // leaves to, a and b aside. Few events and dense pairs, so that classes of equal successors
    // and successors lacked by one or two are common.
    std::mt19937 random(13);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // One object serves all rounds, so assign must leave nothing behind from the pairs of the
    // round before.
    arroplot::MergeSafety safety;
    for (int round = 0; round < 500; ++round) {
        const int events = pick(2, 9), density = pick(20, 95);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (int32_t from = 0; from < events; ++from) {
            for (int32_t to = 0; to < events; ++to) {
                if (from != to && pick(1, 100) <= density)
                    pairs.emplace_back(from, to);
            }
        }
        if (pairs.empty())
            continue;
        // The size passed is three more than the events in use, so the highest event numbers occur
        // in no pair.
        safety.assign(pairs, std::size_t(events) + 3);
        const auto has = [&pairs](int32_t from, int32_t to) {
            // The binary search relies on the loops above, which list the pairs by from and then
            // by to, already in order.
            return std::binary_search(pairs.begin(), pairs.end(), std::pair {from, to});
        };
        // Only pairs that exist are asked about, and pairs may run both ways between two events,
        // so loops are covered as well.
        for (const auto &[a, b] : pairs) {
            bool expected = true;
            for (const auto &[s, into] : pairs) {
                for (const auto &[outOf, t] : pairs) {
                    const bool sourceOf = (into == a || into == b) && s != a && s != b;
                    const bool targetOf = (outOf == a || outOf == b) && t != a && t != b;
                    // An event that both enters and is left to (s == t) makes the merge unsafe, as
                    // no event is paired with itself. With pairs 0->1, 1->2 and 2->3, merging 1
                    // and 2 would newly join 0 to 3, so it is unsafe until 0->3 is a pair too.
                    if (sourceOf && targetOf && (s == t || !has(s, t)))
                        expected = false;
                }
            }
            EXPECT_EQ(safety.mergeIsSafe(a, b), expected) << "round " << round << ": " << a << "->" << b;
        }
    }
}

// Inserts and questions alternate, so the index has to answer correctly after each single insert
// and not just once it is full.
TEST(LayoutIndex, SpanIndexEqualsTheScanOverTheRow)
{
    std::mt19937 random(14);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        arroplot::SpanIndex index;
        std::vector<std::pair<int32_t, int32_t>> lines; // (d, e), backwards ones included
        for (int step = 0; step < 30; ++step) {
            const int32_t d = pick(0, 12), e = pick(0, 12);
            index.insert(d, e);
            lines.emplace_back(d, e);
            // Here b never exceeds c, but both may be equal, and c may lie beyond the end of the
            // longest line.
            const int32_t b = pick(0, 12), c = b + pick(0, 6);
            bool expected = false;
            for (const auto &[ld, le] : lines) {
                expected = expected || arroplot::intervals::strictlyBetween(ld, b, c)
                    || arroplot::intervals::strictlyBetween(le, b, c) || (ld <= b && le >= c);
            }
            EXPECT_EQ(index.blocks(b, c), expected) << b << ".." << c;
        }
    }
}

TEST(LayoutIndex, SortedSpansEqualTheScanOverEachRow)
{
    std::mt19937 random(15);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        // The index is built from the complete list, which may be empty; no line is added
        // afterwards.
        std::vector<arroplot::SortedSpans::Line> lines(std::size_t(pick(0, 30)));
        for (auto &line : lines)
            line = {pick(0, 3), pick(0, 12), pick(0, 12)}; // backwards ones included
        const arroplot::SortedSpans index(5, lines);
        for (int step = 0; step < 30; ++step) {
            // Lines lie on rows 0 to 3 only, so the questions for rows -1, 4 and 5 must find
            // nothing and must not read past the stored rows.
            const int32_t row = pick(-1, 5), b = pick(0, 12), c = b + pick(0, 6);
            bool expected = false;
            for (const auto &l : lines) {
                expected = expected
                    || (l.row == row
                        && (arroplot::intervals::strictlyBetween(l.start, b, c)
                            || arroplot::intervals::strictlyBetween(l.end, b, c) || (l.start <= b && l.end >= c)));
            }
            EXPECT_EQ(index.blocks(row, b, c), expected) << "row " << row << ", " << b << ".." << c;
        }
    }
}

// Applies random operations to the row space and to a plain list side by side. A row is named by
// its index in order of creation; its value changes when rows move, its index and its ranges do
// not.
TEST(LayoutIndex, RowSpaceEqualsPlainRows)
{
    // The plain model: a value per row, and the ranges placed on it.
    std::mt19937 random(13);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 100; ++round) {
        // Every second round starts from rows made at once.
        std::vector<int32_t> values;
        // Each value is larger than the one before, so no two rows share a value, which rowOf
        // relies on. In even rounds the list stays empty.
        for (int32_t v = -6; v <= 6 && round % 2 == 1; v += pick(1, 3))
            values.push_back(v);
        arroplot::RowSpace rows(values);
        std::vector<std::vector<std::pair<int32_t, int32_t>>> ranges(values.size());
        const auto rowOf = [&](int32_t value) {
            for (std::size_t r = 0; r < values.size(); ++r) {
                if (values[r] == value)
                    return int32_t(r);
            }
            return int32_t(-1);
        };
        for (int step = 0; step < 60; ++step) {
            const int32_t value = pick(-6, 6);
            switch (pick(0, 3)) {
            case 0:
                // An unknown value gets the next index, a known one must give back the index it
                // has. The model is extended first, so that rowOf can name the expected index in
                // both cases.
                if (rowOf(value) < 0) {
                    values.push_back(value);
                    ranges.emplace_back();
                }
                ASSERT_EQ(rows.rowFor(value), rowOf(value));
                break;
            case 1:
                // Rows at the value and above go up by one, which leaves the value itself without
                // a row: 2, 3, 5 moved up from 3 become 2, 4, 6. Distinct values stay distinct, in
                // this direction and in the other.
                rows.moveUpFrom(value);
                for (auto &v : values)
                    v += v >= value ? 1 : 0;
                break;
            case 2:
                rows.moveDownFrom(value);
                for (auto &v : values)
                    v -= v <= value ? 1 : 0;
                break;
            default:
                if (!values.empty()) {
                    const auto row = std::size_t(pick(0, int(values.size()) - 1));
                    const int32_t a = pick(0, 20), b = pick(0, 20);
                    // The ends may come in either order, and the range stays with the row through
                    // all later moves.
                    rows.addRange(int32_t(row), a, b);
                    ranges[row].emplace_back(a, b);
                }
                break;
            }
            for (std::size_t r = 0; r < values.size(); ++r)
                ASSERT_EQ(rows.value(int32_t(r)), values[r]);
            ASSERT_EQ(rows.values(), values);
            const int32_t from = pick(-9, 9), to = pick(-9, 9), a = pick(0, 20), b = pick(0, 20);
            std::optional<int32_t> expected;
            // The walk goes from one end to the other in whichever direction they lie, 3, 2, 1 for
            // 3 to 1. A value without a row counts as free, since no range can be on it.
            for (int32_t v = from;; v += from <= to ? 1 : -1) {
                const int32_t row = rowOf(v);
                bool taken = false;
                for (std::size_t i = 0; row >= 0 && i < ranges[std::size_t(row)].size(); ++i) {
                    const auto &range = ranges[std::size_t(row)][i];
                    taken = taken || arroplot::intervals::touch(range.first, range.second, a, b);
                }
                EXPECT_EQ(rows.rowAt(v), row);
                if (row >= 0) {
                    EXPECT_EQ(rows.touches(row, a, b), taken);
                }
                if (!taken) {
                    expected = v;
                    break;
                }
                // Leaving only after the value was examined includes both ends, also when from
                // equals to. If all were taken, expected stays empty.
                if (v == to)
                    break;
            }
            EXPECT_EQ(rows.firstFree(from, to, a, b), expected) << from << ".." << to;
        }
    }
}

} // namespace
