#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"
#include "views/charteditenums.h"
#include "views/pointapi.h"

#include <QString>

namespace varo {

struct NetEditContext;

//! A finished drawing gesture of the add modes, in canvas pixels.
struct NewWorkGesture
{
    //! 增加工作, or 增加虚工作 for a drawing from a node in the dummy-work mode.
    操作类型 operation = 增加工作;
    //! The number of the node the press caught, as text; empty when the press caught nothing.
    QString pressName;
    //! The press point: the centre of the pressed node when there is one.
    POINTAPI down;
    //! The release point.
    POINTAPI up;
    //! The first drag point at which a modifier key was held; x 0 when none was.
    POINTAPI shiftAnchor;
};

/*!
 * Turns a drawing on the network into a new top-level work: its duration is
 * the working days the drag spans (up to the first point a modifier key was
 * held, when that lies left of the release), its relations those the start
 * and end nodes give (the works entering the start node, or through a dummy
 * work; the works leaving the release node), its row and nodes from where
 * the gesture ran. The new-work prompt names it and may change its duration.
 *
 * Nothing changes (null) when the drag spans no working day, ends on the
 * press node, would close a loop of relations ("网络有回路！"), starts after
 * dummy works only in the dummy-work mode ("在虚工作后不能加虚工作！") or
 * the prompt is cancelled. Otherwise the work is added, an undo snapshot
 * taken, the plan calculated with saving, the nodes placed again and stored.
 */
VARO_CHART_EXPORT CTaskPtr DrawNewWork(NetEditContext &context, const NewWorkGesture &gesture);

} // namespace varo
