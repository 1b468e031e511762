/*
 * Looks up the current work among the shown ones and works out the bar values that would bring its
 * box into view, leaving it to the caller to apply them. Both axes go through the same calculation
 * separately, so one bar can get a value while the other gets none. Positions arrive as zoom-1
 * pixels and are scaled before they are compared with the canvas.
 */
#include "nodewindow/swltfind.h"

#include "base/vbnumbers.h"
#include "model/ctask.h"
#include "nodewindow/swltscrollranges.h"
#include "nodeedit/swltshown.h"

#include <algorithm>

namespace varo {

namespace {

CTaskPtr firstShown(const CTasks &works, const QString &key, bool byId)
{
    for (const CTaskPtr &w : works)
        if (SwltShown(*w) && (byId ? QString::number(w->Id) == key : w->Name.trimmed() == key))
            return w;
    return nullptr;
}

} // namespace

SwltFind::Result SwltFind::find(const CTasks &works, const CTaskPtr &current, const View &view)
{
    Result r;
    if (!current)
        return r;
    const QString key = QString::number(current->Id);
    const bool byId = current->Id != 0;
    r.work = firstShown(works, key, byId);
    if (!r.work) {
        r.message = (byId ? u"不存在代号为("_qs : u"不存在名称为("_qs) + key + u")的工作"_qs;
        return r;
    }
    const CTask &w = *r.work;
    r.hValue = scrollTo(w.Cx2, view.box.width(), view.offsetX, view.canvas.width(), view.zoom, view.hMax);
    r.vValue = scrollTo(w.Cy2, view.box.height(), view.offsetY, view.canvas.height(), view.zoom, view.vMax);
    return r;
}

std::optional<int32_t> SwltFind::scrollTo(int32_t at, int32_t size, int32_t offset, int32_t shown, float zoom,
                                          int32_t max)
{
    const double z = zoom;
    // The box's far edge in canvas pixels. At zoom 1 and offset 0, a box of 100 at 1000 ends at
    // 1100; on a canvas of 800 that is out of view, and the value becomes (1000 - 400) / 50 = 12.
    const int32_t far = vb::CLng(z * (double(at) + size - offset));
    double steps = 0;
    if (shown < far)
        steps = (z * at - shown / 2.0) / SwltScrollRanges::Step; // the box in the middle
    else if (far < 0)
        steps = shown / 2.0 >= z * at ? z * at / SwltScrollRanges::Step : (z * at - shown / 2.0) / SwltScrollRanges::Step;
    else
        return std::nullopt;
    // std::clamp needs an upper bound not below the lower one, so a negative max counts as 0.
    return std::clamp<int32_t>(vb::CLng(steps), 0, std::max(max, 0));
}

QRect SwltFind::mark(const CTask &work, float zoom, int32_t offsetX, int32_t offsetY, QSize box)
{
    const double z = zoom;
    const int32_t left = vb::CLng(z * (double(work.Cx2) - offsetX));
    const int32_t top = vb::CLng(z * (double(work.Cy2) - offsetY));
    const int32_t right = vb::CLng(z * box.width() + left);
    const int32_t bottom = vb::CLng(z * box.height() + top);
    // QRect counts both corners in, so a box 100 wide at zoom 1 gives a frame 101 wide.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace varo
