#include "model/loopcheck.h"

#include "base/prefetch.h"
#include "base/vberror.h"
#include "model/ctasks.h"
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <utility>

namespace varo {

namespace {

void addSubtree(const CTask &task, QSet<int32_t> &ids)
{
    ids.insert(task.Id);
    for (const CTaskPtr &child : *task.childTasks)
        addSubtree(*child, ids);
}

} // namespace

// A check running while another is open (none does today) starts with an
// empty workspace of its own.
LoopCheck::Workspace &LoopCheck::spareWorkspace()
{
    thread_local Workspace spare;
    return spare;
}

LoopCheck::LoopCheck(const CTasks &tasks, const CTask &start)
    : m_tasks(tasks), m_work(std::exchange(spareWorkspace(), Workspace()))
{
    for (CTaskPtr up = start.Parent(); up; up = up->Parent())
        m_startFamily.insert(up->Id);
    addSubtree(start, m_startFamily);
}

LoopCheck::~LoopCheck()
{
    for (int32_t id : m_work.written)
        m_work.seen.erase(id);
    m_work.written.clear();
    m_work.queue.clear();
    spareWorkspace() = std::move(m_work);
}

bool LoopCheck::allows(const QString &endId)
{
    const double first = RelationEntry::leadingNumber(endId);
    m_work.queue.push_back(first);
    seen(first).pending = 1;
    for (size_t head = 0; head < m_work.queue.size(); ++head) {
        prefetchAhead(head);
        if (!handle(m_work.queue[head]))
            return false;
    }
    return true;
}

// A large plan does not fit the caches, and a visit reads a work, then its
// list and its children, each only after the one before. Fetching them some
// entries ahead lets these reads overlap with the handling in between.
void LoopCheck::prefetchAhead(size_t head) const
{
    constexpr size_t workAhead = 16;
    constexpr size_t partsAhead = 6;
    if (head + workAhead < m_work.queue.size()) {
        if (const CTask *work = m_tasks.findByNumber(m_work.queue[head + workAhead]))
            prefetch::line(work);
    }
    if (head + partsAhead < m_work.queue.size()) {
        if (const CTask *work = m_tasks.findByNumber(m_work.queue[head + partsAhead])) {
            prefetch::line(work->join1.constData());
            prefetch::line(work->childTasks.get());
        }
    }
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
    // Successors read as those of a summary or a sub-work are on the queue already.
    bool successorInFamily = false;
    if (!seen(id).successorsRead) {
        relationlist::forEachEntry(task.join1, [&](QStringView entry) {
            successorInFamily = queueSuccessor(entry) || successorInFamily;
            return true;
        });
    }
    if (inFamily(id) || ancestorsReachStart(task))
        return false;
    // The work's own list was just read: it is the list held under its id.
    if (successorInFamily)
        return false;
    seen(id).successorsRead = true;
    return !subtreeReachesStart(task);
}

// A summary's span follows every work below it, so the summaries above a
// reached work hand its reach on to their successors.
bool LoopCheck::ancestorsReachStart(const CTask &task)
{
    for (CTaskPtr up = task.Parent(); up && !seenWork(up->Id).ancestorsRead; up = up->Parent()) {
        if (successorsReachStart(up->Id))
            return true;
        // Marked before the summaries above it are read: a check that stops early is over.
        seenWork(up->Id).ancestorsRead = true;
    }
    return false;
}

LoopCheck::Seen &LoopCheck::seen(double id)
{
    const std::optional<int32_t> work = RelationEntry::workId(id);
    return work ? seenWork(*work) : m_notAnId;
}

LoopCheck::Seen &LoopCheck::seenWork(int32_t id)
{
    if (Seen *known = m_work.seen.find(id))
        return *known;
    m_work.written.push_back(id);
    return m_work.seen[id];
}

bool LoopCheck::inFamily(double id) const
{
    const std::optional<int32_t> work = RelationEntry::workId(id);
    return work && m_startFamily.contains(*work);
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
    // The sub-works are read one after the other, each a few dependent reads
    // away: start fetching all of them before reading the first.
    for (const CTaskPtr &child : *task.childTasks)
        prefetch::line(child.get());
    for (const CTaskPtr &child : *task.childTasks) {
        prefetch::line(child->join1.constData());
        prefetch::line(child->childTasks.get());
    }
    for (const CTaskPtr &child : *task.childTasks) {
        if (successorsReachStart(child->Id) || subtreeReachesStart(*child))
            return true;
    }
    seenWork(task.Id).subtreeRead = true;
    return false;
}

// A member of a reached work's family binds its successors: they are queued
// unless one of them is in the start's family, which ends the check.
bool LoopCheck::successorsReachStart(int32_t memberId)
{
    if (seen(memberId).successorsRead)
        return false;
    const bool reaches = !relationlist::forEachEntry(lookUp(memberId).join1, [this](QStringView entry) {
        return !queueSuccessor(entry);
    });
    seenWork(memberId).successorsRead = true;
    return reaches;
}

// Queues the work of a successor entry unless it was handled; true when it is
// in the start's family.
bool LoopCheck::queueSuccessor(QStringView entry)
{
    const double next = RelationEntry::leadingNumber(entry);
    Seen &successor = seen(next);
    if (!successor.handled) {
        m_work.queue.push_back(next);
        ++successor.pending;
    }
    return inFamily(next);
}

} // namespace varo
