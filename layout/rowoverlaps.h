#pragma once

#include "layoutrecords.h"
#include "overlapindex.h"
#include "sortedoverlaps.h"

#include <map>
#include <vector>

namespace arroplot {

/*!
 * The output lines by row, for the splicing question "does a line on one of
 * the rows lo..hi overlap the time span x1..x2" without a scan over every
 * line. Lines are taken in as they are appended; moving rows makes the index
 * stale, and it is then built again at the next question. A rebuild takes
 * every line at once into sorted tables; lines appended after it go into a
 * growing index beside them.
 */
class RowOverlaps
{
public:
    //! True when a line (dropped ones included) on a row in [lo, hi] overlaps [x1, x2].
    bool overlapsInRows(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points, int32_t lo,
                        int32_t hi, int32_t x1, int32_t x2);
    //! Rows of lines have moved.
    void invalidate();

private:
    void takeNewLines(const std::vector<LayoutLine> &lines, const std::vector<LayoutPoint> &points);

    SortedOverlaps m_built;
    std::map<int32_t, OverlapIndex> m_rows;
    std::size_t m_indexed = 0;
};

} // namespace arroplot
