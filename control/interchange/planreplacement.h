#pragma once

#include "varo_chart_export.h"

#include "model/ccalendar.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ctasks.h"

#include <functional>
#include <memory>

namespace varo {

class PlanDocument;

//! A whole plan read aside from the plan it is to replace, whatever it was read from.
struct PlanReadAside
{
    //! Name, start and id ceiling; the calculation fills in the rest.
    CProjectPtr project;
    CCalendarPtr calendar;
    //! Every work, each under its parent, siblings chained.
    CTasksPtr works;
    std::shared_ptr<CNodes> nodes;
    std::shared_ptr<CFworks> dummyWorks;
};

/*!
 * Replaces the plan of \a state by \a read, as a plan file read does: the
 * works read are calculated and written into the emptied works table in
 * one transaction, and only then does the plan take over the name and
 * start, the id ceiling (never lowered), the calendar, works, nodes and
 * dummy works, and \a more what else the read brings; nothing a file held
 * besides the plan stays. Reports once, when the plan is in place.
 *
 * Passes on a works table that cannot be written, leaving the plan, its
 * works table and its file as they were. A plan the calculation cannot
 * take is taken as read, after a warning.
 */
VARO_CHART_EXPORT void ReplacePlanWith(PlanDocument &state, const PlanReadAside &read,
                                       const std::function<void()> &more = {});

} // namespace varo
