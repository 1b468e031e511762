#pragma once

#include "varo_chart_export.h"

#include "msproject/mspcalendar.h"
#include "msproject/msptasks.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace varo {

/*!
 * A Microsoft Project project as the plan exchange sees it: its options and
 * dates, its calendar and its tasks. Written to and read from Microsoft
 * Project's XML interchange files (MSPDI); ".mpp" files are not read or
 * written. Dates are day serials.
 */
class VARO_CHART_EXPORT MspProject
{
public:
    MspProject() = default;
    MspProject(const MspProject &) = delete;
    MspProject &operator=(const MspProject &) = delete;

    QString name;
    double ProjectStart = 0;
    //! The finish as a file states it; a writer takes the later of it and the tasks' finishes.
    double ProjectFinish = 0;
    /*!
     * The last day a reader took the calendar's exceptions to: the latest
     * finish, the project's or a task's, or where a task the file gives no
     * finish may reach by its duration.
     */
    double CalendarEnd = 0;
    bool DefaultEffortDriven = true;
    int16_t WeekLabelDisplay = 0;
    //! The format code (MspLink::Format) of durations and lags given without a unit.
    int32_t DefaultDurationUnits() const { return m_tasks.defaultDurationUnits(); }
    void setDefaultDurationUnits(int32_t units) { m_tasks.setDefaultDurationUnits(units); }
    int32_t DefaultWorkUnits = MspLink::Hours;
    //! 0 fixed units, 1 fixed duration, 2 fixed work.
    int32_t DefaultTaskType = 0;
    //! What a day, a week and a month of work time come to.
    int32_t MinutesPerDay = 480;
    int32_t MinutesPerWeek = 2400;
    int32_t DaysPerMonth = 20;
    //! What a reader took otherwise than the file has it, one line each, for the user to be told.
    QStringList warnings;

    MspCalendar &Calendar() { return m_calendar; }
    const MspCalendar &Calendar() const { return m_calendar; }
    MspTasks &Tasks() { return m_tasks; }
    const MspTasks &Tasks() const { return m_tasks; }

private:
    MspCalendar m_calendar;
    MspTasks m_tasks;
};

} // namespace varo
