#pragma once

#include "varo_chart_export.h"

namespace varo {

class PlanDocument;

/*
 * The calculations a host asks for by name, apart from the commands. Each
 * reports what it changed through the document, as every calculation does.
 */

/*!
 * Recalculates the whole plan and writes every work to the works table,
 * also what a host changed in the works without the document knowing. False
 * when the calculation failed (after its message).
 */
VARO_CHART_EXPORT bool RecalculateAndSaveEveryWork(PlanDocument &document);

/*!
 * The drawing times of every work and the project end from the calendar as
 * it is now, without calculating the network again: a host that changed the
 * rest days sees them on the chart. The works whose drawing times moved are
 * reported, and their rows written at the next save.
 */
VARO_CHART_EXPORT void UpdateDrawingTimes(PlanDocument &document);

} // namespace varo
