#pragma once

#include "layoutstate.h"
#include "rowspace.h"
#include "sortedspans.h"
#include "spanindex.h"

#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * Draws the relations between works of different blocks, each on a new row
 * just outside the rows of its two works; then, with every line drawn, takes
 * the cycles out of the network (VerticalCycles, BackwardLines) and turns
 * vertical relation lines so that they start at the lower-numbered point. While the relations are
 * drawn, rows are objects that move together, so that opening a row costs
 * no pass over every line and point.
 */
class CrossBlockLinks
{
public:
    explicit CrossBlockLinks(LayoutState &state) : m_state(state) {}

    void linkCrossBlockRelations();

private:
    void indexWorkLines();
    void indexRows();
    //! The rows of the live lines and of the points, ascending, each once.
    std::vector<int32_t> usedRows() const;
    //! The line's start and end x when it has a length.
    bool spanOf(const LayoutLine &line, int32_t &d, int32_t &e) const;
    int32_t rowOfLine(int32_t line) const;
    void writeRows();
    bool findWorkLines(const PendingRelation &relation, int32_t &pred, int32_t &succ) const;
    void linkRelation(const PendingRelation &relation);
    void findRowSpanBlocker(int32_t row, int32_t xLow, int32_t xHigh);
    void orientVerticalLines();

    LayoutState &m_state;
    std::unordered_map<int32_t, std::vector<int32_t>> m_workLines;
    RowSpace m_rows;
    //! Row objects of the lines (-1 for a dropped line) and of the points.
    std::vector<int32_t> m_lineRow;
    std::vector<int32_t> m_pointRow;
    //! By row object, the lines on it that have a length: those there before linking, and the
    //! linked ones.
    SortedSpans m_builtSpans;
    std::unordered_map<int32_t, SpanIndex> m_linkedSpans;
};

} // namespace arroplot
