#pragma once

#include "model/ctask.h"
#include "model/ctasks.h"
#include "worktree.h"

#include <QString>
#include <memory>

namespace varo {

/*!
 * A plan to lay out as a single-code network, built by id: every work shown
 * (drawNum 1) unless a test hides it, at the top level unless given a parent.
 */
class SwltPlan
{
public:
    CTask &add(int32_t id, int32_t parent = 0)
    {
        const CTaskPtr work = CTask::create();
        work->Id = id;
        work->drawNum = 1;
        fileWork(*plan, work, parent);
        return *work;
    }

    //! A finish-to-start relation from \a from to \a to, on both sides.
    void link(int32_t from, int32_t to)
    {
        work(from).join1 += QString::number(to) + u';';
        work(to).join += QString::number(from) + u';';
    }

    CTask &work(int32_t id) const { return *plan->Item(QString::number(id)); }

    CTasksPtr plan = std::make_shared<CTasks>();
};

} // namespace varo
