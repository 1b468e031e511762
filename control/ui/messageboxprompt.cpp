/*
 * Translates a prompt into a QMessageBox and the button pressed back into an answer. On the way
 * in, ask() settles the icon and title first, then maps icon, button set and default answer to
 * Qt's values; on the way out, answerOf() undoes the mapping of boxButton().
 */
#include "messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

namespace varo {

namespace {

// From ask() this never gets NoIcon, as iconOf() has replaced it by then.
QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Critical:
        return QMessageBox::Critical;
    case Prompt::Question:
        return QMessageBox::Question;
    case Prompt::Warning:
        return QMessageBox::Warning;
    case Prompt::Information:
        return QMessageBox::Information;
    case Prompt::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Must stay the inverse of answerOf(): an answer added here needs its case there too, or pressing
// its button reads as AnswerOk.
QMessageBox::StandardButton boxButton(Prompt::Answer answer)
{
    switch (answer) {
    case Prompt::AnswerCancel:
        return QMessageBox::Cancel;
    case Prompt::AnswerAbort:
        return QMessageBox::Abort;
    case Prompt::AnswerRetry:
        return QMessageBox::Retry;
    case Prompt::AnswerIgnore:
        return QMessageBox::Ignore;
    case Prompt::AnswerYes:
        return QMessageBox::Yes;
    case Prompt::AnswerNo:
        return QMessageBox::No;
    case Prompt::AnswerOk:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons boxButtons(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompt::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Prompt::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompt::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompt::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Prompt::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Takes an int because exec() returns one; Ok and any value without a case of its own come out as
// AnswerOk.
Prompt::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return Prompt::AnswerCancel;
    case QMessageBox::Abort:
        return Prompt::AnswerAbort;
    case QMessageBox::Retry:
        return Prompt::AnswerRetry;
    case QMessageBox::Ignore:
        return Prompt::AnswerIgnore;
    case QMessageBox::Yes:
        return Prompt::AnswerYes;
    case QMessageBox::No:
        return Prompt::AnswerNo;
    default:
        return Prompt::AnswerOk;
    }
}

//! A box without an icon of its own: a question asks, anything else informs.
Prompt::Icon iconOf(Prompt::Icon icon, Prompt::Buttons buttons)
{
    // An icon asked for always wins: Critical with YesNo stays Critical, while NoIcon with YesNo
    // becomes Question and NoIcon with Ok becomes Information.
    if (icon != Prompt::NoIcon)
        return icon;
    return buttons == Prompt::Ok ? Prompt::Information : Prompt::Question;
}

} // namespace

Prompt::Answer MessageBoxPrompt::ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
                                     DefaultButton defaultButton)
{
    QMessageBox box(boxIcon(iconOf(icon, buttons)), title.isEmpty() ? ControlTitle : title, text, boxButtons(buttons),
                    QApplication::activeWindow());
    // Qt ignores a default button the box does not hold, so the answer has to come from the same
    // button set the box was built with.
    box.setDefaultButton(boxButton(defaultAnswer(buttons, defaultButton)));
    return answerOf(box.exec());
}

} // namespace varo
