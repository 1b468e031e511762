#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CTask;
class CTasks;
class PrintSet;

/*!
 * Lays out the single-code network of \a myTasks on a grid and stores each
 * work's box corner, in pixels at zoom 1, in Cx2 and Cy2: every top-level
 * work without predecessors (and not hidden by Flow 99), in list order,
 * begins a band of rows below everything placed before it (AuToSwlt2).
 * Cells become pixels with a gap of 25 and a margin of 20 pixels times the
 * page model's zoom (PFDSX); a work no start reaches ends above and left of
 * the chart. The page counts (PnumX, PnumY) are then set from the extent.
 * Positions set by hand are overwritten; nothing else of a work changes.
 */
VARO_CHART_EXPORT void AuToSwlt1(CTasks &myTasks, PrintSet &myp);

/*!
 * Places \a t in the grid cell at \a mRow, \a mCol (counted from 1) and
 * everything placed from it: its shown children (those without
 * predecessors, each in the rows below), then, for a flow work, the flow
 * block of its parent, else its successors not yet placed, the first on t's
 * row and each further one below the rows used so far, in the column after
 * the rightmost one t and its children use. A work without shown children
 * is then moved to the middle of its successors' rows. While the layout
 * runs Cx2 holds the column and Cy2 the row, 0 for a work not yet placed;
 * every work is placed at most once this way, so cycles end. \a maxRow and
 * \a maxCol are raised to the largest row and column used. Rows and
 * columns take 32 bits: a chain of more than 32767 works is laid out in
 * full. Works are found by id in \a Mts; an id naming none is passed over.
 * The walk keeps its own stack, so a chain of any length nests no calls.
 */
VARO_CHART_EXPORT void AuToSwlt2(const CTasks &Mts, CTask &t, int32_t mRow, int32_t mCol, int32_t &maxRow,
                                 int32_t &maxCol);

} // namespace varo
