// The control's Microsoft Project members: writing the plan to a project file
// and reading one in its place, each dialog opened by the control's timer
// after the host's request has returned.
#include "shell/usercontrol1.h"

#include "dialogs/dialogopeners.h"
#include "dialogs/frmproject.h"
#include "interchange/projectimport.h"
#include "state/controlstate.h"
#include "ui/eventguard.h"

#include <QTimer>

namespace varo {

namespace {

// How long after a request its dialog opens.
constexpr int Timer1Interval = 100;

} // namespace

void UserControl1::SaveToProject()
{
    armTimer1(2);
}

void UserControl1::armTimer1(int32_t mode)
{
    intProjectMode = mode;
    if (!Timer1) {
        Timer1 = new QTimer(this);
        Timer1->setInterval(Timer1Interval);
        connect(Timer1, &QTimer::timeout, this, &UserControl1::Timer1_Timer);
    }
    Timer1->start();
}

void UserControl1::Timer1_Timer()
{
    // Stopped before the dialog runs its own event loop, so that one request opens one dialog.
    Timer1->stop();
    RunGuarded([this] {
        if (intProjectMode == 1)
            runProjectImport();
        else if (intProjectMode == 2)
            ShowSaveToProjectFile(*m_state, m_state->fileChooser(), this);
    });
}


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
        RunOutsideGuards([this] { Q_EMIT PlanImported(); });
    }
}

} // namespace varo
