/*
 * Works out, for one page of a grid of printed pages, its size inside the margins and the slice of
 * the whole picture it shows. Page columns and rows count from 0. GetCurRect joins the steps: it
 * fixes the ruler bands, takes the rows by chart kind and then the columns, and derives offsets
 * and sizes from them. The bands must come before the rows, since the resource rows are shortened
 * by them. GetResRect instead reads the page values held in m_page, so these must belong to the
 * column it is asked about.
 */
#include "pagegeometry.h"

#include "base/vbnumbers.h"
#include "device/pagerows.h"
#include "device/printset.h"

#include <algorithm>

namespace varo {

namespace {

int32_t rounded(double value)
{
    return vb::CLng(value);
}

bool hasRulers(DrawType kind)
{
    return kind == 横道图 || kind == 双代号 || kind == 资源图;
}

} // namespace

bool PageGeometry::lastColumn(int16_t c) const
{
    return c + 1 == m_set.PnumX;
}

bool PageGeometry::lastRow(int16_t r) const
{
    return r + 1 == m_set.PnumY;
}

// With aLLB set, each page loses all four margins. Otherwise only the outer pages do: a width of
// 1000 with margins of 50 and 40 over three columns gives 950, 1000 and 960.
Size PageGeometry::CurPageSize(int16_t c, int16_t r) const
{
    const PrintSet &s = m_set;
    if (s.aLLB)
        return {rounded(s.Pwidth() - s.bL() - s.bR()), rounded(s.Pheight() - s.bUp() - s.bDown())};
    double width = s.Pwidth();
    double height = s.Pheight();
    if (c == 0)
        width = rounded(width - s.bL());
    if (lastColumn(c))
        width = rounded(width - s.bR());
    if (r == 0)
        height = rounded(height - s.bUp());
    if (lastRow(r))
        height = rounded(height - s.bDown());
    return {int32_t(width), int32_t(height)};
}

PageGeometry::Span PageGeometry::timeScaledRows(int16_t r) const
{
    const PageRows rows = PageRows::of(m_set, m_set.PFDSX());
    const auto [first, second] = rows.span(r, m_set.PnumY);
    // Each edge is scaled and rounded on its own, so two pages that share a unit boundary also
    // share the same pixel edge.
    return {double(rounded(rows.unitHeight() * first)), double(rounded(rows.unitHeight() * second))};
}

// The first page is shorter by the title and the upper margin, and later pages add a full step.
// With first at 700 and per at 900, row 0 runs from 0 to 700, its top raised from -200, and row 1
// from 700 to 1600.
PageGeometry::Span PageGeometry::resourceRows(int16_t r, int32_t up, int32_t down) const
{
    const PrintSet &s = m_set;
    const double Ph = s.Pheight();
    const double tb = s.bTitle();
    const double bu = s.bUp();
    const double bd = s.bDown();
    const double rb = s.bRulerHeight();
    double first = 0;
    double per = 0;
    // With SetTatal the bands take room on each page, so up and down come off every step. Without
    // it only the first page gives up the ruler height.
    if (s.SetTatal) {
        first = rounded(Ph - tb - bu - (s.aLLB ? bd : 0) - up - down);
        per = s.aLLB ? rounded(Ph - bu - bd - up - down) : Ph - up - down;
    } else {
        first = rounded(Ph - tb - bu - (s.aLLB ? bd : 0) - rb);
        per = s.aLLB ? rounded(Ph - bu - bd) : Ph;
    }
    Span span {std::max(0.0, first + per * (r - 1)), first + per * r};
    if (lastRow(r)) {
        span.bottom -= down;
        if (!s.aLLB)
            span.bottom = rounded(span.bottom - bd);
    }
    return span;
}

PageGeometry::Span PageGeometry::otherRows(int16_t r) const
{
    const PrintSet &s = m_set;
    const double Ph = s.Pheight();
    const double tb = s.bTitle();
    const double bu = s.bUp();
    const double bd = s.bDown();
    Span span;
    if (s.aLLB) {
        span.top = r > 0 ? rounded((Ph - bu - bd - tb) * r) : 0;
        span.bottom = rounded(Ph - bu - bd - tb + span.top);
    } else {
        // With a height of 1000, an upper margin of 50 and a title of 100, row 0 covers 0 to 850
        // and row 1 covers 850 to 1850.
        span.top = r > 0 ? rounded(r * Ph - bu - tb) : 0;
        span.bottom = rounded(Ph - bu - tb + r * Ph);
        if (lastRow(r))
            span.bottom = rounded(span.bottom - bd);
    }
    return span;
}

// Here top and bottom of the Span stand for left and right. The fixed columns take room on the
// first page only, so each slice is moved left by their width: for a page of 1000, a left margin
// of 50 and fix at 200, column 0 ends at 750.
PageGeometry::Span PageGeometry::columns(int16_t c) const
{
    const PrintSet &s = m_set;
    const double Pw = s.Pwidth();
    const double bl = s.bL();
    const double br = s.bR();
    double fix = 0;
    if (s.Flag == 横道图)
        fix = s.hdt().FixW * s.PFDSX();
    else if (s.Flag == 双代号)
        fix = s.dwlt().FixW * s.PFDSX();

    Span span;
    if (s.aLLB) {
        span.top = rounded((Pw - bl - br) * c - fix);
        span.bottom = rounded((Pw - bl - br) * (c + 1) - fix);
    } else {
        span.top = rounded(c * Pw - bl - fix);
        span.bottom = rounded((c + 1) * Pw - bl - fix);
        // Every chart kind with a time axis stops its last column at the right margin.
        if (hasRulers(s.Flag) && lastColumn(c))
            span.bottom = rounded(span.bottom - br);
    }
    if (hasRulers(s.Flag)) {
        // Each further page starts one link width earlier, so neighbours repeat a strip: with a
        // link of 10, column 0 ends at 750 and column 1 starts at 740.
        const double link = double(c) * s.LinkWidthPixels();
        span.top -= link;
        span.bottom -= link;
    }
    // On the first page the margin and fixed columns make the start negative; the slice cannot
    // begin before 0.
    span.top = std::max(0.0, span.top);
    return span;
}

PicType PageGeometry::GetCurRect(int16_t c, int16_t r) const
{
    const PrintSet &s = m_set;
    const Size page = CurPageSize(c, r);
    const bool rulers = hasRulers(s.Flag);
    const bool timeScaled = s.Flag == 横道图 || s.Flag == 双代号;

    PicType pic;
    if (rulers) {
        const int32_t band = rounded(s.bRulerHeight());
        // The upper band appears on each page with SetTatal, otherwise on the first row only. The
        // lower one needs SetDownTatal and, without SetTatal, falls on the last row.
        pic.UpTimeH = s.SetTatal || r == 0 ? band : 0;
        pic.DownTimeH = s.SetDownTatal && (s.SetTatal || lastRow(r)) ? band : 0;
    }

    Span rows;
    if (timeScaled)
        rows = timeScaledRows(r);
    else if (s.Flag == 资源图)
        rows = resourceRows(r, pic.UpTimeH, pic.DownTimeH);
    else
        rows = otherRows(r);
    const Span cols = columns(c);

    // The resource band on the last row gets at most the height still free: with a page of 1000,
    // 900 used and a band of 150, it is cut to 100.
    if (timeScaled && lastRow(r) && s.blnShowRes()) {
        const double used = rows.bottom - rows.top + pic.UpTimeH + pic.DownTimeH;
        const int32_t band = s.ResHeight();
        pic.ResH = page.cy < used + band ? rounded(page.cy - used) : band;
    }
    if (rulers) {
        // The remark takes width from the whole last column, but its height is set only on the
        // bottom right page.
        pic.RemarkW = lastColumn(c) ? vb::CInt(s.RemarkW()) : 0;
        pic.RemarkH = lastColumn(c) && lastRow(r) ? vb::CInt(s.RemarkH()) : 0;
        pic.OffsetPagePicY = pic.UpTimeH;
    }
    if (s.Flag == 横道图 && c == 0)
        pic.OffsetPagePicX = rounded(s.hdt().FixW * s.PFDSX());

    pic.OffsetMainPicX = int32_t(cols.top);
    pic.OffsetMainPicY = int32_t(rows.top);
    pic.MainPicH = std::max(0, int32_t(rows.bottom - rows.top));
    pic.AllPicW = page.cx;
    // Needs RemarkW and OffsetMainPicX to be set already, as both are taken off the right edge of
    // the slice.
    pic.MainPicW = int32_t(cols.bottom) - pic.RemarkW - pic.OffsetMainPicX;
    pic.AllPicH = pic.UpTimeH + pic.MainPicH + pic.ResH + pic.DownTimeH;
    return pic;
}

void PageGeometry::GetResRect(int16_t c, RECT &rect) const
{
    const PrintSet &s = m_set;
    // Without a resource band only Top and Bottom are cleared; Left and Right keep what the caller
    // had.
    if (!s.blnShowRes()) {
        rect.Top = 0;
        rect.Bottom = 0;
        return;
    }
    const Size page = CurPageSize(c, int16_t(s.PnumY - 1));
    const PicType &current = s.m_page;
    // The band starts directly below the main picture. On the first column of a 横道图 it begins to
    // the right of the grid columns, and without SetRemarkHV it stops before the remark.
    rect.Top = current.OffsetPagePicY + current.MainPicH;
    rect.Bottom = rect.Top + current.ResH;
    rect.Left = s.Flag == 横道图 && c == 0 ? rounded(s.PFDSX() * s.hdt().GridsAllWidth()) : 0;
    rect.Right = s.SetRemarkHV ? page.cx : page.cx - current.RemarkW;
}

} // namespace varo
