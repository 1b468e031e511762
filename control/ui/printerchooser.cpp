/*
 * Supplies the default chooser, which answers as a cancelled dialog.
 */
#include "ui/printerchooser.h"

namespace varo {

PrinterChooser::~PrinterChooser() = default;

std::optional<QString> PrinterChooser::choosePrinter(const QString &)
{
    return std::nullopt;
}

} // namespace varo
