#include "store/liveplanfile.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "store/controlstate.h"
#include "store/workingdatabase.h"

namespace varo {

LivePlanFile::LivePlanFile(ControlState &state, std::unique_ptr<Database> file) : m_state(state)
{
    try {
        m_state.setLiveDatabase(std::move(file));
    } catch (...) {
        // The working database is closed by now, and no destructor runs for a constructor that raised.
        reopenWorkingDatabase();
        throw;
    }
}

LivePlanFile::~LivePlanFile()
{
    reopenWorkingDatabase();
}

void LivePlanFile::reopenWorkingDatabase() noexcept
{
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
