/*
 * Decides whether the network's layout still fits the plan and renews it before drawing.
 * DueDwltLayout picks the step and BringDwltLayoutUpToDate carries it out through two callbacks,
 * one for a new layout and one for placing the old nodes at new times. A placing is then checked
 * by DwltWorksOnTheirNodes, with a new layout as the fallback.
 */
#include "netdraw/dwltlayoutdue.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "netdraw/dwltplacement.h"
#include "netdraw/expandedsummary.h"
#include "views/cdwlt.h"

namespace varo {

DwltLayoutDue DueDwltLayout(const DwltNetwork &network)
{
    CDWLT &view = network.view;
    // Nodes due for placing follow a report of new times or a changed outline: a summary may have lost its last child.
    const bool outlineMayHaveChanged = network.project.DwltChange;
    // Regeneration is tested first because it outranks a placing. An empty node set ends here on
    // each call; for an empty plan RegenerateDwlt does not run the engine.
    if (network.regenerate || view.dNodes->Count() == 0
        || view.LaidOutRelations.changed(*view.mTasks, outlineMayHaveChanged))
        return DwltLayoutDue::Regeneration;
    return network.project.DwltChange ? DwltLayoutDue::Placement : DwltLayoutDue::Nothing;
}

DwltLayoutFailure BringDwltLayoutUpToDate(const DwltNetwork &network, const DwltLayoutEngine &engine)
{
    return BringDwltLayoutUpToDate(
        network, [&] { return RegenerateDwlt(network, engine); }, [&] { PlaceDwltNodesAgain(network); });
}

DwltLayoutFailure BringDwltLayoutUpToDate(const DwltNetwork &network,
                                          const std::function<DwltLayoutFailure()> &regenerate,
                                          const std::function<void()> &place)
{
    switch (DueDwltLayout(network)) {
    case DwltLayoutDue::Regeneration:
        return regenerate();
    case DwltLayoutDue::Placement:
        place();
        if (!DwltWorksOnTheirNodes(network.view))
            return regenerate();
        break;
    case DwltLayoutDue::Nothing:
        break;
    }
    return DwltLayoutFailure::None;
}

bool DwltLayoutReadyToDraw(const DwltNetwork &network, const DwltLayoutEngine &engine)
{
    if (BringDwltLayoutUpToDate(network, engine) == DwltLayoutFailure::None)
        return true;
    TellDwltLayoutFailed();
    return false;
}

void TellDwltLayoutFailed()
{
    Prompt::current().message(QStringLiteral("网络图自动布图失败！"), Prompt::Critical, QStringLiteral("提示"));
}

bool DwltWorksOnTheirNodes(const CDWLT &view)
{
    const CNodes &nodes = *view.dNodes;
    for (const CTaskPtr &work : *view.mTasks) {
        // Works not drawn, expanded summaries and works without node numbers are passed over, so
        // they cannot force a new layout here.
        if (work->drawNum == 0 || IsExpanded(*work) || work->Ns < 1 || work->Ne < 1)
            continue;
        const CNodePtr start = nodes.Item(QString::number(work->Ns));
        const CNodePtr end = nodes.Item(QString::number(work->Ne));
        // A work from 4 to 9 needs its start node at exactly 4 and its end node at 9 or later: 11
        // passes, since an arrow may include free float, and 8 fails.
        if (!start || !end || start->Nx != work->drwPS || end->Nx < work->drwPF)
            return false;
    }
    return true;
}

void PlaceDwltNodesAgain(const DwltNetwork &network)
{
    PrintSet &print = network.print;
    const CProject &project = network.project;
    // This comes first because the plan dates below are read from the project after the update.
    UpdateDwltLayout(network.view, print, network.project);
    print.Pad = vb::CLng(project.StartDate);
    print.PsDate = project.StartDate;
    print.PeD = vb::CLng(double(project.restTime));
}

} // namespace varo
