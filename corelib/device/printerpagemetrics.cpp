#include "device/printerpagemetrics.h"

#include "base/vbnumbers.h"
#include "device/printerinfo.h"
#include "device/printset.h"

#include <QPageSize>

namespace varo {

namespace {

constexpr double cmPerInch = 2.54;
constexpr double twipsPerCm = 567;
constexpr int16_t Landscape = 2;

float oneDecimal(double cm)
{
    return float(vb::Round(cm * 10) / 10);
}

//! The paper of Windows paper number \a code upright, in centimetres; none for a number no paper has.
std::optional<QSizeF> uprightPaperCm(int16_t code)
{
    const QPageSize paper(QPageSize::id(int(code)));
    if (!paper.isValid())
        return std::nullopt;
    return paper.size(QPageSize::Millimeter) / 10;
}

//! Takes the printer's printable area and its unprintable left and top edge of the page as it is turned.
void takePrintableArea(PrintSet &printSet, const PrinterInfo::PageMetrics &metrics)
{
    // A little over the unprintable edge, so nothing is drawn right onto it.
    printSet.PrintMarginX = oneDecimal(metrics.offsetX / metrics.dpiX * cmPerInch + 0.05);
    printSet.PrintMarginY = oneDecimal(metrics.offsetY / metrics.dpiY * cmPerInch + 0.05);
    printSet.pWcm = oneDecimal(metrics.printableTwips.width() / twipsPerCm);
    printSet.pHcm = oneDecimal(metrics.printableTwips.height() / twipsPerCm);
}

} // namespace

void ReadPrinterPageMetrics(PrintSet &printSet)
{
    // A size the user typed is the page set-up's own.
    if (printSet.PaperSize == PrinterInfo::USER)
        return;
    const int16_t orientation = printSet.Orientation() == 1 ? int16_t(1) : Landscape;
    printSet.setOrientation(orientation);
    const PrinterInfo &printer = PrinterInfo::current();
    const auto metrics =
        printer.printerCount() > 0 ? printer.pageMetrics(printSet.PaperSize, orientation) : std::nullopt;
    if (metrics && metrics->dpiX > 0 && metrics->dpiY > 0 && !metrics->printableTwips.isEmpty())
        return takePrintableArea(printSet, *metrics);
    // No printer with that paper: the whole sheet, turned as the set-up says.
    const QSizeF paper = uprightPaperCm(printSet.PaperSize)
                             .value_or(QSizeF(PrinterInfo::defaultPaper.widthCm, PrinterInfo::defaultPaper.heightCm));
    const QSizeF turned = orientation == Landscape ? paper.transposed() : paper;
    printSet.PrintMarginX = 0;
    printSet.PrintMarginY = 0;
    printSet.pWcm = oneDecimal(turned.width());
    printSet.pHcm = oneDecimal(turned.height());
}

} // namespace varo
