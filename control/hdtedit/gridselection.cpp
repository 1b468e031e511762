/*
 * Replaces the chart's selection with the works in a range of grid rows, given in either order.
 * Only the current work and its siblings are taken, so the selection stays on one level under one
 * parent.
 */
#include "hdtedit/gridselection.h"

#include "planops/taskgrid.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "views/chdt.h"

#include <algorithm>

namespace varo {

void SelectGridRows(PlanDocument &state, InteractionState &interaction, const ViewSettings &settings,
                    const TaskGrid &grid, int32_t row, int32_t endRow)
{
    CTasks &selection = *settings.printSet->mHDT->SelTasks;
    selection.Clear();
    CTaskPtr &current = interaction.CurrentTask;
    for (int32_t r = std::min(row, endRow); r <= std::max(row, endRow); ++r) {
        const QString id = grid.TextMatrix(r, 1).trimmed();
        const CTaskPtr work = id.isEmpty() ? nullptr : state.Tasks->Item(id);
        if (!work)
            continue;
        // This sets the interaction's own CurrentTask through the reference. One that is already
        // set is kept, even outside the range, and decides which rows count.
        if (!current)
            current = work;
        if (work == current || (work->BLevel == current->BLevel && work->Parent() == current->Parent()))
            selection.Add(work);
    }
}

} // namespace varo
