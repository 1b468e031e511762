#pragma once

#include "layoutrecords.h"
#include "overlapindex.h"
#include "rowtree.h"

#include <vector>

namespace arroplot {

/*!
 * The rows of the output lines and points while sub-networks are spliced.
 * Splicing pushes every row beyond the summary's outward, which written
 * into each line and point would cost the whole output at every splice;
 * here each row is a slot of a RowTree that moves all such rows at once,
 * and the lines and points are given their rows when the last block is
 * done. Each slot keeps the x-ranges of its lines for the question "does a
 * line on one of the rows lo..hi overlap x1..x2".
 */
class SplicedRows
{
public:
    //! Takes in the lines and the points below \a pointCount added since the last call, at their rows.
    void takeNew(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points, std::size_t pointCount);
    //! The row of a line taken in, as it stands now.
    int32_t rowOfLine(std::size_t line) const { return m_tree.rowOf(m_lineSlot[line]); }
    //! True when a line taken in (dropped ones included) on a row in [lo, hi] overlaps [x1, x2].
    bool overlapsInRows(int32_t lo, int32_t hi, int32_t x1, int32_t x2);
    //! Rows >= \a from move up by \a by.
    void raiseFrom(int32_t from, int32_t by);
    //! Rows <= \a to move down by \a by.
    void lowerTo(int32_t to, int32_t by);
    //! Writes the rows they stand on now into the lines and points taken in.
    void writeRows(std::vector<LayoutLine> &lines, std::vector<LayoutPoint> &points);

private:
    RowTree m_tree;
    std::vector<int32_t> m_lineSlot;
    std::vector<int32_t> m_pointSlot;
    //! The x-ranges of the lines on each slot.
    std::vector<OverlapIndex> m_spans;
};

} // namespace arroplot
