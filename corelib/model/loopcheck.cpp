#include "model/loopcheck.h"

#include "base/vberror.h"
#include "model/ctasks.h"
#include "model/relationlist.h"

#include <cmath>
#include <limits>

using relationlist::leadingNumber;

namespace {

void addSubtree(const CTask &task, QSet<int32_t> &ids)
{
    ids.insert(task.Id);
    for (const CTaskPtr &child : *task.childTasks)
        addSubtree(*child, ids);
}

bool isWorkId(double id)
{
    return id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()
           && id == std::trunc(id);
}

} // namespace

LoopCheck::LoopCheck(const CTasks &tasks, const CTask &start) : m_tasks(tasks)
{
    for (CTaskPtr up = start.Parent(); up; up = up->Parent())
        m_startFamily.insert(up->Id);
    addSubtree(start, m_startFamily);
    m_seen.reserve(tasks.Count());
    m_queue.reserve(tasks.Count());
}

bool LoopCheck::allows(const QString &endId)
{
    const double first = leadingNumber(endId);
    m_queue.push_back(first);
    seen(first).pending = 1;
    for (size_t head = 0; head < m_queue.size(); ++head) {
        if (!handle(m_queue[head]))
            return false;
    }
    return true;
}

// Takes one entry off the queue; false when its work leads into the start's
// family. The order of the tests (the work, the summaries above it from the
// nearest, the work's own successors, the works below it) decides whether a
// loop or a missing work is reported when a plan holds both.
bool LoopCheck::handle(double id)
{
    {
        Seen &entry = seen(id);
        // A work listed again further on waits for its last entry.
        if (--entry.pending > 0)
            return true;
        entry.handled = true;
    }
    const CTask &task = lookUp(id);
    bool successorInFamily = false;
    relationlist::forEachEntry(task.join1, [&](QStringView entry) {
        const double next = leadingNumber(entry);
        successorInFamily = successorInFamily || inFamily(next);
        Seen &successor = seen(next);
        if (!successor.handled) {
            m_queue.push_back(next);
            ++successor.pending;
        }
        return true;
    });
    if (inFamily(id))
        return false;
    for (CTaskPtr up = task.Parent(); up; up = up->Parent()) {
        if (successorsReachStart(up->Id))
            return false;
    }
    // The work's own list was just read: it is the list held under its id.
    if (successorInFamily)
        return false;
    seen(id).successorsRead = true;
    return !subtreeReachesStart(task);
}

LoopCheck::Seen &LoopCheck::seen(double id)
{
    return isWorkId(id) ? m_seen[int32_t(id)] : m_notAnId;
}

bool LoopCheck::inFamily(double id) const
{
    return isWorkId(id) && m_startFamily.contains(int32_t(id));
}

const CTask &LoopCheck::lookUp(double id) const
{
    const CTask *task = m_tasks.findByNumber(id);
    if (!task)
        throw VbError(VbError::InvalidArgument);
    return *task;
}

bool LoopCheck::subtreeReachesStart(const CTask &task)
{
    if (task.childTasks->Count() == 0 || seen(task.Id).subtreeRead)
        return false;
    for (const CTaskPtr &child : *task.childTasks) {
        if (successorsReachStart(child->Id) || subtreeReachesStart(*child))
            return true;
    }
    m_seen[task.Id].subtreeRead = true;
    return false;
}

bool LoopCheck::successorsReachStart(int32_t memberId)
{
    if (seen(memberId).successorsRead)
        return false;
    const bool reaches = !relationlist::forEachEntry(lookUp(memberId).join1, [this](QStringView entry) {
        return !inFamily(leadingNumber(entry));
    });
    m_seen[memberId].successorsRead = true;
    return reaches;
}
