#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

struct InteractionState;
class PlanDocument;
class TaskGrid;
struct ViewSettings;

/*!
 * The bar chart's selection after a drag over task-grid rows from \a row to
 * \a endRow (either way round): the current work, or the first work of the
 * range when there is none, and those of its siblings (same level and
 * parent) inside the range. Rows without an id are passed over.
 */
VARO_CHART_EXPORT void SelectGridRows(PlanDocument &state, InteractionState &interaction, const ViewSettings &settings,
                                      const TaskGrid &grid, int32_t row, int32_t endRow);

} // namespace varo
