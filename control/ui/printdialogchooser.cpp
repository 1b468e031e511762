/*
 * Lets the user pick a printer in Qt's print dialog, which writes the choice into the local
 * QPrinter the name is then read from.
 */
#include "ui/printdialogchooser.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace varo {

std::optional<QString> PrintDialogChooser::choosePrinter(const QString &current)
{
    const QPrinterInfo info = current.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(current);
    QPrinter printer(info);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // An accepted dialog set to a file format counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || printer.outputFormat() != QPrinter::NativeFormat)
        return std::nullopt;
    return printer.printerName();
}

} // namespace varo
