#pragma once

#include "varo_chart_export.h"

#include "model/ctasks.h"

#include <QString>
#include <cstdint>

namespace varo {

struct InteractionState;
class PlanDocument;

/*!
 * Renumbers the works of one level consecutively (001, 002, ...) in the
 * code order of their rows in the works table: the top level for an empty
 * \a parentCode, else the children of that code. Rows of flow works
 * (Flow 99 and above), of works cut to the clipboard ("cut" codes) and of
 * works missing from the plan take no number. Every work of the level is
 * recoded with its subtree where its code changes and chained to its
 * neighbours in that order, and the parent's childTasks (or the top of the
 * plan's work list) take that order too. The work \a subtreeId (-1: every
 * work of the level) has its levels below renumbered the same way and its
 * childNum set to its count of child rows. The table is read once, and the
 * writes go back, memory with them, when one fails.
 */
VARO_CHART_EXPORT void RenumberWbsFromDatabase(PlanDocument &state, InteractionState &interaction,
                                               const QString &parentCode, int32_t subtreeId);

/*!
 * Orders \a list, and the childTasks of its works, by code (letter case
 * aside). Raises 5, changing nothing, when a work is not keyed by its id.
 */
VARO_CHART_EXPORT void SortTasksByWbs(CTasks &list);

} // namespace varo
