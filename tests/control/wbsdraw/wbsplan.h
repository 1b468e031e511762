#pragma once

#include "model/ctask.h"
#include "model/ctasks.h"
#include "worktree.h"
#include "wbsdraw/wbslayout.h"

#include <QString>
#include <memory>
#include <vector>

namespace varo {

/*!
 * A plan to lay out as a WBS tree, built by id in WBS order: at the top
 * level unless given a parent, flow code 0 unless a test sets one.
 */
class WbsPlan
{
public:
    CTask &add(int32_t id, const QString &name, int32_t parent = 0)
    {
        const CTaskPtr work = CTask::create();
        work->Id = id;
        work->Name = name;
        fileWork(*plan, work, parent);
        return *work;
    }

    //! The works table's rows for the tree: every work of a flow code below 20, in list order.
    std::vector<int32_t> rows() const
    {
        std::vector<int32_t> ids;
        for (const CTaskPtr &work : *plan)
            if (work->Flow < 20)
                ids.push_back(work->Id);
        return ids;
    }

    CTask &work(int32_t id) const { return *plan->Item(QString::number(id)); }

    CTasksPtr plan = std::make_shared<CTasks>();
};

} // namespace varo
