#pragma once

#include "base/prompt.h"

/*!
 * The host's prompt where no one can answer a message box (--grab on a
 * machine without a screen): messages go to the error stream and questions
 * get their default button.
 */
class ConsolePrompt : public varo::Prompt
{
public:
    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;
};
