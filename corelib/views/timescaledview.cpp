/*
 * Ties the scroll position to the time axis and converts rows to window pixels and back.
 */
#include "timescaledview.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "views/zoom.h"

namespace varo {

void TimeScaledView::setPFDSX(float zoom)
{
    m_pfdsx = usableZoom(zoom);
}

double TimeScaledView::StartDate() const
{
    return RulerSet->Ruler(0)->StartDate();
}

void TimeScaledView::setStartDate(double day)
{
    RulerSet->Ruler(0)->setStartDate(day);
}

void TimeScaledView::SetLeftDay(double d)
{
    // LeftDay and OffsetX describe the same edge, so they are set together.
    LeftDay = d;
    OffsetX = vb::CLng(RulerSet->GetDatePos(d));
}

float TimeScaledView::UnitY()
{
    return ScreenMetrics::current().twipsPerPixelY();
}

float TimeScaledView::GetPosY(float pos) const
{
    // With 300 twips a row, 15 twips a pixel, OffsetY 40 and zoom 2, row 3 lies at (60 - 40) * 2 =
    // 40; GetYPos leads from 40 back to 3.
    return (pos * float(RowHeight) / UnitY() - float(OffsetY)) * m_pfdsx;
}

float TimeScaledView::GetYPos(float Y) const
{
    if (RowHeight <= 0)
        return 0;
    return (Y / m_pfdsx + float(OffsetY)) / float(RowHeight) * UnitY();
}

void TimeScaledView::copyView(const TimeScaledView &other)
{
    OffsetX = other.OffsetX;
    OffsetY = other.OffsetY;
    RowHeight = other.RowHeight;
    LeftDay = other.LeftDay;
    m_pfdsx = other.m_pfdsx;
}

} // namespace varo
