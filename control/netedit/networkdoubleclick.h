#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

struct InteractionState;
struct NetEditContext;

//! What a double-click on the network asks of the window.
struct DoubleClickResult
{
    //! A new window caption (a node's connections); empty to keep the caption.
    QString caption;
    bool redraw = false;
};

/*!
 * A double-click on the object the press caught, by the view's editing mode:
 *
 * - select and move: a work opens the work dialog as the current work, after
 *   which the plan is calculated with saving; a node shows its stream lists
 *   in the caption;
 * - adding works: on the first or last third of a work, the new-work prompt
 *   asks for a predecessor or a successor, which it creates as a top-level
 *   work linked finish to start (the network is then laid out afresh);
 *   elsewhere on the work the work dialog as above;
 * - deleting works: a work that passes the checks ("不能删除流水工作！",
 *   "该工序还有子工序，不能删除！", "该工序还有父工序，不能删除！",
 *   "删除该工序将使网络逻辑错误，不能删除！") is deleted through the plan
 *   operations, after their question.
 *
 * The print set is left on the double-code network and the screen.
 */
/*!
 * A double-click on the network: the caught work's dialog, a new
 * predecessor or successor, or the caught work deleted, as the edit mode
 * says. The current work (\a interaction) becomes the work the dialog or
 * the deletion is on.
 */
VARO_CHART_EXPORT DoubleClickResult DwltDblClick(NetEditContext &context, InteractionState &interaction);

} // namespace varo
