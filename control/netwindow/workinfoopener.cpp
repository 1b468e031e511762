#include "netwindow/workinfoopener.h"

#include "dialogs/controlglobals.h"
#include "dialogs/frmworkinfo.h"
#include "state/controlstate.h"

namespace varo {

void WorkInfoOpener::Show(const CTaskPtr &work)
{
    if (!work || m_globals.WorkInfoOpen)
        return;
    m_state.CurrentTask = work;
    frmWorkInfo dialog(m_state, m_globals, m_owner);
    dialog.BlnFrist = true;
    dialog.exec();
}

} // namespace varo
