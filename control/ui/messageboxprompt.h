#pragma once

#include "base/prompt.h"
#include "varo_chart_export.h"

namespace varo {

/*!
 * Shows prompts as modal message boxes on the active window. A box without
 * a title of its own carries the control's; one without an icon the
 * question icon when it asks, else the information icon.
 */
class VARO_CHART_EXPORT MessageBoxPrompt : public Prompt
{
public:
    //! The title of the control's message boxes.
    static inline const QString ControlTitle = QStringLiteral("提示");

    Answer ask(const QString &text, Icon icon, Buttons buttons, const QString &title,
               DefaultButton defaultButton) override;
};

} // namespace varo
