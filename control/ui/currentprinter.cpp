#include "ui/currentprinter.h"

#include "device/printerinfo.h"
#include "device/printset.h"

#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace varo {

namespace {

constexpr double twipsPerCm = 567;
constexpr int16_t Landscape = 2;

QMutex guard;
std::optional<PrinterSetting> chosen;

PrinterSetting defaultPrinter()
{
    const PrinterInfo &printers = PrinterInfo::current();
    return {printers.defaultPrinterName(), printers.paperCode(), 1, printers.paperTwips()};
}

/*!
 * The orientation the page model's pages were laid out in: its paper as
 * oriented, wider or higher, and its orientation code only for a square one.
 * A plan read without a printer keeps its landscape code on the upright
 * default paper, and its pages are laid out upright.
 */
int16_t laidOutOrientation(const PrintSet &print)
{
    if (print.pWcm == print.pHcm)
        return print.Orientation();
    return print.pWcm > print.pHcm ? Landscape : 1;
}

} // namespace

PrinterSetting CurrentPrinter()
{
    const QMutexLocker lock(&guard);
    return chosen ? *chosen : defaultPrinter();
}

void SetCurrentPrinter(const PrinterSetting &printer)
{
    const QMutexLocker lock(&guard);
    chosen = printer;
}

QSizeF PageModelPaperTwips(const PrintSet &print)
{
    const QSizeF oriented(print.pWcm + 2 * print.PrintMarginX, print.pHcm + 2 * print.PrintMarginY);
    return (laidOutOrientation(print) == Landscape ? oriented.transposed() : oriented) * twipsPerCm;
}

PrinterSetting PrinterForPages(const PrintSet &print)
{
    PrinterSetting printer = CurrentPrinter();
    if (printer.paperCode != PrinterInfo::USER && print.PaperSize == PrinterInfo::USER)
        printer.customTwips = PageModelPaperTwips(print);
    printer.paperCode = print.PaperSize;
    printer.orientation = laidOutOrientation(print);
    return printer;
}

} // namespace varo
