#pragma once

#include "varo_core_export.h"

#include <cstdint>

namespace varo {

class PrintSet;

/*!
 * The whole pages \a room long that a drawing \a length long takes, so that
 * every part of it is printed (exactly one room is one page). Raises 5 with
 * the page model's message when a page leaves no room, 6 when the count
 * passes 32 bits. Every page count of a drawing is taken this way.
 */
VARO_CORE_EXPORT int32_t PagesFor(double length, double room);

/*!
 * Splits a drawing into pages across and down (PrintSet::SetNumXY): the
 * page counts are what fits, or with blnFit the print scale that makes the
 * drawing one page. A grid of more than MaxPages columns or rows is
 * refused with the page model's message (5), the grid left as it was.
 */
class PageGrid
{
public:
    //! The most page columns and rows: pages are drawn by 16-bit column and row.
    static constexpr int32_t MaxPages = INT16_MAX;

    explicit PageGrid(PrintSet &set) : m_set(set) {}

    void SetNumXY(int32_t &maxx, int32_t &maxy);

private:
    void count(int32_t &maxx, int32_t &maxy);
    void timeScaled(double widthCm);
    void fitTimeScaled(double widthCm, double heightCm);
    void networkOrTree(double maxx, double maxy);
    void otherKind(double maxx, double maxy);
    //! Page columns a drawing \a widthCm wide needs, overlap and outer margins included.
    int32_t columnsFor(double widthCm) const;

    PrintSet &m_set;
};

} // namespace varo
