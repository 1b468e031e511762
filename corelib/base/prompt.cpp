#include "prompt.h"

#include "silentprompt.h"

namespace varo {

namespace {
Prompt *installed = nullptr;
}

Prompt::~Prompt() = default;

Prompt &Prompt::current()
{
    if (installed)
        return *installed;
    static SilentPrompt silent;
    return silent;
}

Prompt *Prompt::install(Prompt *prompt)
{
    Prompt *previous = installed;
    installed = prompt;
    return previous;
}

} // namespace varo
