#include "previewwindow/previewprinting.h"

#include "base/prompt.h"
#include "base/required.h"
#include "base/vberror.h"
#include "device/drawtargetscope.h"
#include "device/pagemessages.h"
#include "device/printerinfo.h"
#include "device/printset.h"
#include "pagedraw/pagenumber.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"
#include "ui/currentprinter.h"
#include "ui/printerchooser.h"
#include "ui/printerpage.h"
#include "ui/printoutput.h"

#include <algorithm>
#include <memory>

namespace varo {

namespace {

// The narrowest day and the lowest row the buttons leave, at scale 1: a
// tenth of a pixel a day still lays ten years out on a few pages; a row
// keeps a pixel of a 96-dpi screen.
constexpr float MinDayWidth = 0.1f;
constexpr float MinRowHeight = 15;

enum SizeButton { Wider = 0, Narrower = 1, Higher = 2, Lower = 3 };

//! The factor of a width or height button: a tenth, a hundredth with a modifier.
double stepFactor(bool grow, bool modifier)
{
    if (grow)
        return modifier ? 1.01 : 1.1;
    return modifier ? 0.99 : 0.9;
}

void scaleDayWidth(PrintSet &ps, bool grow, bool modifier)
{
    ps.setUnitX(std::max(float(double(ps.UnitX()) * stepFactor(grow, modifier)), MinDayWidth));
}

//! The network's rows step by a twip with a modifier, the bar chart's by a hundredth.
void stepRowHeight(PrintSet &ps, bool grow, bool modifier, bool byTwips)
{
    const double height = ps.RowHeight();
    const double next = byTwips && modifier ? height + (grow ? 1 : -1) : height * stepFactor(grow, modifier);
    ps.setRowHeight(std::max(float(next), MinRowHeight));
}

void resizeTimeScaled(PrintSet &ps, int index, bool modifier, bool network)
{
    // The bar height derived from the row height stays as it is while the rows change.
    CHDT &hdt = required(ps.mHDT);
    hdt.setHdtBarHeightCM(hdt.HdtBarHeightCM());
    if (index == Wider || index == Narrower)
        scaleDayWidth(ps, index == Wider, modifier);
    else if (index == Higher || index == Lower)
        stepRowHeight(ps, index == Higher, modifier, network);
}

void scalePrint(PrintSet &ps, int index, bool modifier)
{
    if (index < Wider || index > Lower)
        return;
    const bool grow = index == Wider || index == Higher;
    ps.setDrawPFDSX(float(double(ps.drawPFDSX()) * stepFactor(grow, modifier)));
    ps.setPFDSX(ps.PreviewPFDSX * ps.drawPFDSX());
}

/*!
 * Puts the page model on the printer device for a printing command and
 * gives back however the command ends, an exception of any kind included:
 * the drawing target (through the one guard of the page model's target),
 * the paper scale, and the pass's single-page flag and page.
 */
class PrintingScope
{
public:
    PrintingScope(PrintSet &print, PagePass &pass)
        : m_target(print, print.Flag, 打印), m_print(print), m_pass(pass), m_previewScale(print.PreviewPFDSX),
          m_single(pass.SinglePage), m_col(pass.PageCol), m_row(pass.PageRow)
    {
    }
    ~PrintingScope()
    {
        m_print.PreviewPFDSX = m_previewScale;
        m_pass.SinglePage = m_single;
        m_pass.PageCol = m_col;
        m_pass.PageRow = m_row;
    }
    PrintingScope(const PrintingScope &) = delete;
    PrintingScope &operator=(const PrintingScope &) = delete;

private:
    DrawTargetScope m_target;
    PrintSet &m_print;
    PagePass &m_pass;
    float m_previewScale;
    bool m_single;
    int16_t m_col;
    int16_t m_row;
};

void report(const QString &message, QString *error)
{
    Prompt::current().message(message, Prompt::Critical);
    if (error)
        *error = message;
}

//! Says so when \a output has no printer to print on.
bool refusedWithoutPrinter(const PrintOutput &output, QString *error)
{
    if (!output.lacksPrinter())
        return false;
    report(PrintOutput::noPrinterMessage(), error);
    return true;
}

QString failedPage(const PrintSet &print, const PagePass &pass, const QString &cause)
{
    const int64_t number = PrintedPageNumber(print, pass.PageCol, pass.PageRow);
    return u"打印失败：第"_qs + QString::number(number) + u"页"_qs + (cause.isEmpty() ? QString() : u'\r' + cause);
}

//! Page (pass.PageCol, pass.PageRow) as a job of its own; a failure ends the job before it is reported.
bool printPage(const PagePass &pass, const PrintSet &print, const PageDrawing &drawPage,
               PrintOutput &output, QString *error)
{
    QString cause;
    std::unique_ptr<PrinterPage> page = PrinterPage::open(output, PrinterForPages(print), cause);
    if (page) {
        try {
            PageTarget target{page->obj(), nullptr, page->scale(), true, page->twipsPerPixelX(),
                              page->twipsPerPixelY()};
            drawPage(target);
            if (page->EndDoc(&cause))
                return true;
        } catch (const VbError &e) {
            cause = e.description();
        }
        page.reset();
    }
    report(failedPage(print, pass, cause), error);
    return false;
}

} // namespace

void ChangePreviewChartSize(PagePass &pass, PrintSet &ps, int index, bool modifier, const CProject &project,
                            int16_t leadDays)
{
    ps.PreviewPFDSX = 1;
    ps.setPFDSX(ps.drawPFDSX());
    const DrawType kind = pass.SavedFlag == 资源图 ? 资源图 : ps.Flag;
    switch (kind) {
    case 横道图:
    case 双代号:
        resizeTimeScaled(ps, index, modifier, kind == 双代号);
        break;
    case 单代号:
    case 画WBS树:
        scalePrint(ps, index, modifier);
        break;
    case 资源图:
        if (index == Wider || index == Narrower)
            scaleDayWidth(ps, index == Wider, modifier);
        break;
    case 其他:
        break;
    }
    CalcPrintPages(ps, project, leadDays);
    CountDrawingPages(ps, pass.ChartExtent);
}

bool PrintThisPage(PagePass &pass, PrintSet &print, const PageDrawing &drawPage,
                   PrintOutput &output, int16_t hitCol, int16_t hitRow, QString *error)
{
    if (refusedWithoutPrinter(output, error))
        return false;
    const PrintingScope kept(print, pass);
    pass.PageCol = int16_t(pass.FirstCol + hitCol);
    pass.PageRow = int16_t(pass.FirstRow + hitRow);
    return printPage(pass, print, drawPage, output, error);
}

bool PrintAllPages(PagePass &pass, PrintSet &print, const PageDrawing &drawPage,
                   PrintOutput &output, int copies, QString *error)
{
    if (refusedWithoutPrinter(output, error))
        return false;
    const PrintingScope kept(print, pass);
    pass.SinglePage = true;
    // The grid is read again for every copy and column, as the pages count it.
    for (int copy = 1; copy <= copies; ++copy) {
        for (int32_t c = 0; c < print.PnumX; ++c) {
            for (int32_t r = 0; r < print.PnumY; ++r) {
                pass.PageCol = int16_t(c);
                pass.PageRow = int16_t(r);
                if (!printPage(pass, print, drawPage, output, error))
                    return false;
            }
        }
    }
    return true;
}

void ShowPrinterSetup(PrinterChooser &chooser)
{
    if (PrinterInfo::current().printerCount() <= 0) {
        Prompt::current().message(pagemessages::noPrinterInstalled());
        return;
    }
    PrinterSetting printer = CurrentPrinter();
    if (const std::optional<QString> chosen = chooser.choosePrinter(printer.name)) {
        printer.name = *chosen;
        SetCurrentPrinter(printer);
    }
}

} // namespace varo
