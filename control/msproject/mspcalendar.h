#pragma once

#include "varo_chart_export.h"

#include "msproject/mspexception.h"

#include <QList>
#include <array>
#include <map>
#include <utility>

namespace varo {

/*!
 * A Microsoft Project calendar: which weekdays work, and the runs of days
 * taken out of that pattern. Weekdays are numbered 1 (Sunday) to 7
 * (Saturday); days are day serials, of which only the day counts.
 */
class VARO_CHART_EXPORT MspCalendar
{
public:
    static constexpr int WeekDaysCount = 7;
    //! Working times of a day, each from and to as fractions of the day.
    using WorkingTimes = QList<std::pair<double, double>>;
    //! Working times per weekday, Sunday first.
    using WeekTimes = std::array<WorkingTimes, WeekDaysCount>;

    MspCalendar();

    //! The weekday (1, Sunday, to 7) of day serial \a day, before day serial 1 too.
    static int weekDayOf(double day);
    //! Whether weekday \a day (1 to 7) works; raises a bounds error (9) for another number.
    bool weekDayWorking(int day) const;
    void setWeekDayWorking(int day, bool working);

    //! Makes the days from \a first to \a last (both included) working or not; a later run overrides an earlier one where they meet.
    void setPeriodWorking(double first, double last, bool working);
    //! Whether the day of \a day works: the latest run holding it decides, else its weekday.
    bool dayWorking(double day) const;

    //! The working times of each weekday (whether or not it works): eight to twelve and one to five unless set.
    const WeekTimes &weekTimes() const { return m_times; }
    void setWeekTimes(const WeekTimes &times) { m_times = times; }
    /*!
     * The moment of \a day (a day serial) by which \a share (0 to 1) of its
     * weekday's working time has passed: the start of the first working
     * hour for 0, the end of the last for 1.
     */
    double momentAt(double day, double share) const;

    //! The runs in the order they were set, each from its first day's midnight to its last day's.
    const QList<MspException> &exceptions() const { return m_exceptions; }
    //! The days the runs decide, as runs that do not meet, by their first day.
    const std::map<double, MspException> &decidedRuns() const { return m_decided; }

private:
    //! Lays \a run over the runs set before it, cutting them back where they meet.
    void overlay(const MspException &run);

    std::array<bool, WeekDaysCount> m_weekDays {true, true, true, true, true, true, true};
    WeekTimes m_times;
    QList<MspException> m_exceptions;
    //! A day is looked up here, not scanned for.
    std::map<double, MspException> m_decided;
};

} // namespace varo
