/*
 * Stands in for the installed prompt and turns unexpected or unread prompts into test failures.
 * ask() records each prompt, reading moves a mark to the end of that record, and the destructor
 * checks what lies beyond the mark.
 */
#include "scriptedprompt.h"

#include <gtest/gtest.h>

namespace varo {

ScriptedPrompt::ScriptedPrompt()
    : m_previous(Prompt::install(this))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    Prompt::install(m_previous);
    // Only messages fail here; a question is accounted for by its scripted answer.
    for (const Shown &s : m_shown.sliced(m_read)) {
        if (s.buttons == Ok)
            ADD_FAILURE() << "message never read: " << s.text.toStdString();
    }
    if (!m_script.isEmpty())
        ADD_FAILURE() << m_script.size() << " scripted answer(s) never asked for";
}

Prompt::Answer ScriptedPrompt::ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
                                   DefaultButton defaultButton)
{
    m_shown.append({text, icon, buttons, title, defaultButton});
    // Called after recording, so the callback already finds this prompt in shown().
    if (m_whenShown)
        m_whenShown(text);
    if (buttons == Ok)
        return AnswerOk;
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "question without a scripted answer: " << text.toStdString();
        return AnswerCancel;
    }
    return m_script.takeFirst();
}

const QList<ScriptedPrompt::Shown> &ScriptedPrompt::shown() const
{
    m_read = m_shown.size();
    return m_shown;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Shown &s : shown())
        result.append(s.text);
    return result;
}

} // namespace varo
