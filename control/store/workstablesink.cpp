#include "store/workstablesink.h"

#include "platform/db/database.h"
#include "store/controlstate.h"
#include "store/workrecords.h"

namespace varo {

void WorksTableSink::begin()
{
    m_state.liveDatabase().beginTransaction();
}

void WorksTableSink::SaveTaskRecord(CTask &work)
{
    varo::SaveTaskRecord(m_state.worksCursor(), work);
}

void WorksTableSink::commit()
{
    m_state.liveDatabase().commit();
}

void WorksTableSink::rollback() noexcept
{
    try {
        m_state.liveDatabase().rollback();
    } catch (const VbError &) {
        // No live database: nothing was begun.
    }
}

} // namespace varo
