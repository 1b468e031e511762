#include "model/drawingtimes.h"

#include "model/ccalendar.h"
#include "model/milestoneday.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// A window without relations is drawn from forceTime1 to the end of the day
// forceTime, counted from StartDate itself.
DrawingTimes windowTimes(const DrawingTimes::Source &work, double startDate)
{
    DrawingTimes times;
    times.drwES = float(work.forceTime1 - startDate);
    times.drwEF = float(work.forceTime - startDate + 1);
    times.drwLS = times.drwES;
    times.drwLF = times.drwEF;
    return times;
}

// \a firstDay is the whole day of StartDate. A work with a duration whose
// start falls on a day boundary begins after the rest days that follow it.
// \a span receives the calendar length of the duration from the start,
// when the work has a duration.
DrawingTimes networkTimes(const DrawingTimes::Source &work, const CCalendar &calendar, double firstDay, float &span)
{
    const bool bnS = work.PlanTime > 0;
    DrawingTimes times;
    times.drwES = calendar.GetDays(firstDay, work.TES, bnS);
    times.drwLS = work.TLS == work.TES ? times.drwES : calendar.GetDays(firstDay, work.TLS, bnS);
    if (work.PlanTime == 0) {
        // Never drawn before its start constraint: one the work before it would leave earlier waits on the
        // constraint's own moment.
        if (work.startNoEarlier > firstDay + double(times.drwES)) {
            times.drwES = float(work.startNoEarlier - firstDay);
            times.drwLS = std::max(times.drwLS, times.drwES);
        }
        times.drwEF = times.drwES;
        times.drwLF = times.drwLS;
    } else {
        span = calendar.GetDays(firstDay + double(times.drwES), work.PlanTime, false);
        times.drwEF = times.drwES + span;
        times.drwLF = work.TEF == work.TLF
                          ? times.drwEF
                          : times.drwLS + calendar.GetDays(firstDay + double(times.drwLS), work.PlanTime, false);
    }
    if (work.FF > 0)
        times.drwFF = calendar.GetDays(firstDay + double(times.drwEF), work.FF, false);
    return times;
}

} // namespace

DrawingTimes DrawingTimes::of(const Source &work, const CCalendar &calendar, double startDate)
{
    const double firstDay = std::floor(startDate);
    float span = 0;
    DrawingTimes times = work.overWindow ? windowTimes(work, startDate) : networkTimes(work, calendar, firstDay, span);
    if (work.overWindow || work.PlanTime == 0)
        span = calendar.GetDays(firstDay + double(times.drwES), work.PlanTime, false);
    const float doneDays = work.percent1 * span / 100.0f;
    times.waitTime1 = float(std::floor(double(doneDays) + 0.1));
    times.drwCF = times.waitTime1 != 0 ? times.drwES + times.waitTime1 : -1.0f;
    return times;
}

float DrawingTimes::shownFinish(const Source &work, double startDate) const
{
    if (work.PlanTime != 0 || work.overWindow)
        return drwEF;
    // One on the plan's first day, or within a day, ends the plan no later than its drawing does.
    const double drawn = startDate + double(drwES);
    if (drawn != std::floor(drawn) || drawn <= startDate || MilestoneEndsDay(work.TES, work.startNoEarlier, drawn))
        return drwEF;
    return drwES + 1;
}

} // namespace varo
