#pragma once

#include "model/ctasks.h"

#include <QHash>
#include <QSet>
#include <cstdint>

namespace varo {

/*!
 * What the user is doing with a control's plan: the current work, the
 * clipboard, the operation flags the outline and clipboard commands share,
 * and a gesture under way (an id-change batch).
 */
struct InteractionState
{
    //! The work the outline and clipboard commands centre on; null when none.
    CTaskPtr CurrentTask;
    //! Copies of cut (Sele 2) or copied (Sele 3) works, keyed by id; null until the first cut or copy.
    CTasksPtr ClipboardTasks;
    //! Set by an outline or clipboard operation that changed the plan: the command then recalculates and refreshes.
    bool OperationDone = false;
    //! The current work of the selection is a flow sub-work (Flow 2).
    bool FlowSelection = false;

    /*!
     * An id-change batch under way: the works-table row of every id as the
     * batch found them before its first change, and the works (by temporary
     * id) whose change is not completed yet. Empty between batches.
     */
    struct IdChangeBatch
    {
        QHash<int32_t, qint64> rowsByOldId;
        QSet<int32_t> inChange;
    };
    IdChangeBatch idChanges;
};

} // namespace varo
