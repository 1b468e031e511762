#pragma once

#include "varo_chart_export.h"

#include "model/ctasks.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

struct InteractionState;
class PlanDocument;

/*!
 * The id of a new work. With \a reference, the middle of the gap between
 * its id and the next lower id in use, when the gap is at least 2 and the
 * middle is free; otherwise the next multiple of ten above the highest id
 * in use. Ids in use are those of the plan's work list, the clipboard and
 * the works table, so that no new work takes the id of a cut work or of a
 * row. Raises overflow (6) when no id is left above the highest.
 */
VARO_CHART_EXPORT int32_t NewTaskIdBefore(PlanDocument &state, InteractionState &interaction,
                                          const CTaskPtr &reference = nullptr);

//! The highest id of the plan's work list, the clipboard and the works table (0 when none).
VARO_CHART_EXPORT int32_t HighestIdInUse(PlanDocument &state, InteractionState &interaction);

/*!
 * Begins changing \a work's id to \a newId: the work takes the temporary id
 * -newId, is re-keyed under it in its parent's childTasks and, unless
 * \a listFlag, in the plan's work list (which \a list then names), and every
 * other work of \a list names it as "@" newId in its relation lists. Without
 * \a listFlag the work's table row takes the new id at once; the row is the
 * one that held the work's id when the batch began, so a batch of changes
 * whose new ids reuse old ones never sends two works to one row.
 *
 * Checks everything first: a new id that is not a whole number raises 13,
 * one outside 1 to 2147483647 raises 6, a work not keyed by its id where it
 * is to be re-keyed raises 5; nothing has changed then. A null work does nothing.
 */
VARO_CHART_EXPORT void ChangeTaskId(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work,
                                    const QString &newId, bool listFlag, CTasksPtr &list);

/*!
 * ChangeTaskId with the list flag set for each of \a works in turn, to the
 * id of \a newIds at its place, with the same result, but with the relation
 * lists of \a list rewritten once for the whole batch: an entry naming an
 * old id of the batch names its new one, marked "@", in the lists of every
 * work but the one taking it. Raises as ChangeTaskId raises, a new id
 * outside 1 to 2147483647 raising 6; the works changed before have their
 * relations redirected then.
 */
VARO_CHART_EXPORT void ChangeTaskIds(PlanDocument &state, InteractionState &interaction,
                                     const std::vector<CTaskPtr> &works, const std::vector<int64_t> &newIds,
                                     CTasksPtr &list);

/*!
 * Completes the change of \a work's temporary id: it takes the positive id,
 * drops the "@" marks from its own relation lists and is keyed by the new id
 * in the plan's work list and its parent's childTasks. A step that cannot be
 * done (a key already gone) is skipped. The batch ends with its last change.
 */
VARO_CHART_EXPORT void FinishTaskIdChange(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work);

} // namespace varo
