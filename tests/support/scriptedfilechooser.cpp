/*
 * Records what the dialog was set up with before handing out the next scripted name.
 */
#include "scriptedfilechooser.h"

namespace varo {

QString ScriptedFileChooser::choose(Mode mode)
{
    m_shown.append({mode, DialogTitle, Filter, FileName, CancelError});
    return m_script.isEmpty() ? QString() : m_script.takeFirst();
}

} // namespace varo
