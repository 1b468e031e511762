#include "pagedraw/pagesettingsscope.h"

#include "device/printset.h"

namespace varo {

namespace {

//! The first shown day of the chart kinds whose first day the page model sets; 0 for the others.
double leftDayOf(const PrintSet &print)
{
    if (print.Flag == 横道图 && print.mHDT)
        return print.mHDT->LeftDay;
    if (print.Flag == 双代号 && print.mDWLT)
        return print.mDWLT->LeftDay;
    return 0;
}

} // namespace

PageSettingsScope::PageSettingsScope(PrintSet &print)
    : m_target(print), m_print(print), m_previewScale(print.PreviewPFDSX), m_downRuler(print.SetDownTatal),
      m_leftDay(leftDayOf(print)), m_offsetX(print.OffsetX()), m_offsetY(print.OffsetY()), m_dayWidth(print.UnitX()),
      m_rulerHeight(print.TimeRulerHeight()), m_pageX(print.mCurPageX), m_pageY(print.mCurPageY),
      m_titleCm(print.bTitleCm)
{
}

PageSettingsScope::~PageSettingsScope()
{
    // The drawing target goes back last (m_target's own destructor), after the members of its chart kind.
    m_print.bTitleCm = m_titleCm;
    m_print.mCurPageX = m_pageX;
    m_print.mCurPageY = m_pageY;
    m_print.setTimeRulerHeight(m_rulerHeight);
    m_print.setUnitX(m_dayWidth);
    m_print.SetLeftDay(m_leftDay);
    m_print.setOffsetX(m_offsetX);
    m_print.setOffsetY(m_offsetY);
    m_print.SetDownTatal = m_downRuler;
    m_print.PreviewPFDSX = m_previewScale;
}

} // namespace varo
