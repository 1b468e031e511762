#include "showdwlt.h"

#include "db/database.h"
#include "db/tablecursor.h"
#include "document/plandocument.h"
#include "store/workingdatabase.h"

#include <utility>

namespace varo {

namespace {

/*!
 * Makes the working database live for one command and gives the database
 * it found live back at the end. When the working database was live already
 * it stays as it is, with its cursor.
 */
class WorkingDatabaseLive
{
public:
    explicit WorkingDatabaseLive(PlanDocument &state) : m_state(state), m_found(state.takeLiveConnection())
    {
        if (m_found.db && m_found.db->path() == state.WorkingDatabasePath()) {
            state.restoreLiveConnection(std::move(m_found));
            return;
        }
        try {
            state.setLiveDatabase(OpenWorkingDatabase(state.WorkingDatabasePath()));
        } catch (...) {
            giveBack();
            throw;
        }
    }
    ~WorkingDatabaseLive() { giveBack(); }
    WorkingDatabaseLive(const WorkingDatabaseLive &) = delete;
    WorkingDatabaseLive &operator=(const WorkingDatabaseLive &) = delete;

private:
    void giveBack() noexcept
    {
        if (!m_found.db)
            return;
        m_state.closeLiveDatabase();
        m_state.restoreLiveConnection(std::move(m_found));
    }

    PlanDocument &m_state;
    PlanDocument::LiveConnection m_found;
};

} // namespace

void RunDwltWindow(PlanDocument &state, const std::function<std::unique_ptr<QDialog>()> &makeWindow)
{
    const WorkingDatabaseLive live(state);
    // The views behind the window show what it changed once, with the calculation that ends it.
    const PlanDocument::ReportHold hold(state);
    const uint64_t marks = state.changes().markCount();
    if (const std::unique_ptr<QDialog> window = makeWindow())
        window->exec();
    // Every edit marks what it changed: a window only looked at leaves the times and the flag as they were.
    if (state.changes().markCount() == marks)
        return;
    state.Project->keyChange = true;
    state.CalcKeyPath(true);
}

} // namespace varo
