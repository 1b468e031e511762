#pragma once

#include "model/rect.h"
#include "varo_chart_export.h"

#include <QPoint>

namespace varo {

class PrintSet;
class TaskGrid;
struct ChartSettings;
struct PagePass;
struct PagePlan;
struct PageTarget;

/*!
 * Draws the whole chart into the chart buffer Pic2 at thumbnail scale when
 * it is dirty (the single-code network, resource chart, other prints and
 * WBS tree leave it blank), and notes the first page it was drawn for.
 * Returns where the cut-out of the first shown page starts in the drawing.
 * Leaves the page model's OffsetY at 0. Settings that leave a page no room
 * are refused first (CheckPageSettings), before anything is drawn.
 */
VARO_CHART_EXPORT QPoint RenderChartBuffer(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                          PagePass &pass);

/*!
 * Draws the ruler buffer Pic3: the bottom band at the top (with a bottom
 * ruler), the top band one ruler height down with the table headings left
 * of it when the buffers start at page column 0, and below them the ruler's
 * marks through the chart area. Kinds without a time axis leave it blank.
 */
VARO_CHART_EXPORT void RenderRulerBuffer(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                         PagePass &pass, bool atFirstColumn);

/*!
 * The headings of the table left of the time axis in the top band (from
 * box.Top) and the bottom band (up to box.Bottom), starting at box.Left,
 * through the pass's layer, which must draw on \a target: the bar chart's
 * are \a grid's (none without one). Which bands a page gets follows its
 * row and the ruler switches; \a withBottom allows the bar chart's bottom
 * band. For the resource chart box.Right becomes the table's right end.
 */
VARO_CHART_EXPORT void DrawTableHeaders(const PrintSet &print, const TaskGrid *grid, PagePass &pass,
                                        PageTarget &target, RECT &box, bool withBottom);

} // namespace varo
