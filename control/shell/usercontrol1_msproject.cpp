// The control's members that read a Microsoft Project file in place of the plan.
#include "shell/usercontrol1.h"

#include "dialogs/frmproject.h"
#include "interchange/projectimport.h"
#include "state/controlstate.h"

namespace varo {

void UserControl1::readProject()
{
    armTimer1(1);
}

bool UserControl1::bnReadProject() const
{
    return ProjectFileImported();
}

void UserControl1::runProjectImport()
{
    frmProject dialog(*m_state, *m_state->services().fileChooser, m_showXH, this);
    dialog.exec();
    // The import calculated and saved the plan it read, as a plan file read does.
    if (dialog.qOK) {
        planReplaced();
        Q_EMIT PlanImported();
    }
}

} // namespace varo
