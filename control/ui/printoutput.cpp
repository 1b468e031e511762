#include "ui/printoutput.h"

#include "base/filereplacement.h"
#include "device/printerinfo.h"
#include "ui/currentprinter.h"
#include "ui/papernumbers.h"
#include "ui/printjobstatus.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>

namespace varo {

namespace {

constexpr double twipsPerPoint = 20;

QString badPaper()
{
    return u"纸张设置有误。"_qs;
}

QString cannotOpen(const QString &where)
{
    return u"不能打印!\r无法打开 "_qs + where;
}

QPageSize paperOf(const PrinterSetting &setting, const QList<QPageSize> &printerSizes)
{
    if (setting.paperCode != PrinterInfo::USER)
        return papernumbers::pageSizeOf(setting.paperCode, printerSizes);
    if (setting.customTwips.isEmpty())
        return QPageSize();
    return QPageSize(setting.customTwips / twipsPerPoint, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// Lays \a printer out for the setting's paper with the printer's unprintable
// edges as margins; false when that leaves no whole pixel to print on.
bool layOut(QPrinter &printer, const PrinterSetting &setting, const QList<QPageSize> &printerSizes)
{
    const QPageSize paper = paperOf(setting, printerSizes);
    if (!paper.isValid() || !printer.setPageSize(paper))
        return false;
    printer.setPageOrientation(setting.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    return !printer.pageLayout().paintRectPixels(printer.resolution()).isEmpty();
}

//! The printer took what was sent to it: neither its job nor its file failed or was aborted.
bool written(const QPrinter &printer)
{
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

/*!
 * The PDF file \a path is on the disk whole: a file of its own that ends
 * with the trailer's end mark. The PDF writer reports no failed write (a
 * full disk, a device that takes nothing), so the file itself is asked.
 */
bool completeFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 tail = 64;
    file.seek(std::max<qint64>(0, file.size() - tail));
    return file.read(tail).contains("%%EOF");
}

} // namespace

PrintOutput::PrintOutput() = default;

PrintOutput::PrintOutput(const QString &pdfPath, int dpi)
    : m_pdfPath(pdfPath), m_dpi(dpi)
{
}

PrintOutput::~PrintOutput()
{
    endPage();
    close();
}

bool PrintOutput::lacksPrinter() const
{
    return m_pdfPath.isEmpty() && PrinterInfo::current().printerCount() <= 0;
}

QString PrintOutput::noPrinterMessage()
{
    return u"不能打印!\r您还没有安装打印机.\r请安装打印机"_qs;
}

namespace {
PrintOutput *installedOutput = nullptr;
} // namespace

PrintOutput *PrintOutput::install(PrintOutput *output)
{
    return std::exchange(installedOutput, output);
}

PrintOutput *PrintOutput::installed()
{
    return installedOutput;
}

bool PrintOutput::close()
{
    const bool open = !m_closed && !m_pdfPath.isEmpty() && m_painter && m_painter->isActive();
    m_closed = !m_pdfPath.isEmpty();
    const bool replaced =
        !open || (m_painter->end() && written(*m_printer) && completeFile(m_file->newFileName()) && m_file->commit());
    // A file not put in place goes at once.
    m_file.reset();
    return replaced;
}

std::optional<PrintOutput::Page> PrintOutput::beginPage(const PrinterSetting &setting, QString &error)
{
    return m_pdfPath.isEmpty() ? beginPrinterJob(setting, error) : beginPdfPage(setting, error);
}

std::optional<PrintOutput::Page> PrintOutput::beginPrinterJob(const PrinterSetting &setting, QString &error)
{
    endPage();
    // The seam is asked first, so that nothing reaches a real printer
    // where the process was told there is none.
    const QPrinterInfo info = PrinterInfo::current().printerCount() <= 0 ? QPrinterInfo()
                              : setting.name.isEmpty()                   ? QPrinterInfo::defaultPrinter()
                                                                         : QPrinterInfo::printerInfo(setting.name);
    if (info.isNull()) {
        error = noPrinterMessage();
        return std::nullopt;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!layOut(*printer, setting, info.supportedPageSizes())) {
        error = badPaper();
        return std::nullopt;
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        error = cannotOpen(info.printerName());
        return std::nullopt;
    }
    m_printer = std::move(printer);
    m_painter = std::move(painter);
    return Page{m_printer.get(), m_painter.get()};
}

std::optional<PrintOutput::Page> PrintOutput::beginPdfPage(const PrinterSetting &setting, QString &error)
{
    // A closed file takes no more pages: a new one would write over it.
    if (m_closed) {
        error = cannotOpen(m_pdfPath);
        return std::nullopt;
    }
    if (!m_printer) {
        // What is no regular file (a device, a FIFO that would hold the writer for ever) is refused
        // before anything opens it.
        auto file = std::make_unique<FileReplacement>(m_pdfPath);
        if (!file->open()) {
            error = file->failure();
            return std::nullopt;
        }
        m_file = std::move(file);
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_file->newFileName());
        m_printer->setResolution(m_dpi);
    }
    if (!layOut(*m_printer, setting, {})) {
        error = badPaper();
        return std::nullopt;
    }
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    // The file opens with its first page; every later page is a new page of it.
    const bool opened = m_painter->isActive() ? m_printer->newPage() : m_painter->begin(m_printer.get());
    if (!opened) {
        error = cannotOpen(m_pdfPath);
        return std::nullopt;
    }
    return Page{m_printer.get(), m_painter.get()};
}

bool PrintOutput::endPage(QString *cause)
{
    if (!m_pdfPath.isEmpty())
        return !m_printer || written(*m_printer);
    if (!m_painter || !m_painter->isActive())
        return true;
    if (!m_painter->end() || !written(*m_printer))
        return false;
    // The printer reports a job the print system refused as sent.
    const QString refusal = LastPrintJobRefusal();
    if (cause)
        *cause = refusal;
    return refusal.isEmpty();
}

} // namespace varo
