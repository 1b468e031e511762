#pragma once

#include "msproject/mspproject.h"
#include "msproject/mspworktime.h"

#include <cmath>

namespace varo {

/*!
 * The days other programs' moments fall on, by the working time of the
 * calendar their file carries: a start at the end of a working day (as one
 * is written after a finish) begins the next working day, a finish at or
 * before the first working hour ends the working day before.
 */
class FileDays
{
public:
    explicit FileDays(const MspProject &file) : m_calendar(file.Calendar()), m_time(m_calendar, m_calendar.weekTimes()) {}

    double start(double moment) const
    {
        double day = std::floor(moment);
        if (m_calendar.dayWorking(day) && m_time.dayFraction(moment) < 1)
            return day;
        do
            ++day;
        while (!m_calendar.dayWorking(day));
        return day;
    }

    double finish(double moment) const
    {
        double day = std::floor(moment);
        if (m_calendar.dayWorking(day) && m_time.dayFraction(moment) > 0)
            return day;
        do
            --day;
        while (!m_calendar.dayWorking(day));
        return day;
    }

private:
    const MspCalendar &m_calendar;
    MspWorkTime m_time;
};

} // namespace varo
