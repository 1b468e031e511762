#pragma once

#include "base/prompt.h"

/*! Shows prompts as modal message boxes on the active window. */
class VARO_CORE_EXPORT MessageBoxPrompt : public Prompt
{
public:
    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title) override;
};
