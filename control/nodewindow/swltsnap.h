#pragma once

#include "varo_chart_export.h"

#include <QSize>

namespace varo {

class CTasks;

/*!
 * Lines up boxes that nearly line up: for every pair of works of \a works
 * (in list order) whose later one is shown, corners less than half a box
 * (\a box) apart across take the larger Cx2, and likewise down the larger
 * Cy2. Values changed earlier in the pass take part in later pairs.
 */
VARO_CHART_EXPORT void SwltSnap(const CTasks &works, QSize box);

} // namespace varo
