#pragma once

#include "model/ctasks.h"

#include <QStringList>
#include <utility>

namespace varo {

struct InteractionState;
class PlanDocument;

// The steps an import of works shares, whatever holds the works it takes
// (a plan file, an XML plan document). Each touches what it changes
// (OperationScope), so the import's scope can put everything back.

/*!
 * Removes \a target's earlier subworks: the works below it in memory with
 * their rows, the rows stored below its code, and every relation naming
 * them. Rows are told by the target's code and the "." after it, so no row
 * outside its subtree goes; a stored row whose id names a work elsewhere in
 * the plan takes that work along neither.
 */
void RemoveSubworks(PlanDocument &state, InteractionState &interaction, const CTaskPtr &target);

/*!
 * Files the works of \a loaded into the plan. \a loaded holds them in load
 * order (a top work before its subworks), linked among themselves, with the
 * ids and relations of their source and codes relative to \a target's.
 *
 * Entries of their relation lists naming no work of \a loaded are dropped
 * first: they would name a work of this plan. The works then take new ids,
 * 2 apart above every id in use, and their relations follow them. Under a
 * \a target each takes the target's code before its own and as many more
 * levels, its top works become the target's children, and they follow it
 * in the plan's work list, the target becoming a summary. Without one their
 * codes and levels stay and they follow the plan's last work.
 *
 * Returns the dropped entries, one line per work: its id in \a loaded
 * (before the new ids), its name and the ids its entries named.
 */
QStringList MergeImportedWorks(PlanDocument &state, InteractionState &interaction, CTasksPtr &loaded,
                               const CTaskPtr &target);

//! The plan's top-level work that comes last, and the highest leading number of the top-level codes (0 for none).
std::pair<CTaskPtr, double> LastTopLevelWork(const CTasks &plan);

//! Chains \a first, the first new top-level work, after \a last, the plan's last top-level work; either may be none.
void ChainAfterTopLevel(PlanDocument &state, const CTaskPtr &last, const CTaskPtr &first);

} // namespace varo
