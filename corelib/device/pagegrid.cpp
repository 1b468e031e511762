#include "pagegrid.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/pagemessages.h"
#include "device/pagerows.h"
#include "device/printset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo {

namespace {

constexpr double slack = 1e-6;

//! The factor that makes \a size fit \a room; none for a drawing of no size.
double fitFactor(double room, double size)
{
    return size > 0 ? room / size : std::numeric_limits<double>::infinity();
}

} // namespace

int32_t PagesFor(double length, double room)
{
    if (!(room > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomAcross());
    return vb::CLng(std::ceil(length / room - slack));
}

void PageGrid::SetNumXY(int32_t &maxx, int32_t &maxy)
{
    PrintSet &s = m_set;
    const int32_t keptX = s.PnumX, keptY = s.PnumY, keptResY = s.PResY;
    count(maxx, maxy);
    // Pages are numbered by 16-bit columns and rows: a grid beyond them is
    // refused before any page is laid out, and the last grid stays.
    if (s.PnumX > MaxPages || s.PnumY > MaxPages) {
        s.PnumX = keptX;
        s.PnumY = keptY;
        s.PResY = keptResY;
        throw VbError(VbError::InvalidArgument, pagemessages::tooManyPages());
    }
}

void PageGrid::count(int32_t &maxx, int32_t &maxy)
{
    PrintSet &s = m_set;
    s.PResY = 0;
    const double scale = s.drawPFDSX();
    // A block at the right takes room only on pages that show it: RemarkW is
    // 0 on the window and for the kinds whose pages leave it out.
    if (!s.SetRemarkHV && s.RemarkW() != 0)
        maxx = vb::CLng(s.PriRemarkW * scale + maxx);
    const double g = ScreenMetrics::current().twipsPerPixelX() / 567;
    double widthCm = g * maxx;

    switch (s.Flag) {
    case 横道图:
        s.curTLH = s.bShowHdtTL ? vb::CLng(scale) : 0;
        timeScaled(widthCm);
        break;
    case 双代号:
        if (s.dwlt().bShowInfoBar)
            widthCm += s.dwlt().mInfoBarW * g * scale;
        timeScaled(widthCm);
        break;
    case 单代号:
    case 画WBS树:
        networkOrTree(maxx, maxy);
        break;
    default:
        otherKind(maxx, maxy);
        break;
    }
    s.PnumX = std::max(s.PnumX, 1);
    s.PnumY = std::max(s.PnumY, 1);
}

int32_t PageGrid::columnsFor(double widthCm) const
{
    const PrintSet &s = m_set;
    const double link = s.LinkWidthCM;
    if (!(s.pWcm - s.bLcm - s.bRcm > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomAcross());
    // Column c shows the drawing from c page widths less c overlaps; the
    // outer pages lose their margins.
    if (s.aLLB)
        return PagesFor(widthCm - link, s.pWcm - s.bLcm - s.bRcm - link);
    return PagesFor(widthCm + s.bLcm + s.bRcm - link, s.pWcm - link);
}

void PageGrid::timeScaled(double widthCm)
{
    PrintSet &s = m_set;
    const bool bar = s.Flag == 横道图;
    const double scale = s.drawPFDSX();
    if (s.blnFit) {
        const double gv = ScreenMetrics::current().twipsPerPixelY() / 567;
        const int32_t rowTwips = bar ? s.hdt().RowHeight : s.dwlt().RowHeight;
        const double rows = bar ? s.hdt().Rows : s.dwlt().MaxRows();
        // Both kinds print the title band and the top ruler on their one page.
        double heightCm = rowTwips / 567.0 * scale * rows + s.bTitleCm + s.TimeRulerHeight();
        if (bar)
            heightCm += s.curTLH;
        if (s.SetDownTatal)
            heightCm += s.TimeRulerHeight();
        if (s.SetRemark && s.SetRemarkHV)
            heightCm += s.PriRemarkH * gv * scale;
        heightCm += s.resourceBand(scale) * gv;
        return fitTimeScaled(widthCm, heightCm);
    }
    s.PnumX = columnsFor(widthCm);
    // The pages are drawn at PFDSX = drawPFDSX x PreviewPFDSX, as a single:
    // count with that very scale so the count and the cut agree.
    const PageRows rows = PageRows::of(s, float(scale) * s.PreviewPFDSX);
    s.PnumY = rows.pageCount();
    const auto [top, bottom] = rows.span(s.PnumY - 1, s.PnumY);
    s.PResY = s.PnumY > 1 && bottom <= top ? 1 : 0;
}

void PageGrid::fitTimeScaled(double widthCm, double heightCm)
{
    PrintSet &s = m_set;
    const double usableW = s.pWcm - s.bLcm - s.bRcm;
    const double usableH = s.pHcm - s.bUPcm - s.bDOWNcm;
    if (!(usableW > 0 && usableH > 0))
        throw VbError(VbError::InvalidArgument, pagemessages::noRoomAcross());
    const double fx = fitFactor(usableW, widthCm);
    const double fy = fitFactor(usableH, heightCm);
    const double factor = std::min(fx, fy);
    s.setDrawPFDSX(std::isfinite(factor) ? float(factor) : 1.0f);
    s.PnumX = 1;
    s.PnumY = 1;
}

void PageGrid::networkOrTree(double maxx, double maxy)
{
    PrintSet &s = m_set;
    const double Pw = s.Pwidth();
    const double Ph = s.Pheight();
    if (s.blnFit) {
        const double fx = fitFactor(Pw - s.bL() - s.bR(), maxx);
        const double fy = fitFactor(Ph - s.bUp() - s.bDown(), maxy);
        // The height factor leaves room for the title band as well.
        const double factor = fy < fx ? fitFactor(Ph - s.bUp() - s.bDown() - s.bTitle(), maxy) : fx;
        s.setDrawPFDSX(std::isfinite(factor) && factor > 0 ? float(factor) : 1.0f);
        s.PnumX = 1;
        s.PnumY = 1;
        return;
    }
    // With margins on every page, every page carries the title band too.
    if (s.aLLB) {
        s.PnumX = PagesFor(s.PerFixW() + maxx, Pw - s.bL() - s.bR());
        s.PnumY = PagesFor(maxy, Ph - s.bUp() - s.bDown() - s.bTitle());
    } else {
        s.PnumX = PagesFor(s.bL() + maxx + s.bR() + s.PerFixW(), Pw);
        s.PnumY = PagesFor(s.bUp() + maxy + s.bDown() + s.bTitle(), Ph);
    }
}

void PageGrid::otherKind(double maxx, double maxy)
{
    PrintSet &s = m_set;
    if (s.blnFit) {
        s.PnumX = 1;
        s.PnumY = 1;
        return;
    }
    const double zoom = s.PFDSX();
    const double Pw = s.Pwidth();
    const double Ph = s.Pheight();
    if (s.aLLB) {
        s.PnumX = PagesFor(zoom * maxx, Pw - s.bL() - s.bR());
        s.PnumY = PagesFor(zoom * maxy, Ph - s.bUp() - s.bDown());
    } else {
        s.PnumX = PagesFor(zoom * maxx + s.bL() + s.bR(), Pw);
        s.PnumY = PagesFor(zoom * maxy + s.bUp() + s.bDown(), Ph);
    }
}

} // namespace varo
