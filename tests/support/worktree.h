#pragma once

#include "model/ctasks.h"

#include <QString>

namespace varo {

/*!
 * Files \a task in the flat work list \a all and, when \a parentId is not 0,
 * under that work as its last child, with level, sibling links and child
 * count set the way the plan loader sets them. The parent becomes a summary
 * unless it is a fixed window.
 */
inline void fileWork(CTasks &all, const CTaskPtr &task, int32_t parentId)
{
    task->BLevel = 1;
    if (parentId != 0) {
        const CTaskPtr parent = all.Item(QString::number(parentId));
        CTasks &siblings = *parent->childTasks;
        task->BLevel = int16_t(parent->BLevel + 1);
        task->setParent(parent);
        if (siblings.Count() > 0) {
            const CTaskPtr last = siblings.Item(siblings.Count());
            last->setNextTask(task);
            task->setPreviousTask(last);
        }
        siblings.Add(task);
        if (parent->kind != 工作计划)
            parent->kind = 摘要工作;
        parent->childNum = int16_t(siblings.Count());
    }
    all.Add(task);
}

} // namespace varo
