#pragma once

#include "device/printerinfo.h"
#include "varo_chart_export.h"

namespace varo {

/*!
 * The printers the platform's print system lists; the default one answers
 * for paper and page metrics. With none installed it answers as no printer.
 */
class VARO_CHART_EXPORT SystemPrinterInfo : public PrinterInfo
{
public:
    int printerCount() const override;
    QSizeF paperTwips() const override;
    int16_t paperCode() const override;
    std::optional<PageMetrics> pageMetrics(int16_t paperCode, int16_t orientation) const override;
};

} // namespace varo
