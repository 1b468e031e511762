#pragma once

#include "views/crulerset.h"
#include "varo_core_export.h"

#include <cstdint>
#include <memory>

namespace varo {

/*!
 * What the time-scaled view models (bar chart, double-code network, resource
 * chart) share: their time axis, scroll offsets, zoom and row height, and the
 * mapping of dates and rows to window pixels and back.
 *
 * An axis position is a pixel at zoom 1 from the axis origin; OffsetX is the
 * axis position at the window's left edge and OffsetY the pixel row at its
 * top, both at zoom 1; RowHeight is in twips. A row position counts rows
 * from the top of the row space, fractions allowed.
 *
 * The zoom is always a positive number, so the inverse mappings never divide
 * by zero; a row height that is not positive maps every y to row 0.
 */
class VARO_CORE_EXPORT TimeScaledView
{
public:
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    //! Twips.
    int32_t RowHeight = 0;
    //! Day serial of the first day shown.
    double LeftDay = 0;
    //! The time axis; several views may share one.
    std::shared_ptr<CRulerSet> RulerSet = std::make_shared<CRulerSet>();

    //! Zoom factor of the drawing; 1 until set.
    float PFDSX() const { return m_pfdsx; }
    //! Stores \a zoom; anything but a positive number stores 1.
    void setPFDSX(float zoom);

    //! Day serial of the axis origin: StartDate of ruler 0.
    double StartDate() const;
    void setStartDate(double day);

    //! LeftDay = \a d, OffsetX = its axis position rounded half to even.
    void SetLeftDay(double d);
    //! The screen's twips per pixel down.
    static float UnitY();
    float GetPosX(float pos) const { return (pos - float(OffsetX)) * m_pfdsx; }
    float GetXPos(float x) const { return x / m_pfdsx + float(OffsetX); }
    float GetPosY(float pos) const;
    float GetYPos(float Y) const;
    float GetDateX(double aDay) const { return (RulerSet->GetDatePos(aDay) - float(OffsetX)) * m_pfdsx; }
    //! The date at window x, rounded to half days.
    double GetXDate(float x) const { return RulerSet->GetPosDate(GetXPos(x)); }

protected:
    TimeScaledView() = default;
    ~TimeScaledView() = default;
    TimeScaledView(const TimeScaledView &) = delete;
    TimeScaledView &operator=(const TimeScaledView &) = delete;

    //! Copies offsets, zoom, row height and first day (not the axis) from \a other.
    void copyView(const TimeScaledView &other);
    double GetXTime(float x) const { return RulerSet->GetPosTime(GetXPos(x)); }

private:
    float m_pfdsx = 1;
};

} // namespace varo
