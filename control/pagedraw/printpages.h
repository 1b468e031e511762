#pragma once

#include "varo_chart_export.h"

#include <QSize>
#include <cstdint>
#include <memory>

namespace varo {

class CCalendar;
class CProject;
class CTasks;
class PrintSet;

/*!
 * Sets the print scale (PFDSX from drawPFDSX, or 1 to fit the paper) and,
 * for the bar chart and the double-code network, splits the drawing width
 * from the first printed day to the plan's drawing end (or the print window's end)
 * into the page grid. Leaves PFDSX at PreviewPFDSX x drawPFDSX however it
 * ends; a page grid the settings leave no room for is refused by the page
 * model with its message.
 */
VARO_CHART_EXPORT void CalcPrintPages(PrintSet &print, const CProject &project, int16_t leadDays);

/*!
 * Counts the page grid of the single-code network or the WBS tree (the page
 * model's chart kind) again at the print scale, from its drawing \a extent
 * at scale 1 in pixels, as their windows count it. Other kinds, and an empty
 * extent, keep their grid. Leaves PFDSX at PreviewPFDSX x drawPFDSX.
 */
VARO_CHART_EXPORT void CountDrawingPages(PrintSet &print, QSize extent);

//! Moves the active chart's first shown day to the first printed day: PreSpace before the start (or the print window's start), at least one day.
VARO_CHART_EXPORT void SetPageLeftDay(PrintSet &print, const CProject &project);

/*!
 * Puts the time-scaled views back to the start of the project (the lead
 * days before it), the bar chart's rows below its ruler band and the
 * network's at the top, and gives them the plan's works and calendar.
 */
VARO_CHART_EXPORT void ResetViewOrigins(PrintSet &print, const CProject &project, const std::shared_ptr<CTasks> &works,
                                        const std::shared_ptr<CCalendar> &calendar, int16_t leadDays);

} // namespace varo
