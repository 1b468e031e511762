/*
 * Turns a double-click on the network into a plan edit, a dialog or a window caption. DwltDblClick
 * picks a handler by the view's WorkOper; the handlers read the object from CatchName, CatchType
 * and CatchWorkState, so the press must have filled these in beforehand. An empty result means
 * that nothing needs redrawing. Adding and deleting also set bnAutoDwlt to have the network laid
 * out afresh.
 */
#include "netedit/networkdoubleclick.h"

#include "base/prompt.h"
#include "device/drawtargetscope.h"
#include "netedit/neteditcontext.h"
#include "netedit/toplevelwork.h"
#include "planops/clipboardoperations.h"
#include "planops/outlinemoves.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QScopeGuard>

namespace varo {

namespace {

// Values of CatchWorkState that ask for a neighbour: 1 leads to a predecessor, 3 to a successor.
// Another value, such as 2, opens the work's own dialog.
enum ArrowThird : int16_t { FirstThird = 1, LastThird = 3 };

// Gives null when nothing or something other than a real work was caught; callers have to test for
// it.
CTaskPtr caughtWork(const NetEditContext &context)
{
    const CDWLT &view = context.view;
    if (view.CatchName.isEmpty() || view.CatchType != 实工作)
        return nullptr;
    return context.state.Tasks->Item(view.CatchName);
}

// Accepts a null work, so moving() can hand over caughtWork's answer untested. Show reports no
// outcome, hence the recalculation and the redraw follow even when the user changed nothing.
DoubleClickResult openWorkDialog(NetEditContext &context, InteractionState &interaction, const CTaskPtr &work)
{
    if (!work)
        return {};
    interaction.CurrentTask = work;
    context.workInfo->Show(work);
    // The dialog may have changed the work's times: the nodes follow them before the window draws.
    context.recalculate();
    return {QString(), true};
}

QString nodeCaption(const CNode &node)
{
    return QString::number(node.n) + u',' + node.Text + QStringLiteral(",InNdWk=") + node.inNodSteam + u','
        + node.inWkSteam + QStringLiteral(",OutNdWk") + node.outNodSteam + u',' + node.outWkSteam;
}

/*!
 * The new-work prompt for a predecessor (\a before) or successor of \a work;
 * the work it names is created, linked finish to start, and the network
 * regenerated. Cancel gives the reserved ids back.
 */
DoubleClickResult addNeighbour(NetEditContext &context, const CTaskPtr &work, bool before)
{
    CProject &project = *context.state.Project;
    project.newMaxID();
    DlgAdd &dialog = *context.dlgAdd;
    dialog.strname = DlgAdd::proposedName(project.taskMaxID);
    dialog.MaxTime = 1000;
    dialog.intTime = 1;
    dialog.Caption = QStringLiteral("增加工作 [") + work->Name
        + (before ? QStringLiteral("] 的前导工作") : QStringLiteral("] 的后置工作"));
    // The id outlives the prompt where the object may not. If the lookup afterwards yields nothing
    // or another object under this id, the work was removed or replaced, and linking to the held
    // pointer would tie the new work to one outside the plan.
    const QString key = QString::number(work->Id);
    dialog.Show();
    // The host may have edited the plan while the prompt was open.
    if (dialog.strname.isEmpty() || context.state.Tasks->Item(key) != work) {
        project.taskMaxID = project.oldMaxID();
        return {};
    }
    const CTaskPtr added = AppendTopLevelWork(context.state, project.taskMaxID, dialog.strname, dialog.intTime);
    // The argument order sets the direction: the first work is the predecessor, the second the
    // successor.
    if (before)
        LinkWorks(context.state, added, work, QStringLiteral("FS"), 0);
    else
        LinkWorks(context.state, work, added, QStringLiteral("FS"), 0);
    context.settings.bnAutoDwlt = true;
    // Calculates the plan alone; unlike recalculate(), it neither places the nodes nor rebuilds
    // the streams, which is left to the fresh layout asked for above.
    context.state.CalcKeyPath(true);
    return {QString(), true};
}

DoubleClickResult addingWorks(NetEditContext &context, InteractionState &interaction)
{
    const CTaskPtr work = caughtWork(context);
    if (!work)
        return {};
    context.view.NowWork = 空类型;
    const int16_t third = context.view.CatchWorkState;
    if (third != FirstThird && third != LastThird)
        return openWorkDialog(context, interaction, work);
    return addNeighbour(context, work, third == FirstThird);
}

// Dummy works stand in a stream with a minus sign, so "4,-2" holds one and "4,5" does not.
bool holdsDummy(const QString &stream)
{
    return stream.contains(u'-');
}

//! Deleting the work would leave a node that only dummy works join.
bool breaksNetworkLogic(const CDWLT &view, const CTask &work)
{
    const CNodePtr start = view.dNodes->Item(QString::number(work.Ns));
    const CNodePtr end = view.dNodes->Item(QString::number(work.Ne));
    // A work without both nodes in the network cannot break its logic, so this check does not stop
    // the deletion.
    if (!start || !end)
        return false;
    // Three cases refuse: nothing enters the start node while a dummy leaves the end node; a dummy
    // enters the start node while one leaves either node; dummies both enter and leave the end
    // node. With an empty start->inNodSteam and end->outNodSteam "-7", the first line already
    // holds.
    return (holdsDummy(end->outNodSteam) && start->inNodSteam.isEmpty())
        || ((holdsDummy(end->outNodSteam) || holdsDummy(start->outNodSteam)) && holdsDummy(start->inNodSteam))
        || (holdsDummy(end->outNodSteam) && holdsDummy(end->inNodSteam));
}

// Shows at most one message, that of the first check that fails. A work with Flow 2 and BLevel 3
// gets the flow message, although the parent check would refuse it too.
bool refusedDeletion(const CDWLT &view, const CTask &work)
{
    Prompt &prompt = Prompt::current();
    if (work.Flow > 0 && work.BLevel > 1)
        prompt.message(QStringLiteral("不能删除流水工作！"), Prompt::Warning);
    else if (work.childNum > 0)
        prompt.message(QStringLiteral("该工序还有子工序，不能删除！"), Prompt::Warning);
    else if (work.BLevel > 1)
        prompt.message(QStringLiteral("该工序还有父工序，不能删除！"), Prompt::Warning);
    else if (breaksNetworkLogic(view, work))
        prompt.message(QStringLiteral("删除该工序将使网络逻辑错误，不能删除！"), Prompt::Critical,
                       QStringLiteral("网络逻辑检查"));
    else
        return false;
    return true;
}

// The plan operations delete the selection, so the work is selected alone
// for the call; the bar chart's own selection comes back without it.
void deleteAlone(NetEditContext &context, InteractionState &interaction, const CTaskPtr &work)
{
    // A reference to the print set's own pointer: assigning to it swaps the list CutCopyDelTasks
    // works on, while chartSelection keeps the old one alive.
    CTasksPtr &selection = context.settings.printSet->mHDT->SelTasks;
    const CTasksPtr chartSelection = selection;
    // The guard puts the chart's list back however the call ends. The work is taken out of it only
    // if the deletion was carried out; otherwise it is still in the plan and stays selected.
    const auto restore = qScopeGuard([&] {
        selection = chartSelection;
        const QString key = QString::number(work->Id);
        if (interaction.OperationDone && chartSelection && chartSelection->contains(key))
            chartSelection->Remove(key);
    });
    selection = std::make_shared<CTasks>();
    selection->Add(work);
    interaction.CurrentTask = work;
    CutCopyDelTasks(context.state, interaction, context.settings.printSet, DeleteWorks);
}

DoubleClickResult deletingWorks(NetEditContext &context, InteractionState &interaction)
{
    context.view.NowWork = 空类型;
    const CTaskPtr work = caughtWork(context);
    if (!work || refusedDeletion(context.view, *work))
        return {};
    deleteAlone(context, interaction, work);
    // Without a completed operation the plan is unchanged, so calculation, layout and redraw are
    // skipped.
    if (!interaction.OperationDone)
        return {};
    RecalculateAfterOperation(context.state, interaction);
    context.settings.bnAutoDwlt = true;
    // Rebuilt from the plan after the deletion, so that the streams stop naming the deleted work.
    context.rebuildNodeStreams();
    return {QString(), true};
}

// Also serves the editing modes DwltDblClick does not list. A node changes the caption alone and
// asks for no redraw.
DoubleClickResult moving(NetEditContext &context, InteractionState &interaction)
{
    const CDWLT &view = context.view;
    if (view.CatchName.isEmpty())
        return {};
    if (view.CatchType == 节点) {
        const CNodePtr node = view.dNodes->Item(view.CatchName);
        return node ? DoubleClickResult{nodeCaption(*node), false} : DoubleClickResult{};
    }
    if (view.CatchType == 实工作)
        return openWorkDialog(context, interaction, caughtWork(context));
    return {};
}

} // namespace

DoubleClickResult DwltDblClick(NetEditContext &context, InteractionState &interaction)
{
    DoubleClickResult result;
    switch (context.view.WorkOper) {
    case 可增加工作:
        result = addingWorks(context, interaction);
        break;
    case 删除工作:
        result = deletingWorks(context, interaction);
        break;
    // Nothing to do while dummy works are being added, but the draw target below is still
    // switched.
    case 可增加虚工作:
        break;
    default:
        result = moving(context, interaction);
        break;
    }
    DrawTargetScope::switchTo(*context.settings.printSet, 双代号, 窗体);
    return result;
}

} // namespace varo
