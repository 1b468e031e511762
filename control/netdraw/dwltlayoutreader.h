#pragma once

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class PrintSet;

//! Where the layout put one work: its start and end node and the row of its arrow.
struct DwltPlacement
{
    CTaskPtr work;
    int32_t Ns = 0;
    int32_t Ne = 0;
    int32_t drawY = 0;
};

/*!
 * A layout read from the engine's result, held apart from the plan until it
 * is known to be whole: new nodes and dummy works, and the place of every
 * work the result names. Rows are the view's (row 1 at the top).
 */
struct DwltLayout
{
    CNodesPtr nodes = std::make_shared<CNodes>();
    CFworksPtr dummies = std::make_shared<CFworks>();
    std::vector<DwltPlacement> placements;
};

/*!
 * Reads the layout result file at \a path into \a layout; the works it
 * names are looked up in \a plan and nothing of the plan changes. All three
 * sections are read before any row is turned, so points, works and relation
 * lines are turned with one common top (the largest row of any of them) and
 * every dummy work keeps its row relative to the nodes. Nodes get the
 * non-critical colour of \a print, the nodes of critical shown works the
 * critical one; nodes no work or dummy work uses are marked unused (Tag 1).
 *
 * False, leaving \a layout incomplete, when the file is missing or ends
 * early, a line has too few fields or no number where one belongs, a point
 * number repeats, or a work id names no work of the plan.
 */
VARO_CHART_EXPORT bool ReadDwltLayoutFile(const QString &path, const CTasks &plan, const PrintSet &print,
                                          DwltLayout &layout);

} // namespace varo
