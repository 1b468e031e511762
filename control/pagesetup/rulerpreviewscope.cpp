/*
 * Lends the tab's field values to the model for the life of one object: the constructor saves the
 * old state and overwrites it, the destructor copies it back into the rulers and switches.
 */
#include "rulerpreviewscope.h"

#include "device/printset.h"
#include "views/crulerset.h"

namespace varo {

void RulerRowValues::writeTo(CTimeRuler &ruler) const
{
    ruler.setScales(Scales);
    ruler.setStyle(style);
    ruler.setInterval(Interval);
}

RulerPreviewScope::RulerPreviewScope(PrintSet &print, CRulerSet &axis, int k, const std::array<RulerRowValues, 2> &rows,
                                     bool showDays, bool showTimeScale)
    : m_print(print), m_axis(axis), m_k(k), m_showDays(axis.ShowDays()), m_showTimeScale(print.bShowTimeScale)
{
    // Both copies are taken before either row is written, so the destructor has the old values.
    m_main.Copy(*axis.MainRuler());
    m_second.Copy(*axis.Ruler(k));
    rows[0].writeTo(*axis.MainRuler());
    rows[1].writeTo(*axis.Ruler(k));
    axis.setShowDays(showDays);
    print.bShowTimeScale = showTimeScale;
}

RulerPreviewScope::~RulerPreviewScope()
{
    m_axis.MainRuler()->Copy(m_main);
    m_axis.Ruler(m_k)->Copy(m_second);
    m_axis.setShowDays(m_showDays);
    m_print.bShowTimeScale = m_showTimeScale;
}

} // namespace varo
