#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * The values a field of the XML plan document can give the plan: the
 * readers take a value outside them as they take one that does not read,
 * passing it over and telling the user with the range.
 */
class VARO_CHART_EXPORT XmlFieldRange
{
public:
    //! A work's duration in working days: 0 to the most working days a calendar counts.
    static const XmlFieldRange &durations();
    //! A per cent: 0 to 100.
    static const XmlFieldRange &percents();
    //! A date the calendar counts (CountedDays, to the end of the last day).
    static const XmlFieldRange &dates();
    //! The same, or 0: a work's date not set.
    static const XmlFieldRange &datesOrNone();
    //! A work's kind: 0, 2, 3, 4 or 5.
    static const XmlFieldRange &kinds();
    //! An outline level: 1 to 64, the deepest a code of the works table's WBS column holds.
    static const XmlFieldRange &levels();
    //! A constraint: 0 none, 1 start no earlier, 2 finish no later.
    static const XmlFieldRange &constraints();

    bool holds(double value) const
    {
        return ((value >= m_low && value <= m_high) || (m_orZero && value == 0)) && value != m_gap;
    }
    //! What a value outside the range is told, after the value: "不在 0 到 100 之间".
    const QString &refusal() const { return m_refusal; }

private:
    XmlFieldRange(double low, double high, bool orZero, QString refusal, double gap = -1);

    double m_low;
    //! Included.
    double m_high;
    bool m_orZero;
    //! A value within the bounds that the range leaves out; -1 for none.
    double m_gap;
    QString m_refusal;
};

} // namespace varo
