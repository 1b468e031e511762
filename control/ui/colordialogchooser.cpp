/*
 * Asks for a colour in Qt's dialog, leaving the caller's value as it was on cancel.
 */
#include "colordialogchooser.h"

#include "device/qtmapping.h"

#include <QApplication>
#include <QColorDialog>

namespace varo {

bool ColorDialogChooser::choose(int32_t &color)
{
    const QColor picked = QColorDialog::getColor(gfx::qt::color(color), QApplication::activeWindow());
    if (!picked.isValid())
        return false;
    // Red takes the low byte: 1, 2, 3 gives 0x030201.
    color = picked.red() | (picked.green() << 8) | (picked.blue() << 16);
    return true;
}

} // namespace varo
