/*
 * Writes only the message text to the error stream, without icon or title, and answers at once
 * without reading input.
 */
#include "consoleprompt.h"

#include <cstdio>

varo::Prompt::Answer ConsolePrompt::ask(const QString &text, Icon, Buttons buttons, const QString &,
                                        DefaultButton defaultButton)
{
    std::fprintf(stderr, "varohost: %s\n", qPrintable(text));
    return defaultAnswer(buttons, defaultButton);
}
