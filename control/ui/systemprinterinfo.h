#pragma once

#include "device/printerinfo.h"
#include "varo_chart_export.h"

namespace varo {

/*!
 * The printers the platform's print system lists; the default one answers
 * for paper and page metrics. With none installed it answers as no printer.
 *
 * Papers carry their Windows paper numbers. A size Windows has no number
 * for gets one of our own: 1000 plus Qt's id of the size when Qt knows it,
 * else 2000 plus its position in the printer's list. A printer that takes
 * sizes typed in offers the user-defined paper (256) last.
 */
class VARO_CHART_EXPORT SystemPrinterInfo : public PrinterInfo
{
public:
    int printerCount() const override;
    QSizeF paperTwips() const override;
    int16_t paperCode() const override;
    std::optional<PageMetrics> pageMetrics(int16_t paperCode, int16_t orientation) const override;
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    std::optional<QList<PaperEntry>> papers(const QString &printer) const override;
    std::optional<int16_t> ownPaper(const QString &printer) const override;
    std::optional<QSizeF> printableTwips(const QString &printer, const QSizeF &paperTwips,
                                         int16_t orientation) const override;
};

} // namespace varo
