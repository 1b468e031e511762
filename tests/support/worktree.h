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

//! A code segment: \a position among its siblings, three digits.
inline QString codeSegment(int position)
{
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

/*!
 * Files \a task as fileWork does and codes it by its position: its parent's
 * code and its number among the parent's children, or its number among the
 * top-level works, behind the last of which it is then linked as a sibling.
 */
inline void fileCodedWork(CTasks &all, const CTaskPtr &task, int32_t parentId)
{
    CTaskPtr lastTop;
    int tops = 0;
    for (const CTaskPtr &work : all)
        if (work->BLevel == 1)
            lastTop = work, ++tops;
    fileWork(all, task, parentId);
    if (const CTaskPtr parent = task->Parent()) {
        task->WBS = parent->WBS + u'.' + codeSegment(parent->childTasks->Count());
        return;
    }
    if (lastTop) {
        lastTop->setNextTask(task);
        task->setPreviousTask(lastTop);
    }
    task->WBS = codeSegment(tops + 1);
}

} // namespace varo
