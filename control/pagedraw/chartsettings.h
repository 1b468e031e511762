#pragma once

#include <cstdint>

namespace varo {

class TaskGrid;

/*!
 * The control's view settings a chart is drawn with on a page, beside its
 * view model: the task grid whose printed columns are the bar chart's
 * table, the days the time axes show before the project start, the
 * vertical time lines and the double-code network's lines and nodes.
 */
struct ChartSettings
{
    //! The task grid: the bar chart's printed table and its headings; null without one.
    const TaskGrid *grid = nullptr;
    //! Days the time axes show before the project start.
    int16_t leadDays = 1;
    //! The control-wide vertical-time-line setting.
    bool verticalTimeLines = false;
    //! The network drawing's line-width factor and node radius.
    float dwltLineWidth = 1;
    int16_t dwltNodeSize = 9;
};

} // namespace varo
