#include "netdraw/dwltlayoutdue.h"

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
    if (network.regenerate || view.dNodes->Count() == 0 || view.LaidOutRelations.changed(*view.mTasks))
        return DwltLayoutDue::Regeneration;
    return network.project.DwltChange ? DwltLayoutDue::Placement : DwltLayoutDue::Nothing;
}

DwltLayoutFailure BringDwltLayoutUpToDate(const DwltNetwork &network, const DwltLayoutEngine &engine)
{
    switch (DueDwltLayout(network)) {
    case DwltLayoutDue::Regeneration:
        return RegenerateDwlt(network, engine);
    case DwltLayoutDue::Placement:
        PlaceDwltNodesAgain(network);
        if (!DwltWorksOnTheirNodes(network.view))
            return RegenerateDwlt(network, engine);
        break;
    case DwltLayoutDue::Nothing:
        break;
    }
    return DwltLayoutFailure::None;
}

bool DwltWorksOnTheirNodes(const CDWLT &view)
{
    const CNodes &nodes = *view.dNodes;
    for (const CTaskPtr &work : *view.mTasks) {
        if (work->drawNum == 0 || IsExpanded(*work) || work->Ns < 1 || work->Ne < 1)
            continue;
        const CNodePtr start = nodes.Item(QString::number(work->Ns));
        const CNodePtr end = nodes.Item(QString::number(work->Ne));
        if (!start || !end || start->Nx != work->drwPS || end->Nx < work->drwPF)
            return false;
    }
    return true;
}

void PlaceDwltNodesAgain(const DwltNetwork &network)
{
    PrintSet &print = network.print;
    const CProject &project = network.project;
    UpdateDwltLayout(network.view, print, network.project);
    print.Pad = vb::CLng(project.StartDate);
    print.PsDate = project.StartDate;
    print.PeD = vb::CLng(double(project.restTime));
}

} // namespace varo
