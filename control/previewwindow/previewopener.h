#pragma once

#include "device/printtypes.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

class CTasks;
class ControlState;
class TaskGrid;
struct PreviewChart;

/*!
 * Runs the print preview of chart kind \a kind (it becomes the page
 * model's) on \a chart's views, modally, owned by \a owner (none for a
 * window that shows it without owner), and deletes it once it closed.
 * \a shown is the control's list of shown works, \a grid its task grid
 * (none but for the bar chart). The opener prepares its chart before and
 * restores its own view after. A network whose new layout failed is not
 * previewed, nor printed: the planner is told, and the answer is false.
 */
VARO_CHART_EXPORT bool RunPreview(ControlState &state, DrawType kind, const PreviewChart &chart, CTasks &shown,
                                  const TaskGrid *grid, QWidget *owner);

} // namespace varo
