/*
 * Wraps one page of a PrintOutput: open() begins it, drawing goes through the output's painter,
 * and EndDoc() or else the destructor ends it.
 */
#include "ui/printerpage.h"

#include "ui/printoutput.h"

#include <QPrinter>

namespace varo {

namespace {

constexpr double twipsPerInch = 1440;

} // namespace

std::unique_ptr<PrinterPage> PrinterPage::open(PrintOutput &output, const PrinterSetting &setting, QString &error)
{
    const std::optional<PrintOutput::Page> page = output.beginPage(setting, error);
    if (!page)
        return nullptr;
    return std::unique_ptr<PrinterPage>(new PrinterPage(output, *page->printer, *page->painter));
}

PrinterPage::PrinterPage(PrintOutput &output, QPrinter &printer, QPainter &painter)
    : m_output(output),
      m_surface(painter),
      m_obj(&m_surface),
      m_scale(printer.width(), printer.height()),
      m_twipsPerPixelX(twipsPerInch / printer.logicalDpiX()),
      m_twipsPerPixelY(twipsPerInch / printer.logicalDpiY())
{
    const QPageLayout layout = printer.pageLayout();
    // The distance in pixels from the paper's corner to the corner of the paintable area.
    m_offset = layout.paintRectPixels(printer.resolution()).topLeft() -
               layout.fullRectPixels(printer.resolution()).topLeft();
}

PrinterPage::~PrinterPage()
{
    // A page given up after a failure: that failure is the one reported.
    EndDoc();
}

bool PrinterPage::EndDoc(QString *cause)
{
    if (m_ended)
        return true;
    // Set before the page is ended, so the destructor does not end it again after a failure; later
    // calls just return true.
    m_ended = true;
    return m_output.endPage(cause);
}

} // namespace varo
