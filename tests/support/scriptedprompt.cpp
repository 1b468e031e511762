#include "scriptedprompt.h"

namespace varo {

ScriptedPrompt::ScriptedPrompt()
    : m_previous(Prompt::install(this))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    Prompt::install(m_previous);
}

Prompt::Answer ScriptedPrompt::ask(const QString &text, Icon icon, Buttons buttons, const QString &title)
{
    m_shown.append({text, icon, buttons, title});
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    return (buttons == YesNo || buttons == YesNoCancel) ? AnswerYes : AnswerOk;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Shown &s : m_shown)
        result.append(s.text);
    return result;
}

} // namespace varo
