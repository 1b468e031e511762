#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CDWLT;
class CTasks;

/*!
 * Opens one empty row of the network below \a row: works, dummy works,
 * nodes and pictures below it move down one row; text notes stay, and so
 * does a summary work whose first child is drawn (its row follows its
 * children). Node streams are rebuilt from \a plan.
 */
VARO_CHART_EXPORT void OpenNetworkRow(const CTasks &plan, CDWLT &view, int32_t row);

/*!
 * The row command: OpenNetworkRow below the view's NowRow, only while no
 * operation (or a dummy-work drawing) is in progress. True when rows moved;
 * the window redraws either way.
 */
VARO_CHART_EXPORT bool DWltRowAdd(const CTasks &plan, CDWLT &view);

//! What DwltRowDel did.
enum class RowDeletion { NotTried, Closed, NothingBelow, NoEmptyRow };

/*!
 * Closes the run of empty rows after the last occupied row at or above the
 * view's NowRow: works, dummy works drawn across and nodes below it move up
 * by the run's length; vertical dummy works and notes stay. Rows count as
 * occupied by works, dummy works drawn across and nodes. With nothing to
 * close "没有可删除的行！" is shown (NoEmptyRow); NotTried (no redraw either)
 * when NowRow is below 1 or an operation is in progress.
 */
VARO_CHART_EXPORT RowDeletion DwltRowDel(const CTasks &plan, CDWLT &view);

} // namespace varo
