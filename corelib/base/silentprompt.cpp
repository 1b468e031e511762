/*
 * Appends each prompt to a capped list and answers at once; asking and reading take turns on one
 * lock.
 */
#include "silentprompt.h"

namespace varo {

Prompt::Answer SilentPrompt::ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
                                 DefaultButton defaultButton)
{
    const std::lock_guard hold(m_lock);
    // The 65th prompt pushes out the first.
    if (m_shown.size() == Kept)
        m_shown.removeFirst();
    m_shown.append({text, icon, buttons, title, defaultButton});
    return defaultAnswer(buttons, defaultButton);
}

QList<SilentPrompt::Shown> SilentPrompt::shown() const
{
    const std::lock_guard hold(m_lock);
    return m_shown;
}

} // namespace varo
