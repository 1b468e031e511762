#pragma once

#include "varo_chart_export.h"

#include "msproject/mspexception.h"

#include <QList>
#include <array>
#include <utility>
#include <vector>

namespace varo {

class MspCalendar;

/*!
 * The work time between two moments of a project calendar, whose weekdays
 * each have their working times (fractions of a day). Whole days are summed
 * from the weekly pattern and from sums kept per run of the calendar, so a
 * span of centuries costs what a span of a week does: a file of long tasks
 * without durations is read at once, not day by day.
 */
class VARO_CHART_EXPORT MspWorkTime
{
public:
    using WorkingTimes = QList<std::pair<double, double>>;
    //! Working times per weekday, Sunday first.
    using WeekTimes = std::array<WorkingTimes, 7>;

    MspWorkTime(const MspCalendar &calendar, const WeekTimes &times);

    //! Minutes of work time from \a start to \a finish (day serials), rounded to whole minutes.
    double minutes(double start, double finish) const;
    /*!
     * The share of the work time of \a moment's day that lies before it: 0
     * at or before the day's first working hour, 1 at or after its last, 0
     * on a day without work.
     */
    double dayFraction(double moment) const;

private:
    using DayValues = std::array<double, 7>;

    double partDay(double day, double from, double to) const;
    //! Work minutes of the whole days before \a day, from an origin of our own: only differences count.
    double before(double day) const;
    //! What the runs change in the whole days before \a end of \a run.
    double runChange(const MspException &run, double end) const;
    static double weeklySum(const DayValues &values, double day);

    const MspCalendar &m_calendar;
    WeekTimes m_times;
    //! Minutes of each weekday were it working, and as the weekly pattern has it.
    DayValues m_anyDay {};
    DayValues m_patternDay {};
    //! The calendar's runs by first day, and what the runs before each change.
    std::vector<MspException> m_runs;
    std::vector<double> m_changeBefore;
};

} // namespace varo
