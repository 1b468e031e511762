#pragma once

#include "base/fontchooser.h"
#include "varo_chart_export.h"

namespace varo {

/*!
 * The font dialog as a modal QFontDialog on the active window. Qt's dialog
 * offers no colour, so FontColor comes back as it was preset.
 */
class VARO_CHART_EXPORT FontDialogChooser : public FontChooser
{
protected:
    bool choose() override;
};

} // namespace varo
