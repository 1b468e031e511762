#include "pagerows.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/pagemessages.h"
#include "device/printset.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// Page heights carry float noise from centimetre conversions; a count that
// lands this close under a whole number is that whole number.
constexpr double slack = 1e-6;

// What a page may carry besides the body, in page pixels.
struct Bands
{
    double paper = 0;
    double top = 0;    // top margin and title band
    double bottom = 0; // bottom margin and legend
    double ruler = 0;
    double underLast = 0; // resource band and a remark block below the chart
};

Bands bandsOf(const PrintSet &set, double drawScale, double vtpp)
{
    const double legend = set.Flag == 横道图 ? set.curTLH * 567 / vtpp * set.PreviewPFDSX : 0;
    Bands b;
    b.paper = set.Pheight();
    b.top = set.bUp() + set.bTitleCm * 567 / vtpp * drawScale;
    b.bottom = set.bDown() + legend;
    b.ruler = set.TimeRulerHeight() * 567 / vtpp * drawScale;
    b.underLast = set.SetRemark && set.SetRemarkHV ? set.PriRemarkH * drawScale : 0;
    return b;
}

double room(const PrintSet &set, const Bands &b, bool isFirst, bool isLast)
{
    double r = b.paper;
    if (set.aLLB || isFirst)
        r -= b.top;
    if (set.aLLB || isLast)
        r -= b.bottom;
    if (isFirst || set.SetTatal)
        r -= b.ruler;
    if (set.SetDownTatal && (isLast || set.SetTatal))
        r -= b.ruler;
    if (isLast)
        r -= b.underLast;
    return r;
}

} // namespace

PageRows PageRows::of(const PrintSet &set, double drawScale)
{
    const double vtpp = ScreenMetrics::current().twipsPerPixelY();
    const bool bar = set.Flag == 横道图;
    const int32_t rowTwips = bar ? set.hdt().RowHeight : set.dwlt().RowHeight;
    const double rowPixels = rowTwips / vtpp * drawScale;
    if (!(rowPixels > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomForRow());

    Bands bands = bandsOf(set, drawScale, vtpp);
    bands.underLast += set.resourceBand(drawScale);
    PageRows rows;
    // The bar chart counts whole rows; the network counts whole pixels.
    rows.m_unit = bar ? rowPixels : 1;
    rows.m_row = bar ? 1 : rowPixels;
    auto units = [&](bool isFirst, bool isLast) {
        return std::floor(room(set, bands, isFirst, isLast) / rows.m_unit + slack);
    };
    rows.m_first = units(true, false);
    rows.m_middle = units(false, false);
    rows.m_last = units(false, true);
    rows.m_single = units(true, true);
    rows.m_total = bar ? set.hdt().Rows : set.dwlt().MaxRows() * rowPixels;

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
    return vb::CLng(2 + std::max(0.0, middlePages));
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
