/*
 * Holds the pointer to the printer source in use and answers as if no printer existed until one is
 * installed. The base-class defaults offer little beyond the A4 code, so an implementation must
 * supply only printerCount and paperTwips and overrides what else it can answer.
 */
#include "printerinfo.h"

#include <atomic>

namespace varo {

namespace {

class NoPrinter final : public PrinterInfo
{
public:
    int printerCount() const override { return 0; }
    QSizeF paperTwips() const override
    {
        // At 567 twips per centimetre this is 11907 by about 16840 twips.
        return {defaultPaper.widthCm * 567.0, defaultPaper.heightCm * 567.0};
    }
};

// Read by controls on any thread while a host may install another.
std::atomic<const PrinterInfo *> installed = nullptr;

} // namespace

PrinterInfo::~PrinterInfo() = default;

int16_t PrinterInfo::paperCode() const
{
    return defaultPaper.code;
}

std::optional<PrinterInfo::PageMetrics> PrinterInfo::pageMetrics(int16_t, int16_t) const
{
    return std::nullopt;
}

QStringList PrinterInfo::printerNames() const
{
    return {};
}

QString PrinterInfo::defaultPrinterName() const
{
    return {};
}

std::optional<QList<PrinterInfo::PaperEntry>> PrinterInfo::papers(const QString &) const
{
    return std::nullopt;
}

std::optional<int16_t> PrinterInfo::ownPaper(const QString &printer) const
{
    if (printer == defaultPrinterName())
        return paperCode();
    const std::optional<QList<PaperEntry>> offered = papers(printer);
    if (!offered || offered->isEmpty())
        return std::nullopt;
    return offered->constFirst().code;
}

std::optional<QSizeF> PrinterInfo::printableTwips(const QString &, const QSizeF &, int16_t) const
{
    return std::nullopt;
}

const PrinterInfo &PrinterInfo::current()
{
    if (const PrinterInfo *chosen = installed.load())
        return *chosen;
    static const NoPrinter none;
    return none;
}

const PrinterInfo *PrinterInfo::install(const PrinterInfo *info)
{
    // A thread may still hold the replaced object from current(), so its owner must keep it alive
    // until such use has ended.
    return installed.exchange(info);
}

} // namespace varo
