#include "preview/currentprinter.h"

#include "device/printerinfo.h"

#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace varo {

namespace {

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

} // namespace varo
