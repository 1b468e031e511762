#include "store/readworkssink.h"

#include "model/ctasks.h"
#include "schedule/workchanges.h"
#include "store/workrowscopy.h"

namespace varo {

ReadWorksSink::ReadWorksSink(PlanDocument &document, WorkRowsCopy &copy)
    : m_sought(document, WorksTableSink::Rows::Sought),
      m_appended(document, WorksTableSink::Rows::Appended),
      m_copy(copy)
{
}

// Both sinks write within one savepoint of the same table.
void ReadWorksSink::begin()
{
    m_sought.begin();
}

// One work at a time its row is sought: it may have been copied.
void ReadWorksSink::SaveTaskRecord(CTask &work)
{
    m_sought.SaveTaskRecord(work);
}

// Without the copy the emptied table holds no row of any work, and the plan no id twice.
void ReadWorksSink::SaveTaskRecords(const CTasks &list, const WorkChanges &changes)
{
    if (!changes.all() && changes.ids().size() * 2 < size_t(list.Count()) && m_copy.copy(list.Count())) {
        m_sought.SaveTaskRecords(list, changes);
        return;
    }
    m_copy.discard();
    m_appended.SaveTaskRecords(list);
}

void ReadWorksSink::commit()
{
    m_sought.commit();
}

void ReadWorksSink::rollback() noexcept
{
    m_sought.rollback();
}

} // namespace varo
