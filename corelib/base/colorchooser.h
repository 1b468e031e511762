#pragma once

#include "varo_core_export.h"

#include <cstdint>

namespace varo {

/*!
 * The seam of the control's colour dialog. The dialog starts from Color
 * and, when the user picks one, leaves the choice there; a cancelled
 * dialog leaves Color as it was. This base class shows nothing and cancels
 * every dialog; the control installs the platform dialog, tests a
 * scripted one.
 */
class VARO_CORE_EXPORT ColorChooser
{
public:
    virtual ~ColorChooser();

    //! 0x00BBGGRR.
    int32_t Color = 0;

    //! True when the user chose a colour, which Color then holds.
    bool ShowColor();

protected:
    //! Lets the user pick a colour starting from \a color and writes the pick into it; false when cancelled.
    virtual bool choose(int32_t &color);
};

} // namespace varo
