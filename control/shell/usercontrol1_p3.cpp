// The control's member that appends a P3 project to the plan.
#include "shell/usercontrol1.h"

#include "dialogs/dialogopeners.h"
#include "state/controlstate.h"
#include "ui/eventguard.h"

#include <QDir>

namespace varo {

void UserControl1::readP3()
{
    member([this] {
        if (ShowOpenP3Dialog(*m_state, *m_state, m_state->fileChooser(), m_showXH, QDir::homePath(), this))
            RunOutsideGuards([this] { Q_EMIT PlanImported(); });
    });
}

} // namespace varo
