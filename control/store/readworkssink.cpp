#include "store/readworkssink.h"

#include "model/ctasks.h"
#include "schedule/workchanges.h"
#include "store/rowsintable.h"

namespace varo {

ReadWorksSink::ReadWorksSink(PlanDocument &document, RowsInTable &rows)
    : m_sought(document, WorksTableSink::Rows::Sought),
      m_appended(document, WorksTableSink::Rows::Appended),
      m_rows(rows)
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

// Without the rows read the emptied table holds no row of any work, and the plan no id twice.
void ReadWorksSink::SaveTaskRecords(const CTasks &list, const WorkChanges &changes)
{
    if (!changes.all() && changes.ids().size() * 2 < size_t(list.Count()) && m_rows.keep(list.Count())) {
        m_sought.SaveTaskRecords(list, changes);
        return;
    }
    m_rows.discard();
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
