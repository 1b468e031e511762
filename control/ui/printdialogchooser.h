#pragma once

#include "ui/printerchooser.h"
#include "varo_chart_export.h"

namespace varo {

/*!
 * The printer dialog as Qt's modal print dialog on the active window. It
 * offers the installed printers only: a file is no printer the process
 * could print its later pages on.
 */
class VARO_CHART_EXPORT PrintDialogChooser : public PrinterChooser
{
public:
    std::optional<QString> choosePrinter(const QString &current) override;
};

} // namespace varo
