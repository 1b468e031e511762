#pragma once

#include "base/prompt.h"
#include "varo_chart_export.h"

namespace varo {

/*! Shows prompts as modal message boxes on the active window. */
class VARO_CHART_EXPORT MessageBoxPrompt : public Prompt
{
public:
    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;
};

} // namespace varo
