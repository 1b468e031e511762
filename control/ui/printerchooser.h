#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <optional>

namespace varo {

/*!
 * The seam of the printer dialog: the user picks one of the installed
 * printers. This base class shows nothing and cancels every dialog; the
 * control gives its callers the platform dialog (PrintDialogChooser), tests
 * a scripted one.
 */
class VARO_CHART_EXPORT PrinterChooser
{
public:
    virtual ~PrinterChooser();

    //! The printer chosen, starting from \a current (empty: the default printer); none when cancelled.
    virtual std::optional<QString> choosePrinter(const QString &current);
};

} // namespace varo
