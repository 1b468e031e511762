#pragma once

#include "device/printerinfo.h"

#include <QList>
#include <algorithm>

namespace varo {

/*!
 * Printers for tests, installed for the object's lifetime: each with its
 * papers, or unreadable; the printable area leaves \a edgeTwips on every
 * side of the paper. The default printer is the first. A printer's own
 * paper is the one named, else the first it offers.
 */
class FakePrinters : public PrinterInfo
{
public:
    struct Printer
    {
        QString name;
        QList<PaperEntry> papers;
        bool readable = true;
        //! The paper number it takes when made current; 0 for its first paper.
        int16_t own = 0;
    };

    explicit FakePrinters(QList<Printer> printers, double edgeTwips = 283.5)
        : printers(std::move(printers)), edgeTwips(edgeTwips), m_previous(PrinterInfo::install(this))
    {
    }
    ~FakePrinters() override { PrinterInfo::install(m_previous); }
    FakePrinters(const FakePrinters &) = delete;
    FakePrinters &operator=(const FakePrinters &) = delete;

    int printerCount() const override { return int(printers.size()); }
    QSizeF paperTwips() const override
    {
        return printers.isEmpty() || printers[0].papers.isEmpty() ? QSizeF() : printers[0].papers[0].twips;
    }
    int16_t paperCode() const override
    {
        return printers.isEmpty() ? defaultPaper.code : ownPaper(printers[0].name).value_or(defaultPaper.code);
    }
    QStringList printerNames() const override
    {
        QStringList names;
        for (const Printer &printer : printers)
            names.append(printer.name);
        return names;
    }
    QString defaultPrinterName() const override { return printers.isEmpty() ? QString() : printers[0].name; }
    std::optional<QList<PaperEntry>> papers(const QString &name) const override
    {
        const auto found = std::find_if(printers.begin(), printers.end(),
                                        [&](const Printer &printer) { return printer.name == name; });
        if (found == printers.end() || !found->readable)
            return std::nullopt;
        return found->papers;
    }
    std::optional<int16_t> ownPaper(const QString &name) const override
    {
        const auto found = std::find_if(printers.begin(), printers.end(),
                                        [&](const Printer &printer) { return printer.name == name; });
        if (found == printers.end() || !found->readable || found->papers.isEmpty())
            return std::nullopt;
        return found->own != 0 ? found->own : found->papers[0].code;
    }
    std::optional<QSizeF> printableTwips(const QString &name, const QSizeF &paper, int16_t orientation) const override
    {
        if (!papers(name) || paper.isEmpty())
            return std::nullopt;
        const QSizeF printable = paper - QSizeF(2 * edgeTwips, 2 * edgeTwips);
        return orientation == 2 ? printable.transposed() : printable;
    }

    QList<Printer> printers;
    double edgeTwips;

private:
    const PrinterInfo *m_previous;
};

} // namespace varo
