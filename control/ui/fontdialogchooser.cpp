/*
 * Presets Qt's font dialog from the chooser's fields and writes the user's font back into them.
 */
#include "fontdialogchooser.h"

#include <QApplication>
#include <QFontDialog>

namespace varo {

bool FontDialogChooser::choose()
{
    QFont preset(FontName);
    // Qt takes only point sizes above zero; otherwise its default size stands.
    if (FontSize > 0)
        preset.setPointSizeF(FontSize);
    preset.setBold(FontBold);
    preset.setItalic(FontItalic);
    preset.setUnderline(FontUnderline);
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, preset, QApplication::activeWindow());
    // A cancelled dialog leaves the fields untouched.
    if (!chosen)
        return false;
    FontName = font.family();
    FontSize = float(font.pointSizeF());
    FontBold = font.bold();
    FontItalic = font.italic();
    FontUnderline = font.underline();
    return true;
}

} // namespace varo
