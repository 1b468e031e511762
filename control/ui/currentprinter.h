#pragma once

#include "varo_chart_export.h"

#include <QSizeF>
#include <QString>
#include <cstdint>

namespace varo {

class PrintSet;

/*!
 * The printer the whole process prints on, as the page set-up last
 * confirmed it: the printer's name, its paper number, its orientation (1
 * portrait, 2 landscape) and the upright size of the user-defined paper
 * (paper number 256), in twips.
 */
struct PrinterSetting
{
    QString name;
    int16_t paperCode = 0;
    int16_t orientation = 1;
    QSizeF customTwips;

    friend bool operator==(const PrinterSetting &, const PrinterSetting &) = default;
};

/*!
 * The process's printer. Until one is set it is the default printer with
 * its own paper, upright, as a printer opens; its user-defined size is that
 * paper's.
 */
VARO_CHART_EXPORT PrinterSetting CurrentPrinter();
VARO_CHART_EXPORT void SetCurrentPrinter(const PrinterSetting &printer);

//! The upright paper of the page model \a print in twips: its printable size with the unprintable edges on both sides.
VARO_CHART_EXPORT QSizeF PageModelPaperTwips(const PrintSet &print);

/*!
 * The process's printer as it prints the pages of \a print: the page
 * model's paper number, turned as its paper (pWcm by pHcm) lies, which is
 * how its pages were laid out; a user-defined paper the process has not set
 * yet is the page model's.
 */
VARO_CHART_EXPORT PrinterSetting PrinterForPages(const PrintSet &print);

} // namespace varo
