#include "consoleprompt.h"

#include <cstdio>

varo::Prompt::Answer ConsolePrompt::ask(const QString &text, Icon, Buttons buttons, const QString &)
{
    std::fprintf(stderr, "varohost: %s\n", qPrintable(text));
    switch (buttons) {
    case YesNo:
    case YesNoCancel: return AnswerYes;
    case AbortRetryIgnore: return AnswerAbort;
    case RetryCancel: return AnswerRetry;
    default: return AnswerOk;
    }
}
