#include "device/printerpagemetrics.h"

#include "base/vbnumbers.h"
#include "device/printerinfo.h"
#include "device/printset.h"

namespace varo {

void ReadPrinterPageMetrics(PrintSet &printSet)
{
    const PrinterInfo &printer = PrinterInfo::current();
    if (printer.printerCount() <= 0)
        return;
    auto oneDecimal = [](double cm) { return float(vb::Round(cm * 10) / 10); };
    constexpr double cmPerInch = 2.54;
    constexpr double twipsPerCm = 567;
    constexpr int16_t upright = 1;
    constexpr int16_t landscape = 2;
    const int16_t paper = printer.paperCode();
    // The offsets as the printer stands before it is turned (upright, as a
    // printer opens), a little over the unprintable edge so nothing is drawn
    // right onto it.
    const auto edge = printer.pageMetrics(paper, upright);
    if (edge && edge->dpiX > 0 && edge->dpiY > 0) {
        printSet.PrintMarginX = oneDecimal(edge->offsetX / edge->dpiX * cmPerInch + 0.05);
        printSet.PrintMarginY = oneDecimal(edge->offsetY / edge->dpiY * cmPerInch + 0.05);
    }
    // Plans print across the page on the printer's own paper.
    printSet.setOrientation(landscape);
    printSet.PaperSize = paper;
    if (const auto turned = printer.pageMetrics(paper, landscape)) {
        printSet.pWcm = oneDecimal(turned->printableTwips.width() / twipsPerCm);
        printSet.pHcm = oneDecimal(turned->printableTwips.height() / twipsPerCm);
    }
}

} // namespace varo
