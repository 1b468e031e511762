#pragma once

#include "base/prompt.h"

#include <QList>
#include <mutex>

namespace varo {

/*!
 * The prompt in force until a host or the control installs one that shows
 * something: it keeps the latest prompts for whoever wants to read them and
 * answers with the default button, as a user pressing Enter would.
 * Controls on several threads may share it: its record is kept under a lock.
 */
class VARO_CORE_EXPORT SilentPrompt : public Prompt
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        Buttons buttons;
        QString title;
        DefaultButton defaultButton;
    };

    //! How many prompts are kept; older ones are dropped so a long session stays small.
    static constexpr qsizetype Kept = 64;

    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;

    //! The prompts kept, oldest first: a copy, as other threads may add to them.
    QList<Shown> shown() const;

private:
    mutable std::mutex m_lock;
    QList<Shown> m_shown;
};

} // namespace varo
