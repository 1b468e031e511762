#include "model/loopcheck.h"

#include "base/vberror.h"
#include "model/ctasks.h"
#include "model/relationlist.h"

#include <limits>

using relationlist::leadingNumber;

namespace {

void addSubtree(const CTask &task, QSet<int32_t> &ids)
{
    ids.insert(task.Id);
    for (const CTaskPtr &child : *task.childTasks)
        addSubtree(*child, ids);
}

} // namespace

LoopCheck::LoopCheck(const CTasks &tasks, const CTask &start) : m_tasks(tasks)
{
    for (CTaskPtr up = start.Parent(); up; up = up->Parent())
        m_startFamily.insert(up->Id);
    addSubtree(start, m_startFamily);
}

bool LoopCheck::allows(const QString &endId)
{
    const double first = leadingNumber(endId);
    m_queue.push_back(first);
    m_pending[first] = 1;
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const double id = m_queue[head];
        // A work listed again further on waits for its last entry.
        if (--m_pending[id] > 0)
            continue;
        m_handled.insert(id);
        const CTask &task = lookUp(id);
        enqueueSuccessors(task);
        if (inFamily(id) || familyReachesStart(task))
            return false;
    }
    return true;
}

void LoopCheck::enqueueSuccessors(const CTask &task)
{
    relationlist::forEachEntry(task.join1, [this](QStringView entry) {
        const double id = leadingNumber(entry);
        if (!m_handled.contains(id)) {
            m_queue.push_back(id);
            ++m_pending[id];
        }
        return true;
    });
}

bool LoopCheck::inFamily(double id) const
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return id >= low && id <= high && id == double(int32_t(id)) && m_startFamily.contains(int32_t(id));
}

const CTask &LoopCheck::lookUp(double id) const
{
    const CTaskPtr task = m_tasks.Item(relationlist::idText(id));
    if (!task)
        throw VbError(VbError::InvalidArgument);
    return *task;
}

// The successors of every summary above \a task, of \a task and of every work below it.
bool LoopCheck::familyReachesStart(const CTask &task)
{
    for (CTaskPtr up = task.Parent(); up; up = up->Parent()) {
        if (successorsReachStart(*up))
            return true;
    }
    return successorsReachStart(task) || subtreeReachesStart(task);
}

bool LoopCheck::subtreeReachesStart(const CTask &task)
{
    if (m_subtreesRead.contains(&task))
        return false;
    for (const CTaskPtr &child : *task.childTasks) {
        if (successorsReachStart(*child) || subtreeReachesStart(*child))
            return true;
    }
    m_subtreesRead.insert(&task);
    return false;
}

bool LoopCheck::successorsReachStart(const CTask &member)
{
    if (m_membersRead.contains(&member))
        return false;
    const CTask &held = lookUp(member.Id);
    const bool reaches = !relationlist::forEachEntry(held.join1, [this](QStringView entry) {
        return !inFamily(leadingNumber(entry));
    });
    m_membersRead.insert(&member);
    return reaches;
}
