#pragma once

#include "base/prefetch.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/swltgeometry.h"

namespace varo {

/*!
 * Calls \a visit with every drawable work of \a works in order. A drawing
 * passes over every work of a large plan to find the few on the target, so
 * the members it reads (its drawing test and position) are asked for some
 * works ahead: the waits on memory overlap instead of adding up. \a near is
 * called with each work half as far ahead, when those members have come, to
 * ask for what they point to.
 */
template<typename Visit, typename Near>
void forEachDrawableWork(const CTasks &works, Visit visit, Near near)
{
    constexpr int ahead = 8;
    auto close = works.begin();
    for (int i = 0; i < ahead && close != works.end(); ++i)
        ++close;
    auto far = close;
    for (int i = 0; i < ahead && far != works.end(); ++i)
        ++far;
    for (const CTaskPtr &work : works) {
        if (far != works.end()) {
            const CTask &w = **far;
            prefetch::line(&w.Flow);
            prefetch::line(&w.drawNum);
            prefetch::line(&w.Cx2);
            prefetch::line(&w.join1);
            ++far;
        }
        if (close != works.end()) {
            near(**close);
            ++close;
        }
        if (SwltGeometry::drawable(*work))
            visit(*work);
    }
}

template<typename Visit>
void forEachDrawableWork(const CTasks &works, Visit visit)
{
    forEachDrawableWork(works, visit, [](const CTask &) {});
}

} // namespace varo
