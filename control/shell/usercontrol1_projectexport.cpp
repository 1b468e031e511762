// The Microsoft Project dialogs, opened by the control's timer after the host's request has returned.
#include "shell/usercontrol1.h"

#include "dialogs/dialogopeners.h"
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

} // namespace varo
