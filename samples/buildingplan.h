#pragma once

#include <QString>

namespace varo {

class ControlState;

/*!
 * Puts the plan of a twelve-storey office building into \a state's plan
 * objects: site works, foundations, the structure floor by floor, envelope,
 * services, fit-out and handover, with summaries, all four relation types,
 * lags, milestones, a fixed window, progress on the first works and the
 * rest days of a Chinese calendar. The caller calculates and saves it.
 */
void BuildOfficeBuildingPlan(ControlState &state);

//! The plan's start: 1 March 2027.
double OfficeBuildingStart();

} // namespace varo
