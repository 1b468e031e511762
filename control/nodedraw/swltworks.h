#pragma once

#include "base/prefetch.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/swltgeometry.h"

namespace varo {

/*!
 * Calls \a visit with every work of \a works in order. A drawing passes
 * over every work of a large plan to find the few on the target, so the
 * members it reads (its drawing test and position) are asked for some works
 * ahead: the waits on memory overlap instead of adding up.
 */
template<typename Visit>
void forEachSwltWork(const CTasks &works, Visit visit)
{
    constexpr int ahead = 16;
    const auto end = works.end();
    auto far = works.begin();
    for (int i = 0; i < ahead && far != end; ++i)
        ++far;
    for (const CTaskPtr &work : works) {
        if (far != end) {
            const CTask &w = **far;
            prefetch::line(&w.Flow);
            prefetch::line(&w.drawNum);
            prefetch::line(&w.Cx2);
            ++far;
        }
        visit(*work);
    }
}

//! Calls \a visit with every drawable work of \a works in order.
template<typename Visit>
void forEachDrawableWork(const CTasks &works, Visit visit)
{
    forEachSwltWork(works, [&visit](const CTask &work) {
        if (SwltGeometry::drawable(work))
            visit(work);
    });
}

} // namespace varo
