/*
 * Looks the current work up by id in the given list and turns its start day and row into clamped
 * scroll values, or into a message when it is not shown.
 */
#include "dwltfind.h"

#include "base/vbnumbers.h"

#include <algorithm>

namespace varo {

DwltFind::Result DwltFind::find(const CTasks &works, const CTaskPtr &current, const View &view)
{
    Result result;
    if (!current)
        return result;
    const QString id = QString::number(current->Id).trimmed();
    const CTaskPtr work = works.Item(id);
    if (!work || work->Flow == 99 || work->drawY < 1 || work->WBS.startsWith(u"cut")) {
        result.message = u"在双代号网络中没有找到代号为(" + id + u")的工作";
        return result;
    }
    result.work = work;
    const int32_t day = vb::CLng(double(work->drwPS));
    // Day 45 at 7 days per step gives step 6; the inner max keeps the upper bound from falling
    // below hMin, which std::clamp requires.
    result.hValue = std::clamp(day / std::max(view.hStep, 1), view.hMin, std::max(view.hMin, view.hMax));
    const int32_t row = vb::CLng(double(work->drawY) - double(view.visibleRows));
    result.vValue = std::clamp(row, 0, std::max(0, view.vMax));
    return result;
}

} // namespace varo
