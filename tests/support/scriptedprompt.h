#pragma once

#include "base/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace varo {

/*!
 * A Prompt for tests: records every prompt shown and answers the questions
 * (prompts with buttons other than OK) from a script. It installs itself for
 * its lifetime and puts the previous prompt back afterwards.
 *
 * It fails the running test on a question without a scripted answer, and on
 * destruction when a scripted answer was never asked for or a message came
 * after the last call to shown() or texts(): reading what was shown is how
 * a test says it expected it.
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
        DefaultButton defaultButton;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    //! Answers the next question with the script's first answer; Cancel when none is left.
    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;

    void answerNext(Answer answer) { m_script.append(answer); }
    //! Runs \a act with the text of each prompt shown, before it is answered:
    //! a host reacting inside a message box, whose event loop runs meanwhile.
    void whenShown(std::function<void(const QString &)> act) { m_whenShown = std::move(act); }

    //! Everything shown so far, which counts as read.
    const QList<Shown> &shown() const;
    //! The texts of shown(), which count as read.
    QStringList texts() const;

private:
    QList<Answer> m_script;
    std::function<void(const QString &)> m_whenShown;
    QList<Shown> m_shown;
    mutable qsizetype m_read = 0;
    Prompt *m_previous;
};

} // namespace varo
