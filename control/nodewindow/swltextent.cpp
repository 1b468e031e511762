/*
 * One pass takes the largest Cx2 and Cy2 separately, so they may come from different works; an
 * empty list gives just two boxes each way.
 */
#include "nodewindow/swltextent.h"

#include "model/ctask.h"
#include "model/ctasks.h"

#include <algorithm>

namespace varo {

QSize SwltDrawingExtent(const CTasks &works, QSize box)
{
    int32_t maxx = 0;
    int32_t maxy = 0;
    for (const CTaskPtr &w : works) {
        maxx = std::max(maxx, w->Cx2);
        maxy = std::max(maxy, w->Cy2);
    }
    return {maxx + 2 * box.width(), maxy + 2 * box.height()};
}

} // namespace varo
