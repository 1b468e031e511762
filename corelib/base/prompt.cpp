#include "prompt.h"

#include "platform/ui/messageboxprompt.h"

namespace {
Prompt *installed = nullptr;
}

Prompt::~Prompt() = default;

Prompt &Prompt::current()
{
    if (installed)
        return *installed;
    static MessageBoxPrompt messageBoxes;
    return messageBoxes;
}

Prompt *Prompt::install(Prompt *prompt)
{
    Prompt *previous = installed;
    installed = prompt;
    return previous;
}
