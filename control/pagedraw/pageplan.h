#pragma once

namespace varo {

class CCalendar;
class CProject;
class CTasks;

/*!
 * The plan a printed page draws: the project (its dates and name), the
 * calendar whose rest days the time axes show, the plan's work list and
 * the displayed works.
 */
struct PagePlan
{
    const CProject &project;
    const CCalendar &calendar;
    //! The plan's work list: relations are looked up here; the single-code network and the WBS tree draw it.
    const CTasks &tasks;
    //! The displayed works in grid order: the works the bar chart and the double-code network draw.
    CTasks &shown;
};

} // namespace varo
