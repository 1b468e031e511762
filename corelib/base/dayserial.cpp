#include "dayserial.h"

#include "vberror.h"

#include <cmath>

namespace varo {

namespace vb {

namespace {
constexpr qint64 msPerDay = 86'400'000;
constexpr double firstSerial = -657434; // 1 January 100
constexpr double lastSerial = 2958466;  // 1 January 10000, excluded

// Serials outside the date range (or NaN) name no day; casting them would be undefined.
void checkRange(double serial)
{
    if (!(serial > firstSerial - 1 && serial < lastSerial))
        throw VbError(VbError::Overflow);
}
} // namespace

QDate serialEpoch()
{
    return QDate(1899, 12, 30);
}

double toSerial(const QDate &date)
{
    return double(serialEpoch().daysTo(date));
}

double toSerial(const QDateTime &dateTime)
{
    const double day = toSerial(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(msPerDay);
    return day < 0 ? day - fraction : day + fraction;
}

QDate serialToDate(double serial)
{
    checkRange(serial);
    return serialEpoch().addDays(qint64(std::trunc(serial)));
}

QDateTime serialToDateTime(double serial)
{
    const SerialDayTime dayTime = serialDayTime(serial);
    return QDateTime(dayTime.day, QTime::fromMSecsSinceStartOfDay(dayTime.msecs));
}

SerialDayTime serialDayTime(double serial)
{
    checkRange(serial);
    double whole = std::trunc(serial);
    qint64 ms = qint64(std::llround(std::fabs(serial - whole) * double(msPerDay)));
    if (ms >= msPerDay) { // the fraction rounded up into the next day
        ms -= msPerDay;
        whole += serial < 0 ? -1 : 1;
    }
    return {serialEpoch().addDays(qint64(whole)), int(ms)};
}

} // namespace vb

} // namespace varo
