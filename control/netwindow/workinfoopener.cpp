/*
 * Runs the work dialog modally, unless there is no work or WorkInfoOpen is set.
 */
#include "netwindow/workinfoopener.h"

#include "dialogs/controlglobals.h"
#include "dialogs/frmworkinfo.h"
#include "document/interactionstate.h"

namespace varo {

void WorkInfoOpener::Show(const CTaskPtr &work)
{
    if (!work || m_globals.WorkInfoOpen)
        return;
    // Set first, because the dialog receives m_interaction, not the work.
    m_interaction.CurrentTask = work;
    frmWorkInfo dialog(m_state, m_interaction, m_globals, m_owner);
    dialog.BlnFrist = true;
    dialog.exec();
}

} // namespace varo
