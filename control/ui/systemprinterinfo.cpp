/*
 * Answers paper and page questions by asking Qt's printer list afresh on each call, so no state is
 * kept between calls. Sizes come from Qt in points and leave in twips, 20 to the point. Methods
 * without a printer name speak for the default printer; those given a name look that printer up
 * and return nothing when it is not found. Where a printable area is needed, a temporary QPrinter
 * gets its paper and orientation first and its margins last, and the resulting layout is read.
 */
#include "systemprinterinfo.h"

#include "ui/papernumbers.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace varo {

namespace {

constexpr double twipsPerPoint = 20;

QPageLayout::Orientation layoutOrientation(int16_t orientation)
{
    // Any value other than 2, 0 included, counts as portrait.
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

//! The printer's unprintable edges as its margins, as a printed page is laid out (PrintOutput), not Qt's default margins.
void takeMinimumMargins(QPrinter &printer)
{
    // Call this after paper and orientation are set, since the minimum margins read here belong to
    // the layout as it then stands.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace

int SystemPrinterInfo::printerCount() const
{
    return int(QPrinterInfo::availablePrinterNames().size());
}

QSizeF SystemPrinterInfo::paperTwips() const
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Without a printer the fallback paper's centimetres are turned into twips at 567 each, so a
    // width of 21 cm gives 11,907.
    if (printer.isNull())
        return {defaultPaper.widthCm * 567.0, defaultPaper.heightCm * 567.0};
    return printer.defaultPageSize().size(QPageSize::Point) * twipsPerPoint;
}

int16_t SystemPrinterInfo::paperCode() const
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // No printer gives code 0 and so takes the same fallback.
    const int code = printer.isNull() ? 0 : printer.defaultPageSize().windowsId();
    // A paper Windows has no code for counts as the fallback paper.
    return code > 0 && code <= INT16_MAX ? int16_t(code) : defaultPaper.code;
}

std::optional<PrinterInfo::PageMetrics> SystemPrinterInfo::pageMetrics(int16_t paperCode, int16_t orientation) const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A number Qt knows no size for makes an invalid QPageSize, so the user-defined paper (256)
    // and numbers from 1000 up get no metrics.
    const QPageSize paper(QPageSize::id(int(paperCode)));
    if (info.isNull() || !paper.isValid() || !info.supportedPageSizes().contains(paper))
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.setPageSize(paper) || !printer.setPageOrientation(layoutOrientation(orientation)))
        return std::nullopt;
    takeMinimumMargins(printer);
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    PageMetrics metrics;
    metrics.dpiX = dpi;
    metrics.dpiY = dpi;
    // The printable corner measured from the paper's corner: an unprintable edge of a quarter inch
    // at 600 dpi gives 150 pixels.
    metrics.offsetX = paint.left() - full.left();
    metrics.offsetY = paint.top() - full.top();
    metrics.printableTwips = layout.paintRect(QPageLayout::Point).size() * twipsPerPoint;
    return metrics;
}

QStringList SystemPrinterInfo::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterInfo::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<QList<PrinterInfo::PaperEntry>> SystemPrinterInfo::papers(const QString &printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return std::nullopt;
    QList<PaperEntry> entries;
    const QList<QPageSize> sizes = info.supportedPageSizes();
    // The index is passed along because a size without any other number is numbered by its place
    // in this list.
    for (qsizetype i = 0; i < sizes.size(); ++i)
        entries.append({sizes[i].name(), papernumbers::numberOf(sizes[i], i), sizes[i].size(QPageSize::Point) * twipsPerPoint});
    // The user-defined entry has an empty size, as it stands for no fixed dimensions.
    if (info.supportsCustomPageSizes())
        entries.append({u"自定义"_qs, USER, {}});
    return entries;
}

std::optional<int16_t> SystemPrinterInfo::ownPaper(const QString &printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return std::nullopt;
    const QPageSize own = info.defaultPageSize();
    // Looked up in the same list papers() walks, so that the number returned is the one its entry
    // carries.
    const qsizetype position = info.supportedPageSizes().indexOf(own);
    // A default paper outside that list has no position to number it by, so the base class answers
    // instead.
    if (!own.isValid() || position < 0)
        return PrinterInfo::ownPaper(printer);
    return papernumbers::numberOf(own, position);
}

std::optional<QSizeF> SystemPrinterInfo::printableTwips(const QString &printer, const QSizeF &paperTwips,
                                                        int16_t orientation) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull() || paperTwips.isEmpty())
        return std::nullopt;
    QPrinter device(info, QPrinter::HighResolution);
    // Qt's default matching takes a size very close to a standard paper as that paper.
    if (!device.setPageSize(QPageSize(paperTwips / twipsPerPoint, QPageSize::Point)) ||
        !device.setPageOrientation(layoutOrientation(orientation)))
        return std::nullopt;
    takeMinimumMargins(device);
    return device.pageLayout().paintRect(QPageLayout::Point).size() * twipsPerPoint;
}

} // namespace varo
