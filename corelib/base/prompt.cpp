#include "prompt.h"

#include "silentprompt.h"

#include <atomic>
#include <utility>

namespace varo {

namespace {
// Two controls may run on two threads: the installed prompt is read and
// replaced atomically, and a hold belongs to the thread that made it.
std::atomic<Prompt *> installed = nullptr;
thread_local Prompt *heldOnThread = nullptr;
} // namespace

Prompt::~Prompt() = default;

Prompt &Prompt::current()
{
    if (heldOnThread)
        return *heldOnThread;
    return installedOrSilent();
}

Prompt *Prompt::install(Prompt *prompt)
{
    return installed.exchange(prompt);
}

Prompt *Prompt::holdOnThisThread(Prompt *hold)
{
    return std::exchange(heldOnThread, hold);
}

Prompt &Prompt::installedOrSilent()
{
    if (Prompt *prompt = installed.load())
        return *prompt;
    static SilentPrompt silent;
    return silent;
}

} // namespace varo
