#pragma once

#include "base/colorchooser.h"
#include "varo_chart_export.h"

namespace varo {

/*! The colour dialog as a modal QColorDialog on the active window. */
class VARO_CHART_EXPORT ColorDialogChooser : public ColorChooser
{
protected:
    bool choose(int32_t &color) override;
};

} // namespace varo
