#include "showdwlt.h"

#include "db/database.h"
#include "db/tablecursor.h"
#include "netwindow/frmdwlt.h"
#include "schedule/schedulecalc.h"
#include "document/controlstate.h"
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
    explicit WorkingDatabaseLive(ControlState &state) : m_state(state), m_found(state.takeLiveConnection())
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

    ControlState &m_state;
    ControlState::LiveConnection m_found;
};

//! The network view starts at the plan's start, less the margin, on the plan's works, nodes and dummy works.
void resetViewOrigin(ControlState &state)
{
    CDWLT &view = *state.printSet->mDWLT;
    view.setStartDate(state.Project->StartDate);
    view.SetLeftDay(state.Project->StartDate - state.DaysBeforeStart);
    view.OffsetY = 0;
    view.mTasks = state.Tasks;
    view.dNodes = state.dNodes;
    view.dFws = state.dFws;
}

} // namespace

void execDwltWindow(frmDWLT &window)
{
    window.exec();
}

void ShowDWLT(ControlState &state, const DwltNetworkOps &network, QWidget *owner,
              const std::function<void(frmDWLT &)> &show)
{
    const WorkingDatabaseLive live(state);
    resetViewOrigin(state);
    {
        frmDWLT window(state, network, owner);
        show(window);
    }
    ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
}

} // namespace varo
