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

    bool holds(double value) const { return (value >= m_low && value <= m_high) || (m_orZero && value == 0); }
    //! The range as the user is told it: "0 到 100".
    const QString &text() const { return m_text; }

private:
    XmlFieldRange(double low, double high, bool orZero, QString text);

    double m_low;
    //! Included.
    double m_high;
    bool m_orZero;
    QString m_text;
};

} // namespace varo
