#pragma once

#include "hdtdraw/hdtscene.h"
#include "ui/scrollrange.h"

#include <optional>

class QImage;

namespace varo {

class CCalendar;

//! What the bar chart's screen shows: the chart's scene and what its ruler strip marks.
struct HdtScreen
{
    //! The grid of the scene is required: the chart row of its top row is drawn first.
    HdtScene chart;
    const CCalendar &calendar;
    //! The control-wide vertical-time-line setting.
    bool verticalTimeLines = false;
    //! Days shown before the project start.
    int32_t daysBeforeStart = 0;
};

/*!
 * Draws the time-ruler strip into \a ruler and the chart of the shown works
 * into \a canvas, each picture whole: the chart row of the grid's top row
 * lies level with the strip's bottom, from the view's left day on, and the
 * works the view picked are framed in green. The page model draws on the
 * window from here on. Returns the scroll range the plan's days need on
 * this canvas (ChartScrollRange).
 */
VARO_CHART_EXPORT std::optional<ScrollRange> DrawHdtScreen(const HdtScreen &screen, QImage &ruler, QImage &canvas);

} // namespace varo
