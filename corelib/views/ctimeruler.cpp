/*
 * Holds a ruler's plain fields and passes every label or calendar question to the rulerlabels
 * functions, handing them the unit, style and locale they need.
 */
#include "ctimeruler.h"

#include "rulerlabels.h"

namespace varo {

void CTimeRuler::Copy(const CTimeRuler &cc)
{
    // m_locale is left alone, so a target without its own locale goes on following the application
    // default.
    m_scales = cc.m_scales;
    m_interval = cc.m_interval;
    m_style = cc.m_style;
    m_unitX = cc.m_unitX;
    m_startDate = cc.m_startDate;
    m_length = cc.m_length;
}

QString CTimeRuler::GetDateName(double baseDay, double aDay) const
{
    return rulerlabels::dateName(m_scales, m_style, baseDay, aDay, locale());
}

double CTimeRuler::GetNextScaleDate(double aDay) const
{
    return rulerlabels::nextScaleDate(m_scales, aDay);
}

int16_t CTimeRuler::DaysInScale() const
{
    return rulerlabels::daysInScale(m_scales);
}

QString CTimeRuler::ChineseNumber(int32_t ARB, int32_t mBFB)
{
    return rulerlabels::chineseNumber(ARB, mBFB);
}

QString CTimeRuler::ChineseWeekday(double Mydate)
{
    return rulerlabels::chineseWeekday(Mydate);
}

QLocale CTimeRuler::locale() const
{
    return m_locale.value_or(QLocale());
}

} // namespace varo
