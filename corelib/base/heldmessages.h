#pragma once

#include "base/prompt.h"

#include <QList>

namespace varo {

/*!
 * Holds the messages shown on this thread while it lives and shows them, in
 * their order, when it ends. A routine that keeps references into the plan
 * (the calculation, an operation on the outline) declares one before taking
 * them: a message box runs an event loop in which the host may remove works,
 * so none may run until the routine is done with the plan. A hold made
 * inside another passes its messages on to the outer one.
 *
 * A question cannot wait for its answer: it shows the messages held so far,
 * then is asked at once. Routines therefore ask their questions before they
 * take references, or find their works again after the answer.
 */
class VARO_CORE_EXPORT HeldMessages : public Prompt
{
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;
    //! Forgets the messages held so far: those of work that failed and was taken back, of which only the failure is told.
    void drop() { m_held.clear(); }

private:
    struct Held
    {
        QString text;
        Icon icon;
        QString title;
    };

    void showHeld();

    Prompt *m_outer; // the hold this one is made in, if any
    QList<Held> m_held;
};

} // namespace varo
