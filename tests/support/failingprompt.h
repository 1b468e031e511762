#pragma once

#include "base/prompt.h"

namespace varo {

/*!
 * The prompt under every test: any prompt fails the running test, naming its
 * text, and is cancelled. A test that expects one installs a ScriptedPrompt.
 */
class FailingPrompt : public Prompt
{
public:
    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;
};

} // namespace varo
