#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class MspProject;

/*!
 * How a Microsoft Project project measures work time, for turning its
 * durations and lags into the plan's working days: the minutes of a
 * working day and of a working week and the working days of a month, as
 * its options give them.
 */
struct VARO_CHART_EXPORT ProjectLagUnits
{
    double minutesPerDay = 480;
    double minutesPerWeek = 2400;
    double daysPerMonth = 20;

    static ProjectLagUnits of(const MspProject &project);

    //! Working days of \a minutes of work time.
    float workDays(double minutes) const;
    /*!
     * Working days of the lag \a lag in the unit \a format (MspLink::Format).
     * Elapsed time counts in calendar days of 24 hours, weeks of 7 days and
     * months of 30, which the plan takes as working days; a percentage is
     * of \a predecessorDays, the predecessor's duration in working days. A
     * format that is none counts in days.
     */
    float lagDays(double lag, int32_t format, float predecessorDays) const;
};

} // namespace varo
