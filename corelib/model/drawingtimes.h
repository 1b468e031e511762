#pragma once

#include "varo_core_export.h"

#include <cstdint>

namespace varo {

class CCalendar;

/*!
 * The drawing times of one work: its network times, counted in working days
 * from the project's StartDate, turned into calendar days from StartDate's
 * own day (finishes exclusive), the days of its progress, and the end of
 * the progress (-1 for none). CProject::CalDrwTime gives every work these;
 * the schedule calculation computes them the same way before it writes a
 * calculation's results.
 */
struct DrawingTimes
{
    //! What the drawing times of a work are computed from.
    struct Source
    {
        float PlanTime;
        float TES;
        float TEF;
        float TLS;
        float TLF;
        float FF;
        float percent1;
        //! A fixed window without relations, drawn over its window dates.
        bool overWindow;
        double forceTime;
        double forceTime1;
        //! The day serial a start-no-earlier constraint gives, 0 for none: a milestone is never drawn before it.
        double startNoEarlier;
    };

    float drwES = 0;
    float drwEF = 0;
    float drwLS = 0;
    float drwLF = 0;
    float drwFF = 0;
    float waitTime1 = 0;
    float drwCF = -1;

    //! Raises what the calendar raises (a date outside the range, a pattern without working days).
    VARO_CORE_EXPORT static DrawingTimes of(const Source &work, const CCalendar &calendar, double startDate);
    /*!
     * The end of the last day a work of these times from \a work is shown
     * on, counted as drwEF: a milestone standing at the start of its day
     * (MilestoneEndsDay) is shown on that day, which ends a day after it.
     */
    VARO_CORE_EXPORT float shownFinish(const Source &work, double startDate) const;
    //! Source::startNoEarlier of a work's constraint: its date when it is "start no earlier than" (type 1).
    static double startNoEarlier(int16_t forceType, double forceTime) { return forceType == 1 ? forceTime : 0; }
};

} // namespace varo
