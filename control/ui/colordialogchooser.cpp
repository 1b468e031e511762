#include "colordialogchooser.h"

#include <QApplication>
#include <QColorDialog>

namespace varo {

bool ColorDialogChooser::choose(int32_t &color)
{
    const QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QColor picked = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!picked.isValid())
        return false;
    color = picked.red() | (picked.green() << 8) | (picked.blue() << 16);
    return true;
}

} // namespace varo
