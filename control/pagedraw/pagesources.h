#pragma once

#include <QStringList>
#include <cstdint>

namespace varo {

class CCalendar;
class CProject;
class CTasks;
class PrintSet;
class TaskGridView;

/*!
 * What composing a printed page reads besides the preview's own state: the
 * page model, the plan, the task grid's headings and the control's settings
 * that the chart drawings take.
 */
struct PageSources
{
    PrintSet &print;
    const CProject &project;
    const CCalendar &calendar;
    //! The plan's work list: relations and successors are looked up here.
    CTasks &tasks;
    //! The displayed works in grid order: the works drawn.
    CTasks &shown;
    //! The task grid: the bar chart's printed table and its headings; null without one.
    const TaskGridView *grid = nullptr;
    //! The 23 texts of the title block and the explanation strips.
    const QStringList &remarkTexts;
    //! Days the time axes show before the project start.
    int16_t leadDays = 1;
    //! The control-wide vertical-time-line setting.
    bool verticalTimeLines = false;
    //! The network drawing's line-width factor and node radius.
    float dwltLineWidth = 1;
    int16_t dwltNodeSize = 9;
};

} // namespace varo
