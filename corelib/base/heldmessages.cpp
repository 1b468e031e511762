#include "heldmessages.h"

namespace varo {

HeldMessages::HeldMessages() : m_outer(Prompt::holdOnThisThread(this)) {}

// The messages are shown once the routine let go of the plan; a prompt that
// raises cannot be told from here, so the rest are dropped with it.
HeldMessages::~HeldMessages()
{
    Prompt::holdOnThisThread(m_outer);
    try {
        showHeld();
    } catch (...) {
    }
}

Prompt::Answer HeldMessages::ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
                                 DefaultButton defaultButton)
{
    if (buttons == Ok) {
        m_held.append({text, icon, title});
        return AnswerOk;
    }
    showHeld();
    return (m_outer ? *m_outer : Prompt::installedOrSilent()).ask(text, icon, buttons, title, defaultButton);
}

void HeldMessages::showHeld()
{
    Prompt &beneath = m_outer ? *m_outer : Prompt::installedOrSilent();
    while (!m_held.isEmpty()) {
        const Held held = m_held.takeFirst();
        beneath.message(held.text, held.icon, held.title);
    }
}

} // namespace varo
