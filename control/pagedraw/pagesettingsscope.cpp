#include "pagedraw/pagesettingsscope.h"

#include "device/printset.h"

namespace varo {

namespace {

//! The time-scaled view of the active chart kind, whose first day a page moves; none for the others.
TimeScaledView *timeView(const PrintSet &print)
{
    switch (print.Flag) {
    case 横道图: return print.mHDT.get();
    case 双代号: return print.mDWLT.get();
    case 资源图: return print.mZYT.get();
    default: return nullptr;
    }
}

} // namespace

PageSettingsScope::PageSettingsScope(PrintSet &print)
    : m_target(print), m_print(print), m_previewScale(print.PreviewPFDSX), m_downRuler(print.SetDownTatal),
      m_view(timeView(print)), m_leftDay(m_view ? m_view->LeftDay : 0), m_offsetX(print.OffsetX()), m_offsetY(print.OffsetY()), m_dayWidth(print.UnitX()),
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
    if (m_view)
        m_view->SetLeftDay(m_leftDay);
    m_print.setOffsetX(m_offsetX);
    m_print.setOffsetY(m_offsetY);
    m_print.SetDownTatal = m_downRuler;
    m_print.PreviewPFDSX = m_previewScale;
}

} // namespace varo
