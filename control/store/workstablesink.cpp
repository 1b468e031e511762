#include "store/workstablesink.h"

#include "db/database.h"
#include "document/plandocument.h"
#include "store/workrecords.h"

namespace varo {

// A savepoint rather than a transaction, so that an operation that writes
// the table before the calculation can take both back together.
void WorksTableSink::begin()
{
    m_document.liveDatabase().execute(QStringLiteral("SAVEPOINT calc"));
}

void WorksTableSink::SaveTaskRecord(CTask &work)
{
    if (m_rows == Rows::Appended)
        AppendTaskRecord(m_document.worksCursor(), work);
    else
        varo::SaveTaskRecord(m_document.worksCursor(), work);
}

void WorksTableSink::commit()
{
    m_document.liveDatabase().execute(QStringLiteral("RELEASE calc"));
}

void WorksTableSink::rollback() noexcept
{
    try {
        Database &db = m_document.liveDatabase();
        db.execute(QStringLiteral("ROLLBACK TO calc"));
        db.execute(QStringLiteral("RELEASE calc"));
    } catch (const VbError &) {
        // No live database, or nothing was begun.
    }
}

} // namespace varo
