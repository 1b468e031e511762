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

Prompt::Answer Prompt::defaultAnswer(Buttons buttons, DefaultButton defaultButton)
{
    static constexpr Answer none = AnswerOk;
    static constexpr Answer rows[][3] = {
        {AnswerOk, none, none},                        // Ok
        {AnswerOk, AnswerCancel, none},                // OkCancel
        {AnswerAbort, AnswerRetry, AnswerIgnore},      // AbortRetryIgnore
        {AnswerYes, AnswerNo, AnswerCancel},           // YesNoCancel
        {AnswerYes, AnswerNo, none},                   // YesNo
        {AnswerRetry, AnswerCancel, none},             // RetryCancel
    };
    static constexpr int counts[] = {1, 2, 3, 3, 2, 2};
    if (buttons < Ok || buttons > RetryCancel)
        return AnswerOk;
    const int index = defaultButton < counts[buttons] ? defaultButton : 0;
    return rows[buttons][index];
}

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
