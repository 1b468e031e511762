#pragma once

#include "varo_core_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * The seam of the control's font dialog. Like the common dialog it stands
 * for, the caller presets the font, shows the dialog and reads the font
 * back; a cancelled dialog leaves the preset as it was. This base class
 * shows nothing and cancels every dialog; the control installs the
 * platform dialog, tests a scripted one.
 */
class VARO_CORE_EXPORT FontChooser
{
public:
    //! List the screen fonts.
    static constexpr int32_t ScreenFonts = 0x1;
    //! List the printer fonts too.
    static constexpr int32_t PrinterFonts = 0x2;
    //! Offer the effects: underline, strikeout and colour.
    static constexpr int32_t Effects = 0x100;

    virtual ~FontChooser();

    QString FontName;
    //! Points.
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    //! Read with Effects: underline and 0x00BBGGRR colour.
    bool FontUnderline = false;
    int32_t FontColor = 0;
    int32_t Flags = 0;

    //! True when the user chose a font, which the fields then hold.
    bool ShowFont();

protected:
    //! Lets the user choose starting from the fields and writes the choice into them; false when cancelled.
    virtual bool choose();
};

} // namespace varo
