#pragma once

#include "base/prompt.h"

#include <QList>
#include <QString>

namespace varo {

/*!
 * A Prompt for tests: records every prompt shown and answers from a script.
 * With the script empty it answers OK or Yes, the first button. Installs
 * itself for its lifetime and puts the previous prompt back afterwards.
 */
class ScriptedPrompt : public Prompt
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        Buttons buttons;
        QString title;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title) override;

    void answerNext(Answer answer) { m_script.append(answer); }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void reset() { m_shown.clear(); m_script.clear(); }

private:
    QList<Answer> m_script;
    QList<Shown> m_shown;
    Prompt *m_previous;
};

} // namespace varo
