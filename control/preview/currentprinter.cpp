/*
 * Keeps one printer choice for the whole process behind a mutex, and combines it with a page
 * model's paper and orientation. Until a choice is stored, reading it yields PrinterInfo's default
 * printer.
 */
#include "preview/currentprinter.h"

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

// The paper is the page plus its margin on both sides: 19 cm with margins of 1 cm gives 21 * 567 =
// 11907 twips.
QSizeF PageModelPaperTwips(const PrintSet &print)
{
    const QSizeF oriented(print.pWcm + 2 * print.PrintMarginX, print.pHcm + 2 * print.PrintMarginY);
    return (print.Orientation() == Landscape ? oriented.transposed() : oriented) * twipsPerCm;
}

PrinterSetting PrinterForPages(const PrintSet &print)
{
    PrinterSetting printer = CurrentPrinter();
    // This test needs the printer's own paper code, so it must run before the code is overwritten
    // below.
    if (printer.paperCode != PrinterInfo::USER && print.PaperSize == PrinterInfo::USER)
        printer.customTwips = PageModelPaperTwips(print);
    printer.paperCode = print.PaperSize;
    printer.orientation = print.Orientation();
    return printer;
}

} // namespace varo
