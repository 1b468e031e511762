#pragma once

#include "varo_chart_export.h"

namespace varo {

class PlanDocument;
class ViewSettings;

/*!
 * Puts the bar chart's view models on the plan of \a plan as a show of the
 * whole plan starts: the chart kind and window device, the start date and
 * first shown day (the lead days before the start) of the bar chart, the
 * network and the resource chart, the works and calendar they show, the
 * page's start and span, and an empty note and picture selection. The day
 * width goes back to 20 pixels unless a ruler text set one
 * (\a dayWidthRemembered). Draws nothing.
 */
VARO_CHART_EXPORT void SetUpHdtView(const PlanDocument &plan, ViewSettings &settings, bool dayWidthRemembered);

//! Empties the bar chart's note and picture selection and puts its tools back to the start.
VARO_CHART_EXPORT void ResetHdtSelection(ViewSettings &settings);

} // namespace varo
