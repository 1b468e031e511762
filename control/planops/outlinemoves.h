#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <cstdint>
#include <memory>

namespace varo {

struct InteractionState;
class PlanDocument;
class PrintSet;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * Raises the selected works (siblings, the current work among them) one
 * outline level: they leave their parent and follow it, in selection order,
 * as its next siblings, with their subtrees recoded; the parent's later
 * siblings move down behind them. Relations between a raised work and the
 * works outside the selection are cut on both sides. The plan is then
 * calculated and saved, the parent's progress rolled up and both levels
 * renumbered, and the operation-done flag set.
 *
 * False, changing nothing, without a current work or with one at the top
 * level. A selection that is not the current work's siblings raises 5
 * before anything changes; any failure later takes back everything, in
 * memory and in the works table.
 */
VARO_CHART_EXPORT bool UpgradeSelTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel);

/*!
 * Lowers the selected works one level: under the work in front of the
 * current work when the user agrees (asked when that work has children, is
 * a fixed window or is an ordinary work), else under a new summary
 * "摘要工作" that takes the current work's code. Relations to outside works
 * are cut, the plan calculated and saved, and the level renumbered.
 *
 * False when the user cancels or there is no current work, with nothing
 * changed; checks and failures as UpgradeSelTask.
 */
VARO_CHART_EXPORT bool DegradeSelTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel);

/*!
 * The work at outline \a level reached from \a work: up through its
 * parents (\a work unchanged), or down through last children, wrapping a
 * work without children into a new summary that takes its place, code and
 * relations, until the level is reached (\a work is left on the deepest work
 * reached). A wrapping summary takes the next id above every id in use.
 * A level below 1 raises 5, and a null work 91, before anything changes.
 */
VARO_CHART_EXPORT CTaskPtr GetTaskAtLevel(PlanDocument &state, InteractionState &interaction, int16_t level,
                                          CTaskPtr &work);

//! Turns a summary without children into an ordinary work and gives 0; else gives the work's id.
VARO_CHART_EXPORT int32_t ClearEmptySummary(const CTaskPtr &work);

/*!
 * The control's raise and lower commands: with works selected on the bar
 * chart, raise (lower) them, clear the selection, mark the plan and the
 * double-code network for redrawing and, when the operation was carried
 * out, recalculate the plan. False when nothing was done.
 */
VARO_CHART_EXPORT bool UpgradeTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel);
VARO_CHART_EXPORT bool DegradeTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel);

/*!
 * The model side of the control's refresh after an outline or clipboard
 * operation: clears the flow-selection flag, calculates with saving, clears
 * the operation-done flag and takes the highest id of the works table as
 * the project's highest work id.
 */
VARO_CHART_EXPORT void RecalculateAfterOperation(PlanDocument &state, InteractionState &interaction);

} // namespace varo
