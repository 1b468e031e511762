#include "store/liveplanfile.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "document/plandocument.h"
#include "store/workingdatabase.h"

namespace varo {

LivePlanFile::LivePlanFile(PlanDocument &state, std::unique_ptr<Database> file)
    : m_state(state), m_working(state.takeLiveConnection())
{
    try {
        m_state.setLiveDatabase(std::move(file));
    } catch (...) {
        // No destructor runs for a constructor that raised.
        restoreWorkingDatabase();
        throw;
    }
}

LivePlanFile::~LivePlanFile()
{
    restoreWorkingDatabase();
}

void LivePlanFile::restoreWorkingDatabase() noexcept
{
    if (m_working.db) {
        m_state.restoreLiveConnection(std::move(m_working));
        return;
    }
    // Nothing was live before: the working database is opened by its path.
    m_state.closeLiveDatabase();
    if (m_state.WorkingDatabasePath().isEmpty())
        return;
    try {
        m_state.setLiveDatabase(OpenWorkingDatabase(m_state.WorkingDatabasePath()));
    } catch (const VbError &) {
        // Nothing is live then; the next routine that needs the database reports it (91).
    }
}

} // namespace varo
