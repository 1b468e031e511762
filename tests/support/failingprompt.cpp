/*
 * Records a nonfatal test failure carrying the prompt's text, then answers as if cancelled.
 */
#include "failingprompt.h"

#include <gtest/gtest.h>

namespace varo {

Prompt::Answer FailingPrompt::ask(const QString &text, Icon, Buttons, const QString &, DefaultButton)
{
    ADD_FAILURE() << "prompt the test did not script: " << text.toStdString();
    return AnswerCancel;
}

} // namespace varo
