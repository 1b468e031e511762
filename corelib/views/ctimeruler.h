#pragma once

#include "varo_core_export.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * One row of the time-ruler band or one date segment of a time axis.
 *
 * As a row it carries a unit (`Scales`), the units per labelled cell
 * (`Interval`) and a label style (`style`, named by a sample of its labels);
 * as a segment of a CRulerSet it covers `Length` whole days from `StartDate`,
 * each `UnitX` pixels wide at zoom 1. Every field starts at zero or empty.
 *
 * Month and weekday names in labels come from locale(): the one set with
 * setLocale, else the application's default locale at the time of the call.
 */
class VARO_CORE_EXPORT CTimeRuler
{
public:
    const QString &Scales() const { return m_scales; }
    void setScales(const QString &scales) { m_scales = scales; }

    int16_t Interval() const { return m_interval; }
    void setInterval(int16_t interval) { m_interval = interval; }

    const QString &style() const { return m_style; }
    void setStyle(const QString &style) { m_style = style; }

    //! Pixels per day at zoom 1.
    float UnitX() const { return m_unitX; }
    void setUnitX(float unitX) { m_unitX = unitX; }

    //! Day serial.
    double StartDate() const { return m_startDate; }
    void setStartDate(double startDate) { m_startDate = startDate; }

    //! Days.
    int32_t Length() const { return m_length; }
    void setLength(int32_t length) { m_length = length; }

    //! Copies the six fields of \a cc (not its locale).
    void Copy(const CTimeRuler &cc);

    //! The label of the unit holding \a aDay; \a baseDay is the first shown day
    //! of the row, from which the counting styles number their units.
    QString GetDateName(double baseDay, double aDay) const;
    //! The first day of the unit after the one holding \a aDay.
    double GetNextScaleDate(double aDay) const;
    //! Nominal days of one unit; the ruler drawing judges cell widths by it.
    int16_t DaysInScale() const;
    //! \a ARB in Chinese numerals; \a mBFB is the place value of its last digit
    //! (1 reads with place names, 0 digit by digit).
    static QString ChineseNumber(int32_t ARB, int32_t mBFB);
    //! One-character weekday name of the day serial \a Mydate ("日" for Sunday).
    static QString ChineseWeekday(double Mydate);

    QLocale locale() const;
    void setLocale(const QLocale &locale) { m_locale = locale; }

private:
    QString m_scales;
    int16_t m_interval = 0;
    QString m_style;
    float m_unitX = 0;
    double m_startDate = 0;
    int32_t m_length = 0;
    std::optional<QLocale> m_locale;
};

} // namespace varo
