/*
 * Runs one layout of the network and takes it over in two stages. AutoLayoutDwlt writes the plan
 * to a file, calls the engine, then reads, checks and numbers the result in a separate DwltLayout.
 * RegenerateDwlt copies that into the works and the view's sets only after the checks have passed,
 * so a failed run leaves them alone. DwltNetwork holds references, so its const parameter still
 * lets the view, page model, project and flag change.
 */
#include "netdraw/dwltlayout.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "model/nodestreams.h"
#include "netdraw/arroplotlibrary.h"
#include "netdraw/dwltlayoutwriter.h"
#include "netdraw/dwltnodenumbers.h"
#include "views/cdwlt.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace varo {

namespace {

// Works are matched by address. A placement with Ns 4 and Ne 0 does not count, so its work is
// reported as missing.
bool everyWorkPlaced(const DwltLayoutInput &input, const DwltLayout &layout)
{
    QSet<const CTask *> placed;
    placed.reserve(qsizetype(layout.placements.size()));
    for (const DwltPlacement &p : layout.placements)
        if (p.Ns >= 1 && p.Ne >= 1)
            placed.insert(p.work.get());
    for (const CTaskPtr &work : input.expected)
        if (!placed.contains(work.get()))
            return false;
    return true;
}

// Dummy works are arrows too: a cycle may close only through one of them, so the numbering must
// see both kinds.
std::vector<DwltArrow> arrowsOf(const DwltLayout &layout)
{
    std::vector<DwltArrow> arrows;
    arrows.reserve(layout.placements.size() + size_t(layout.dummies->Count()));
    for (const DwltPlacement &p : layout.placements)
        arrows.emplace_back(p.Ns, p.Ne);
    for (const CFworkPtr &dummy : *layout.dummies)
        arrows.emplace_back(dummy->S, dummy->E);
    return arrows;
}

// Runs last and only on success, because the flags it clears are what makes DueDwltLayout ask for
// a layout again.
void finish(const DwltNetwork &network)
{
    network.print.PeD = int32_t(vb::Round(network.project.restTime));
    network.project.DwltChange = false;
    network.regenerate = false;
}

} // namespace

DwltLayoutEngine ArroplotEngine()
{
    // The entry is asked for on each call, not when the engine is made, so a missing library shows
    // as a run without an answer.
    return [](const QByteArray &in, const QByteArray &out) -> std::optional<int> {
        const ArroplotLibrary::MainDraw mainDraw = ArroplotLibrary::mainDraw();
        if (!mainDraw)
            return std::nullopt;
        return mainDraw(in.constData(), out.constData());
    };
}

DwltLayoutFailure AutoLayoutDwlt(const DwltNetwork &network, DwltLayout &layout, const DwltLayoutEngine &engine)
{
    const CTasks &plan = *network.view.mTasks;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/varo-layout-XXXXXX"));
    if (!folder.isValid())
        return DwltLayoutFailure::NoFolder;
    const QString in = folder.filePath(QStringLiteral("xxx1"));
    const QString out = folder.filePath(QStringLiteral("xxx2"));
    const DwltLayoutOptions options{network.print.TStyle(), network.flowArrangement};
    DwltLayoutInput input;
    if (!WriteDwltLayoutFile(plan, options, in, input))
        return DwltLayoutFailure::InputNotWritten;
    const std::optional<int> answer = engine(QFile::encodeName(in), QFile::encodeName(out));
    if (!answer)
        return DwltLayoutFailure::NoEngine;
    if (*answer != 1)
        return DwltLayoutFailure::EngineFailed;
    if (!ReadDwltLayoutFile(out, plan, network.print, layout))
        return DwltLayoutFailure::ResultUnreadable;
    if (!everyWorkPlaced(input, layout))
        return DwltLayoutFailure::WorkNotPlaced;
    if (!NumberDwltNodesByArrows(*layout.nodes, arrowsOf(layout)))
        return DwltLayoutFailure::NodeCycle;
    return DwltLayoutFailure::None;
}

DwltLayoutFailure RegenerateDwlt(const DwltNetwork &network, const DwltLayoutEngine &engine)
{
    CDWLT &view = network.view;
    DwltLayout layout;
    if (view.mTasks->Count() > 0) {
        const DwltLayoutFailure failure = AutoLayoutDwlt(network, layout, engine);
        if (failure != DwltLayoutFailure::None)
            return failure;
    }
    // Every work is cleared first because the result need not name them all: one it leaves out
    // would otherwise keep node numbers of the old layout.
    for (const CTaskPtr &work : *view.mTasks) {
        work->Ns = 0;
        work->Ne = 0;
        work->drawY = 0;
    }
    for (const DwltPlacement &p : layout.placements) {
        p.work->Ns = p.Ns;
        p.work->Ne = p.Ne;
        p.work->drawY = p.drawY;
    }
    // This has to come before finish, which clears the flag tested here.
    if (network.regenerate)
        view.dResumes = std::make_shared<CresumeS>();
    // The plan record and the store hold these very collections: they are filled, never replaced.
    *view.dNodes = std::move(*layout.nodes);
    *view.dFws = std::move(*layout.dummies);
    view.DrawNodes = view.dNodes;
    BuildNodeStreams(*view.mTasks, *view.dNodes, *view.dFws);
    view.LaidOutRelations.madeFrom(*view.mTasks);
    finish(network);
    return DwltLayoutFailure::None;
}

} // namespace varo
