#include "planops/clipboardcommand.h"

#include "base/heldmessages.h"
#include "planops/clipboardoperations.h"
#include "planops/newids.h"
#include "planops/operationscope.h"
#include "planops/outlinemoves.h"
#include "planops/wbscodes.h"
#include "planops/worklists.h"
#include "store/workcodes.h"
#include "state/controlstate.h"

#include <algorithm>
#include <vector>

namespace varo {

namespace {

enum : int16_t { Cut = 6, Copy = 7, Paste = 8 };

// Copied works become new works: each takes a new id above every id in
// use, and the relations among the clipboard works follow them.
void renumberCopies(ControlState &state)
{
    CTasks &clipboard = *state.ClipboardTasks;
    const std::vector<CTaskPtr> works = clipboard.works();
    GiveNewIds(state, works, works);
    OperationScope::touchList(state, state.ClipboardTasks);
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
        if (work->Flow >= 99 || (list->Count() > 0 && work->WBS == list->Item(list->Count())->WBS))
            continue;
        list->Add(work);
    }
    return list;
}

void paste(ControlState &state)
{
    if (state.ClipboardTasks->Item(1)->Sele == CopyWorks)
        renumberCopies(state);
    const CTasksPtr list = pasteList(*state.ClipboardTasks);
    DropDanglingRelations(state, list->works(), *list);
    touchWithPartners(state, list->works());
    state.Tasks->DeOuterJoin(*list, 2);
    PasteTasks(state, list, false);
    state.Project->DwltChange = true;
}

} // namespace

void TaskClipboardCommand(ControlState &state, int16_t code)
{
    HeldMessages messages;
    OperationScope scope(state);
    state.OperationDone = false;
    const CTasksPtr selection = state.printSet->mHDT->SelTasks;
    if ((code == Cut || code == Copy) && selection && selection->Count() > 0) {
        CutCopyDelTasks(state, code == Cut ? CutWorks : CopyWorks);
        state.Project->DwltChange = true;
    }
    if (code == Paste && state.ClipboardTasks && state.ClipboardTasks->Count() > 0)
        paste(state);
    if (selection) {
        OperationScope::touchList(state, selection);
        selection->Clear();
    }
    state.Project->blnRedraw = true;
    if (state.OperationDone)
        RecalculateAfterOperation(state);
    scope.commit();
}

} // namespace varo
