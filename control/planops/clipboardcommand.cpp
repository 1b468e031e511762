/*
 * Carries out cut, copy and paste of works. Cut and copy pass a non-empty selection on to
 * CutCopyDelTasks(); paste gives copied works new ids, picks the works to insert, settles their
 * relations and hands them to PasteTasks(). Whatever the command, the selection is cleared and a
 * redraw is asked for, while the plan is recalculated only if OperationDone was set on the way.
 */
#include "planops/clipboardcommand.h"

#include "base/heldmessages.h"
#include "planops/clipboardoperations.h"
#include "planops/newids.h"
#include "planops/operationscope.h"
#include "planops/outlinemoves.h"
#include "planops/wbscodes.h"
#include "planops/worklists.h"
#include "store/workcodes.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"

#include <algorithm>
#include <vector>

namespace varo {

namespace {

enum : int16_t { Cut = 6, Copy = 7, Paste = 8 };

// Copied works become new works: each takes a new id above every id in
// use, and the relations among the clipboard works follow them.
void renumberCopies(PlanDocument &state, InteractionState &interaction)
{
    CTasks &clipboard = *interaction.ClipboardTasks;
    // The works are held here so that they outlast Destroy() and can be added back under their new
    // ids.
    const std::vector<CTaskPtr> works = clipboard.works();
    GiveNewIds(state, interaction, works, works);
    OperationScope::touchList(state, interaction, interaction.ClipboardTasks);
    clipboard.Destroy();
    for (const CTaskPtr &work : works)
        clipboard.Add(work);
}

// The clipboard works to paste, in code order: the first work of each code
// whose Flow is below 99.
CTasksPtr pasteList(const CTasks &clipboard)
{
    std::vector<CTaskPtr> works = clipboard.works();
    std::stable_sort(works.begin(), works.end(),
                     [](const CTaskPtr &a, const CTaskPtr &b) { return WorkCodes::precedes(a->WBS, b->WBS); });
    auto list = std::make_shared<CTasks>();
    for (const CTaskPtr &work : works) {
        // Item() counts from 1, so this is the last work added. Comparing with it alone relies on
        // the sort having brought equal codes together.
        if (work->Flow >= 99 || (list->Count() > 0 && work->WBS == list->Item(list->Count())->WBS))
            continue;
        list->Add(work);
    }
    return list;
}

void paste(PlanDocument &state, InteractionState &interaction)
{
    // The first work's mark speaks for the whole clipboard; cut works are not renumbered. New ids
    // are given before the list is built, so relations are settled on the final ids.
    if (interaction.ClipboardTasks->Item(1)->Sele == CopyWorks)
        renumberCopies(state, interaction);
    const CTasksPtr list = pasteList(*interaction.ClipboardTasks);
    DropDanglingRelations(state, list->works(), *list);
    touchWithPartners(state, list->works());
    state.Tasks->DeOuterJoin(*list, 2);
    PasteTasks(state, interaction, list, false);
}

} // namespace

void TaskClipboardCommand(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel,
                          int16_t code)
{
    HeldMessages messages;
    OperationScope scope(state, interaction);
    // Reset first, so that a true value further down comes from this command.
    interaction.OperationDone = false;
    const CTasksPtr selection = pageModel->mHDT->SelTasks;
    if ((code == Cut || code == Copy) && selection && selection->Count() > 0)
        CutCopyDelTasks(state, interaction, pageModel, code == Cut ? CutWorks : CopyWorks);
    if (code == Paste && interaction.ClipboardTasks && interaction.ClipboardTasks->Count() > 0)
        paste(state, interaction);
    if (selection) {
        OperationScope::touchList(state, interaction, selection);
        selection->Clear();
    }
    state.Project->blnRedraw = true;
    if (interaction.OperationDone)
        RecalculateAfterOperation(state, interaction);
    scope.commit();
}

} // namespace varo
