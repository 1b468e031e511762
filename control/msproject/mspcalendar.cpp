#include "msproject/mspcalendar.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <cmath>

namespace varo {

namespace {

int checkedWeekDay(int day)
{
    if (day < 1 || day > MspCalendar::WeekDaysCount)
        throw VbError(VbError::SubscriptOutOfRange);
    return day - 1;
}

double dayOf(double serial)
{
    return std::floor(serial);
}

} // namespace

bool MspCalendar::weekDayWorking(int day) const
{
    return m_weekDays[size_t(checkedWeekDay(day))];
}

void MspCalendar::setWeekDayWorking(int day, bool working)
{
    m_weekDays[size_t(checkedWeekDay(day))] = working;
}

void MspCalendar::setPeriodWorking(double first, double last, bool working)
{
    m_exceptions.append({dayOf(first), dayOf(last), working});
}

bool MspCalendar::dayWorking(double day) const
{
    const double d = dayOf(day);
    for (auto it = m_exceptions.crbegin(); it != m_exceptions.crend(); ++it) {
        if (it->first <= d && d <= it->last)
            return it->working;
    }
    // Day serial 1 (1899-12-31) was a Sunday; weekday numbers start at Sunday = 1.
    const int weekDay = int(std::fmod(std::fmod(d - 1, 7) + 7, 7)) + 1;
    return m_weekDays[size_t(weekDay - 1)];
}

} // namespace varo
