#pragma once

#include "varo_core_export.h"

#include <QString>

namespace varo {

/*!
 * The seam through which plan routines show messages and ask questions.
 * Until the control or a host installs the message-box prompt, prompts go
 * to a silent one; tests install a scripted double and read what was shown.
 * Values match the message-box constants the routines use.
 */
class VARO_CORE_EXPORT Prompt
{
public:
    enum Icon { NoIcon = 0, Critical = 16, Question = 32, Warning = 48, Information = 64 };
    enum Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7 };
    //! The button Enter presses, counted from the left; past the last button it is the first.
    enum DefaultButton { FirstButton = 0, SecondButton = 1, ThirdButton = 2 };

    virtual ~Prompt();

    /*!
     * Shows \a text and returns the button chosen. An empty \a title means
     * the application's own. Overriders take the default from here and
     * declare none of their own.
     */
    virtual Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
                       DefaultButton defaultButton = FirstButton) = 0;

    //! What the \a defaultButton of \a buttons answers: the answer of a prompt no one sees.
    static Answer defaultAnswer(Buttons buttons, DefaultButton defaultButton);

    //! A message with only an OK button.
    void message(const QString &text, Icon icon = NoIcon, const QString &title = QString())
    {
        ask(text, icon, Ok, title);
    }

    /*!
     * The prompt in use: a hold of messages made on this thread
     * (HeldMessages), else the one installed last, else the silent one.
     */
    static Prompt &current();
    /*!
     * Makes \a prompt current for every thread (not owned; nullptr goes back
     * to the silent one). Returns the previous one. Safe to call while
     * other threads show prompts; the caller keeps \a prompt alive for as
     * long as any of them may use it.
     */
    static Prompt *install(Prompt *prompt);

private:
    friend class HeldMessages;

    //! Makes \a hold the prompt of this thread; returns the one it replaces.
    static Prompt *holdOnThisThread(Prompt *hold);
    //! The installed prompt, or the silent one: current() without a hold.
    static Prompt &installedOrSilent();
};

} // namespace varo
