#pragma once

#include "varo_chart_export.h"

#include "model/ctasks.h"

#include <QString>
#include <cstdint>

namespace varo {

struct InteractionState;
class PlanDocument;
class PrintSet;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * Delete, cut, copy and paste of works with all their subworks, keeping the
 * plan in memory and the works table of the live database in step.
 *
 * Every routine runs all or nothing: it checks what it is given first, and
 * a failure on the way (a database error, a list operation) puts the plan,
 * the clipboard, the control's flags and the table back as they were before
 * it raises to the caller.
 */

//! How CutCopyDelTasks and RemoveTaskTree treat a work.
enum : uint8_t { DeleteWorks = 1, CutWorks = 2, CopyWorks = 3 };

/*!
 * Deletes (1), cuts (2) or copies (3) the works selected on the bar chart,
 * after the user's confirmation for delete and cut. Cut and copy start a new
 * clipboard; cut works keep their rows in "工作表", marked by a code that
 * begins with "cut". Delete and cut then recalculate with saving and close
 * the gaps in the codes. Raises 5 for a mode outside 1 to 3 or a selected
 * work that the plan does not hold, before anything changes.
 */
VARO_CHART_EXPORT void CutCopyDelTasks(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel,
                                       uint8_t mode);

/*!
 * Takes \a work and its subtree out of the plan (modes 1 and 2), deleting
 * their rows in mode 1, and puts copies on the clipboard (modes 2 and 3). A
 * work that a list no longer holds is passed over in that list; a mode
 * outside 1 to 3 raises 5.
 */
VARO_CHART_EXPORT void RemoveTaskTree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work,
                                      uint8_t mode);

/*!
 * Pastes the works of \a list at the current work, or after the last
 * top-level work when \a atEnd is set or there is no current work. A work
 * whose id the plan or the table already holds takes a new id, with the
 * relations among the pasted works following it. Nothing is pasted when
 * the flow question is declined or the current work is no longer in the
 * plan (a host may remove it while the question is open).
 */
VARO_CHART_EXPORT void PasteTasks(PlanDocument &state, InteractionState &interaction, const CTasksPtr &list,
                                  bool atEnd);

/*!
 * The plan's new work for the clipboard work \a work and its subtree on
 * \a list, under \a code: added to the plan's work list and written to the
 * works table, its subworks coded below it and chained in order.
 */
VARO_CHART_EXPORT CTaskPtr CopyTaskTree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work,
                                        QString &code, const CTasks &list);

} // namespace varo
