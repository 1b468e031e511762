#pragma once

#include <cstdint>
#include <utility>

namespace varo {

class PrintSet;

/*!
 * How the body of a bar chart or a double-code network is cut into page
 * rows: what the first page, a middle page and the last page hold, in one
 * unit (chart rows for the bar chart, page pixels for the network). The
 * page grid counts pages with it and the page geometry cuts pages with it,
 * so the two always agree.
 *
 * Each page gives its body the paper height less what it carries: margins
 * and title band (on every page with aLLB, else top parts on the first and
 * bottom parts on the last), the time rulers, and on the last page the
 * legend, the resource band and a remark block placed below the chart.
 */
class PageRows
{
public:
    //! The rows of the active chart (bar chart or double-code network) of
    //! \a set, with drawing-bound lengths at \a drawScale. Raises invalid
    //! argument (5) with a message for the user when the page settings
    //! leave no room for one row.
    static PageRows of(const PrintSet &set, double drawScale);

    //! Page rows needed: every unit placed, the last page holding no more than its room.
    int32_t pageCount() const;
    //! Units [first, second) that page row \a r of \a pages shows: the first
    //! and middle pages from the top, the last page the end of the chart.
    std::pair<double, double> span(int32_t r, int32_t pages) const;
    //! Page pixels one unit takes.
    double unitHeight() const { return m_unit; }

private:
    double lastPageUnits(int32_t pages) const;

    double m_first = 0;
    double m_middle = 0;
    double m_last = 0;
    double m_single = 0;
    double m_total = 0;
    double m_unit = 1;
    //! Units one chart row takes.
    double m_row = 1;
};

} // namespace varo
