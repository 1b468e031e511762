#pragma once

#include "layoutstate.h"

#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * Draws the relations between works of different blocks, each on a new row
 * just outside the rows of its two works, and turns vertical relation lines
 * so that they start at the lower-numbered point.
 */
class CrossBlockLinks
{
public:
    explicit CrossBlockLinks(LayoutState &state) : m_state(state) {}

    void linkCrossBlockRelations();

private:
    void indexWorkLines();
    bool findWorkLines(const PendingRelation &relation, int32_t &pred, int32_t &succ) const;
    void linkRelation(const PendingRelation &relation);
    void findRowSpanBlocker(int32_t row, int32_t xLow, int32_t xHigh);
    void orientVerticalLines();

    LayoutState &m_state;
    std::unordered_map<int32_t, std::vector<int32_t>> m_workLines;
};

} // namespace arroplot
