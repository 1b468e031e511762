#pragma once

#include "varo_chart_export.h"

#include "msproject/mspexception.h"

#include <QList>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * A calendar exception of a Microsoft Project file that repeats: daily,
 * weekly, monthly or yearly, from the day of \a from, until the day of
 * \a to or for \a occurrences, whichever ends first. Numbers are the file's
 * own: Type 1 daily, 2 yearly on a day of a month, 3 yearly by position,
 * 4 monthly on a day, 5 monthly by position, 6 weekly; DaysOfWeek 1
 * (Sunday) to 64 (Saturday) added up; MonthItem 0 day, 1 weekday, 2
 * weekend day, 3 (Sunday) to 9 (Saturday); MonthPosition 0 (first) to 3,
 * 4 the last; Month 0 (January) to 11.
 */
struct VARO_CHART_EXPORT MspRecurrence
{
    enum Type : int32_t { Daily = 1, YearlyOnDay = 2, YearlyByPosition = 3, MonthlyOnDay = 4, MonthlyByPosition = 5,
                          Weekly = 6 };

    int32_t type = Daily;
    double from = 0;
    std::optional<double> to;
    //! 0 or less: not counted.
    int32_t occurrences = 0;
    //! Every so many days, weeks, months or years.
    int32_t period = 1;
    int32_t daysOfWeek = 0;
    int32_t monthItem = 0;
    int32_t monthPosition = 0;
    int32_t month = 0;
    int32_t monthDay = 1;
    bool working = false;

    //! Whether \a type is one of the repeats above.
    static bool isType(int32_t type) { return type >= Daily && type <= Weekly; }

    /*!
     * The days the exception takes, from \a first to \a last (day serials,
     * both included; days outside them are passed over), as runs in date
     * order. Each occurrence taken, or run of daily ones, takes one from
     * \a left; none when that runs out. Occurrences are counted from
     * \a from whatever the span, at a cost that grows with those taken, not
     * with those before it.
     */
    std::optional<QList<MspException>> expand(double first, double last, double &left) const;
};

} // namespace varo
