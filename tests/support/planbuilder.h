#pragma once

#include "model/ctasks.h"
#include "qstringprinter.h"
#include "vberrortesting.h"
#include "worktree.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace varo {

/*!
 * Builds small plans for the model tests: works keyed by id in a flat work
 * list, with parents, sibling links and relation lists set the way the plan
 * loader sets them.
 */
class PlanBuilder
{
public:
    //! A work \a id under \a parentId (0: top level).
    CTaskPtr work(int32_t id, int32_t parentId = 0)
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        fileWork(all, task, parentId);
        return task;
    }

    //! Works given as {id, parent id} pairs, in order.
    void works(std::initializer_list<std::pair<int32_t, int32_t>> list)
    {
        for (auto [id, parentId] : list)
            work(id, parentId);
    }

    //! A finish-start relation without lag, written on both sides as the relation dialog writes it.
    void link(int32_t from, int32_t to) { link(from, to, u"FS"_qs, 0); }
    void link(int32_t from, int32_t to, QString type, float lag)
    {
        at(from)->addJoin1(QString::number(to), type, lag);
        at(to)->addJoin(QString::number(from), type, lag);
    }

    CTaskPtr at(int32_t id) const
    {
        const CTaskPtr task = all.Item(QString::number(id));
        if (!task)
            ADD_FAILURE() << "no work " << id;
        return task;
    }

    CTasks all;
};

} // namespace varo
