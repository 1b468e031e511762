#pragma once

#include "literalcalendar.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"

#include <cstdint>
#include <memory>

namespace varo {

/*!
 * Random plans for comparing the fast calculation with the literal one:
 * summaries several levels deep, all four relation types with negative and
 * fractional lags, milestones, auxiliary works, fixed windows (with and
 * without relations, children or dates), both constraint kinds, started
 * works, Flow marks of 10 and above and of 20 and above, entries naming
 * deleted works, works no queue reaches, and calendars with holidays and
 * worked rest days. The same seed gives the same plan.
 *
 * Relations keep the rules under which the queue passes meet every work
 * after all the works it reads, so that the literal result does not depend
 * on the order in which its queues happen to run: both lists of a relation
 * are written, relations run forward in outline order and never between a
 * work and its own summaries or sub-works, a summary's first and last
 * children have Flow below 10, and works with Flow 10 or more below the top
 * level (and their sub-works) have no relations.
 */
struct GeneratedPlan
{
    CTasksPtr tasks;
    CProjectPtr project;
    CCalendarPtr calendar;
    LiteralCalendar literalCalendar;

    static GeneratedPlan generate(uint32_t seed);

    //! An independent copy: new work objects under the same keys, in the same
    //! order and tree, with the same members; the project's dates and times.
    GeneratedPlan copy() const;
};

} // namespace varo
