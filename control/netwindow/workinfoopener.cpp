#include "netwindow/workinfoopener.h"

#include "dialogs/frmworkinfo.h"
#include "document/controlstate.h"

namespace varo {

void WorkInfoOpener::Show(const CTaskPtr &work)
{
    if (!work || work->readOnly || globals.WorkInfoOpen)
        return;
    m_state.CurrentTask = work;
    frmWorkInfo dialog(m_state, globals, m_owner);
    dialog.BlnFrist = true;
    dialog.exec();
}

} // namespace varo
