#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;

namespace varo {

class FileReplacement;
struct PrinterSetting;

/*!
 * Where printed pages go. To the printers: every page is a print job of its
 * own, on the printer its setting names (the default printer when none).
 * To a PDF file: every page is appended to the one file, which is complete
 * once the output is closed, so printing all pages gives one file with as
 * many pages; it is written beside the target and takes its place only
 * then (FileReplacement), so a print that fails or is killed midway leaves
 * the old file. The output must outlive its pages (PrinterPage).
 */
class VARO_CHART_EXPORT PrintOutput
{
public:
    //! Pages go to the installed printers.
    PrintOutput();
    //! Pages go into the PDF file \a path, at \a dpi pixels per inch.
    explicit PrintOutput(const QString &pdfPath, int dpi = 600);
    ~PrintOutput();
    PrintOutput(const PrintOutput &) = delete;
    PrintOutput &operator=(const PrintOutput &) = delete;

    //! Pages go to the printers and none is installed: nothing can be printed.
    bool lacksPrinter() const;
    //! What the user is told when pages go to the printers and none is installed.
    static QString noPrinterMessage();
    /*!
     * The output the windows print on in place of the printers, installed
     * for the process (a PDF file, for instance); returns the one it
     * replaces. None installed means the printers.
     */
    static PrintOutput *install(PrintOutput *output);
    static PrintOutput *installed();

    //! Ends the PDF file, which then takes no more pages, and puts it in the
    //! target's place; false when it could not be written whole (the file on
    //! the disk is asked, as the PDF writer reports no failed write) or put
    //! there, the target then as it was. Nothing on printers.
    bool close();

    //! The page begun: its printer, laid out for it, and the painter drawing on it.
    struct Page
    {
        QPrinter *printer;
        QPainter *painter;
    };
    /*!
     * Begins a page of \a setting's paper (its number, or the user-defined
     * size in twips for 256) and orientation, at the printer's resolution,
     * its unprintable edges taken off. None, with the message to show in \a
     * error, when no printer is installed, the paper is no paper of the
     * printer or leaves no printable area, or the job or file cannot be opened.
     */
    std::optional<Page> beginPage(const PrinterSetting &setting, QString &error);
    /*!
     * Ends the page begun: a printer's job goes to the printer. False when
     * the job could not be ended, the printer or file reports a failure or
     * the print system refused the job, whose reason then goes to \a cause;
     * a PDF page is written whole only when the file is closed (close).
     */
    bool endPage(QString *cause = nullptr);

private:
    std::optional<Page> beginPrinterJob(const PrinterSetting &setting, QString &error);
    std::optional<Page> beginPdfPage(const PrinterSetting &setting, QString &error);

    QString m_pdfPath;
    int m_dpi = 0;
    bool m_closed = false;
    //! The PDF file being written, from its first page until it is closed.
    std::unique_ptr<FileReplacement> m_file;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace varo
