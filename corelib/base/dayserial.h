#pragma once

#include "varo_core_export.h"

#include <QDate>
#include <QDateTime>

namespace varo {

/*!
 * Day serials: days since 30 December 1899, the fraction being the time of
 * day. Plan files, relation times and the calendar all count dates this way.
 * Before the epoch the whole part still names the day and the fraction's
 * magnitude the time (-1.25 is 29 December 1899, 06:00). Dates run from
 * 1 January 100 to 31 December 9999; turning a serial outside that range
 * (or NaN) into a date raises overflow (6).
 */
namespace vb {

VARO_CORE_EXPORT QDate serialEpoch();

VARO_CORE_EXPORT double toSerial(const QDate &date);
//! The local date and time of \a dateTime as a serial; time zones play no part.
VARO_CORE_EXPORT double toSerial(const QDateTime &dateTime);

//! The calendar day of \a serial (its time of day dropped).
VARO_CORE_EXPORT QDate serialToDate(double serial);
//! The day and time of \a serial, to the millisecond, as a local date and time.
VARO_CORE_EXPORT QDateTime serialToDateTime(double serial);

//! A serial's day and time of day, rounded to the millisecond: a time rounded up to midnight is the next day's 0.
struct SerialDayTime
{
    QDate day;
    int msecs = 0;
};
//! The day and time of \a serial without a QDateTime, which would look up the local time zone.
VARO_CORE_EXPORT SerialDayTime serialDayTime(double serial);

} // namespace vb

} // namespace varo
