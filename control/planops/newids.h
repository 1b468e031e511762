#pragma once

#include "model/ctasks.h"

#include <QHash>
#include <QSet>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace varo {

struct InteractionState;
class PlanDocument;

// Each of these touches a work (OperationScope) before changing it.

/*!
 * Gives each of \a works a new id from CProject::newMaxID, above every id
 * in use (HighestIdInUse), and points the relations of \a among at them.
 */
void GiveNewIds(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &works,
                const std::vector<CTaskPtr> &among);

/*!
 * Rewrites the relation lists of \a works by \a newIds (old id to new id),
 * all entries at once, so that a new id that equals another work's old id
 * is never caught by a later change. Types and lags stay.
 */
void RedirectRelations(PlanDocument &state, const std::vector<CTaskPtr> &works, const QHash<int32_t, int32_t> &newIds);

//! Drops from the lists of \a works every entry for whose id (none when it names no work) \a drop is true.
void DropRelations(PlanDocument &state, const std::vector<CTaskPtr> &works,
                   const std::function<bool(std::optional<int32_t>)> &drop);

//! Drops from the lists of \a works the entries naming a work that neither the plan nor \a inside holds.
void DropDanglingRelations(PlanDocument &state, const std::vector<CTaskPtr> &works, const CTasks &inside);

//! Adds the ids of \a work and of its subworks to \a ids.
void CollectIds(const CTask &work, QSet<int32_t> &ids);

//! Drops from the lists of every work of \a tasks the entries naming an id of \a gone.
void DropRelationsTo(PlanDocument &state, const CTasks &tasks, const QSet<int32_t> &gone);

} // namespace varo
