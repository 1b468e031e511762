#pragma once

#include "base/prompt.h"

#include <QList>

namespace varo {

/*!
 * The prompt in force until a host or the control installs one that shows
 * something: it keeps the latest prompts for whoever wants to read them and
 * answers with the first button (OK or Yes), as a user pressing Enter would.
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
    };

    //! How many prompts are kept; older ones are dropped so a long session stays small.
    static constexpr qsizetype Kept = 64;

    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title) override;

    const QList<Shown> &shown() const { return m_shown; }

private:
    QList<Shown> m_shown;
};

} // namespace varo
