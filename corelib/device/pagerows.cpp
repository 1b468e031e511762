#include "pagerows.h"

#include "base/screenmetrics.h"
#include "device/pagemessages.h"
#include "device/printset.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// Page heights carry float noise from centimetre conversions; a count that
// lands this close under a whole number is that whole number.
constexpr double slack = 1e-6;

} // namespace

PageRows PageRows::of(const PrintSet &set, double drawScale)
{
    const double vtpp = ScreenMetrics::current().twipsPerPixelY();
    const double Ph = set.Pheight();
    const double bu = set.bUp();
    const double bd = set.bDown();
    const double tb = set.bTitleCm * 567 / vtpp * drawScale;
    const double rb = set.TimeRulerHeight() * 567 / vtpp * drawScale;
    const bool bar = set.Flag == 横道图;
    const double legend = bar ? set.curTLH * 567 / vtpp * set.PreviewPFDSX : 0;
    const double res = set.resourceBand(drawScale);
    const double remark = set.SetRemark && set.SetRemarkHV ? set.PriRemarkH * drawScale : 0;

    auto room = [&](bool isFirst, bool isLast) {
        double r = Ph;
        if (set.aLLB || isFirst)
            r -= bu + tb;
        if (set.aLLB || isLast)
            r -= bd + legend;
        if (isFirst || set.SetTatal)
            r -= rb;
        if (set.SetDownTatal && (isLast || set.SetTatal))
            r -= rb;
        if (isLast)
            r -= res + remark;
        return r;
    };

    PageRows rows;
    const int32_t rowTwips = bar ? set.hdt().RowHeight : set.dwlt().RowHeight;
    const double rowPixels = rowTwips / vtpp * drawScale;
    if (!(rowPixels > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomForRow());
    // The bar chart counts whole rows; the network counts whole pixels.
    rows.m_unit = bar ? rowPixels : 1;
    auto units = [&](double pixels) { return std::floor(pixels / rows.m_unit + slack); };
    rows.m_first = units(room(true, false));
    rows.m_middle = units(room(false, false));
    rows.m_last = units(room(false, true));
    rows.m_single = units(room(true, true));
    rows.m_total = bar ? set.hdt().Rows : set.dwlt().MaxRows() * rowPixels;

    rows.m_row = bar ? 1 : rowPixels;
    const bool fitsOnePage = rows.m_total <= rows.m_single;
    if (!fitsOnePage && (rows.m_first < rows.m_row || rows.m_middle < rows.m_row || rows.m_last < 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomForRow());
    return rows;
}

int32_t PageRows::pageCount() const
{
    if (m_total <= m_single)
        return 1;
    const double middlePages = std::ceil((m_total - m_first - m_last) / m_middle - slack);
    return int32_t(2 + std::max(0.0, middlePages));
}

double PageRows::lastPageUnits(int32_t pages) const
{
    const double afterFirst = std::max(0.0, m_total - m_first);
    const double rest = afterFirst - m_middle * (pages - 2);
    if (rest > 0)
        return rest;
    // The pages before could take every row but not what the last page
    // carries under them: the last page then takes what it has room for
    // from the end (at least a row), and the pages before hold less.
    return std::min({m_last, std::max(afterFirst, m_row), m_total});
}

std::pair<double, double> PageRows::span(int32_t r, int32_t pages) const
{
    if (pages <= 1)
        return {r <= 0 ? 0 : m_total, m_total};
    const double lastTop = m_total - lastPageUnits(pages);
    if (r <= 0)
        return {0, std::min(m_first, lastTop)};
    if (r >= pages - 1)
        return {lastTop, m_total};
    const double top = std::min(m_first + m_middle * (r - 1), lastTop);
    return {top, std::min(top + m_middle, lastTop)};
}

} // namespace varo
