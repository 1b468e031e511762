#pragma once

#include "varo_core_export.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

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
    //! The Windows paper code of the default printer's paper (9 A4).
    virtual int16_t paperCode() const;

    //! What the default printer reports for one paper in one orientation.
    struct PageMetrics
    {
        //! Resolution, pixels per inch.
        double dpiX = 0;
        double dpiY = 0;
        //! Offsets of the printable area from the paper's left and top edge, pixels.
        double offsetX = 0;
        double offsetY = 0;
        //! Printable width and height, twips.
        QSizeF printableTwips;
    };
    //! The default printer's metrics for the paper of Windows paper code
    //! \a paperCode (9 A4) in \a orientation (1 portrait, 2 landscape); none
    //! when no printer is installed or the printer has no such paper.
    virtual std::optional<PageMetrics> pageMetrics(int16_t paperCode, int16_t orientation) const;

    //! One paper a printer offers: its name as the printer gives it, its
    //! paper number (USER for a size the user types in) and its size upright
    //! in twips (empty for USER).
    struct PaperEntry
    {
        QString name;
        int16_t code = 0;
        QSizeF twips;
    };
    //! The paper number of a size the user types in.
    static constexpr int16_t USER = 256;

    //! The installed printers' names, in the print system's order.
    virtual QStringList printerNames() const;
    //! The default printer's name; empty when none is installed.
    virtual QString defaultPrinterName() const;
    //! The papers printer \a printer offers, in its own order; none when the
    //! printer cannot be asked.
    virtual std::optional<QList<PaperEntry>> papers(const QString &printer) const;
    //! The paper number printer \a printer takes when it is made the
    //! current printer: the default printer's paperCode(), another's first
    //! paper; none when the printer cannot be asked.
    virtual std::optional<int16_t> ownPaper(const QString &printer) const;
    //! The printable area of \a paperTwips (upright) on printer \a printer in
    //! \a orientation (1 portrait, 2 landscape), as oriented, in twips; none
    //! when the printer cannot be asked or takes no such paper.
    virtual std::optional<QSizeF> printableTwips(const QString &printer, const QSizeF &paperTwips,
                                                 int16_t orientation) const;

    //! The printer information in use: the one installed last, else "no printer".
    static const PrinterInfo &current();
    //! Makes \a info current (not owned; nullptr goes back to "no printer"). Returns the previous one.
    static const PrinterInfo *install(const PrinterInfo *info);
};

} // namespace varo
