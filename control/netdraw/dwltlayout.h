#pragma once

#include "netdraw/dwltlayoutreader.h"
#include "varo_chart_export.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

namespace varo {

class CDWLT;
class CProject;
class PrintSet;

/*!
 * What a layout of the double-code network works on: the view (its mTasks
 * is the plan's work list; its nodes, dummy works and undo list are
 * replaced), the page model (time style, colours, PeD), the project (its
 * length and DwltChange) and the control's network regenerate flag.
 */
struct DwltNetwork
{
    CDWLT &view;
    PrintSet &print;
    CProject &project;
    bool &regenerate;
    //! Flow arrangement: 0 by trade, 1 by floor.
    int16_t flowArrangement = 0;
};

//! Why a layout run left the network as it was.
enum class DwltLayoutFailure {
    None,
    //! No private folder for the exchange files.
    NoFolder,
    //! The input could not be built (flow data short of their counts) or written.
    InputNotWritten,
    //! The layout library or its entry is missing.
    NoEngine,
    //! The engine answered that it wrote no result.
    EngineFailed,
    //! The result is missing, cut short or malformed.
    ResultUnreadable,
    //! A work the input named got no arrow.
    WorkNotPlaced,
    //! The arrows of the result close a cycle, so the nodes cannot be numbered.
    NodeCycle,
};

/*!
 * Runs the layout engine on two narrow paths: none when there is no
 * engine, else its answer (1 after writing the result).
 */
using DwltLayoutEngine = std::function<std::optional<int>(const QByteArray &inputPath, const QByteArray &outputPath)>;

//! The arroplot library's Main_Draw (ArroplotLibrary).
VARO_CHART_EXPORT DwltLayoutEngine ArroplotEngine();

/*!
 * One exchange with the engine: writes the input into a private folder of
 * its own, runs \a engine, reads the result into \a layout, checks that
 * every work written got its nodes and numbers the new nodes. The folder
 * and both files are gone afterwards. Nothing of the plan or view changes.
 */
VARO_CHART_EXPORT DwltLayoutFailure AutoLayoutDwlt(const DwltNetwork &network, DwltLayout &layout,
                                                   const DwltLayoutEngine &engine = ArroplotEngine());

/*!
 * Lays the network out afresh. The new nodes, dummy works and work places
 * replace the old ones only when the run succeeded, filling the view's own
 * node and dummy-work sets (the plan record and the store share them, so
 * no holder keeps the old layout): every work's Ns, Ne
 * and drawY are cleared, then set from the result; the relations it was
 * made from are kept (CDWLT::LaidOutRelations); the undo list is
 * dropped when a regeneration was pending; the node streams are rebuilt;
 * PeD takes the plan's length and both regenerate flags are cleared. On a
 * failure the old layout, dummy works and undo list stay, the flags stay
 * set, and the failure is answered. An empty plan gets an empty network.
 */
VARO_CHART_EXPORT DwltLayoutFailure RegenerateDwlt(const DwltNetwork &network,
                                                   const DwltLayoutEngine &engine = ArroplotEngine());

} // namespace varo
