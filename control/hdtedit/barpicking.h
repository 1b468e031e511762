#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <cstdint>

namespace varo {

class CHDT;

/*!
 * Picking bars on the bar chart with the mouse, over the view's work list
 * in its order (window pixels; bar edges count as inside). Works not shown
 * in the chart (HdtRow below 1) are never picked, so a band or a click can
 * reach no collapsed work.
 */
namespace BarPicking {

//! How SelectTask treats the works it hits.
enum SelectMode : int16_t {
    //! Adds the work under the point (2 behaves the same).
    PickPoint = 1,
    //! Toggles the work under the point among the toggle anchor's siblings.
    TogglePoint = 3,
    //! Adds the bars of a band: enclosed when X1 < X2, touched otherwise.
    Band = 4,
};

/*!
 * Selects by \a Num: the first work hit decides the level; later hits join
 * the selection only as its siblings (top-level works with a top-level
 * first hit). Returns the first work hit, or null. Never empties SelTasks.
 */
VARO_CHART_EXPORT CTaskPtr SelectTask(CHDT &view, int16_t Num, float X1, float Y1, float X2 = 0, float Y2 = 0);

/*!
 * The work under (\a X1, \a Y1) without selecting it; \a Location is set on
 * a bar hit to -1 near its start end, 1 near its finish end (within 5
 * pixels; the finish wins), else 0, and kept when nothing is hit.
 */
VARO_CHART_EXPORT CTaskPtr PickTask(const CHDT &view, float X1, float Y1, int16_t &Location);

} // namespace BarPicking

} // namespace varo
