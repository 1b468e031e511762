#pragma once

#include "varo_core_export.h"

#include <QSizeF>
#include <cstdint>

namespace varo {

/*!
 * The seam through which the page model asks about printers. The default
 * knows no printer; the control installs one backed by the platform's
 * printer list. Tests install their own.
 */
class VARO_CORE_EXPORT PrinterInfo
{
public:
    //! The paper the page model falls back to, printer or not: A4 (code 9).
    struct Paper
    {
        int16_t code;
        float widthCm;
        float heightCm;
    };
    static constexpr Paper defaultPaper {9, 21.0f, 29.7f};

    virtual ~PrinterInfo();

    //! How many printers are installed.
    virtual int printerCount() const = 0;
    //! Width and height of the default printer's paper as oriented, in
    //! twips. The paper, not its printable area: pages are laid out the same
    //! whether a printer is installed or not, and the unprintable margins
    //! are kept apart (PrintSet::PrintMarginX, PrintMarginY).
    virtual QSizeF paperTwips() const = 0;

    //! The printer information in use: the one installed last, else "no printer".
    static const PrinterInfo &current();
    //! Makes \a info current (not owned; nullptr goes back to "no printer"). Returns the previous one.
    static const PrinterInfo *install(const PrinterInfo *info);
};

} // namespace varo
