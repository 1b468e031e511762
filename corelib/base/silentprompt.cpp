#include "silentprompt.h"

namespace varo {

Prompt::Answer SilentPrompt::ask(const QString &text, Icon icon, Buttons buttons, const QString &title)
{
    if (m_shown.size() == Kept)
        m_shown.removeFirst();
    m_shown.append({text, icon, buttons, title});
    return (buttons == YesNo || buttons == YesNoCancel) ? AnswerYes : AnswerOk;
}

} // namespace varo
