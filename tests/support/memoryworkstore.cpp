/*
 * Holds the records of a batch apart until commit, so that a failed or rolled back batch leaves
 * the committed ones as they were. Each call is logged before it can fail.
 */
#include "memoryworkstore.h"

#include "base/vberror.h"
#include "model/ctask.h"

namespace varo {

void MemoryWorkStore::begin()
{
    m_calls.append(QStringLiteral("begin"));
    m_pending.clear();
}

void MemoryWorkStore::SaveTaskRecord(CTask &work)
{
    m_calls.append(QStringLiteral("save %1").arg(work.Id));
    // The size is the index of this save, so 0 fails the first one, and -1 matches none.
    if (m_pending.size() == failAtSave)
        throw VbError(VbError::InvalidArgument, QStringLiteral("the works table is locked"));
    m_pending.append(recordOf(work));
}

MemoryWorkStore::Record MemoryWorkStore::recordOf(const CTask &work)
{
    return {work.Id, work.kind, work.PlanTime, work.TES, work.TEF, work.TLS, work.TLF, work.FF, work.FT,
            work.waitTime1, work.join, work.join1};
}

void MemoryWorkStore::commit()
{
    m_calls.append(QStringLiteral("commit"));
    // Raised before the copy, so the pending records stay until rollback or the next begin.
    if (failAtCommit)
        throw VbError(VbError::InvalidArgument, QStringLiteral("the disk is full"));
    m_committed = m_pending;
    m_pending.clear();
}

void MemoryWorkStore::rollback() noexcept
{
    m_calls.append(QStringLiteral("rollback"));
    m_pending.clear();
}

} // namespace varo
