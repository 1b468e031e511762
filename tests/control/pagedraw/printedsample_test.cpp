// The sample plan's bar chart and network printed to PDF files, one PDF
// page per page of the page grid, and looked at as a reader of the file does.
#include "fakeprinters.h"
#include "pdfreading.h"
#include "qstringprinter.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"
#include "previewwindow/previewprinting.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "ui/currentprinter.h"
#include "ui/printerpage.h"
#include "ui/printoutput.h"

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {

namespace {

using pdfreading::pageText;
using pdfreading::pdfPages;
using pdfreading::run;

//! Screen pixels: the printed page and a picture at zoom 1 have the same geometry.
constexpr int Dpi = 96;

QImage rasterised(const QString &pdf, int page)
{
    const QString prefix = pdf + u"-page"_qs;
    const QString number = QString::number(page);
    run(u"pdftoppm"_qs, {u"-r"_qs, QString::number(Dpi), u"-f"_qs, number, u"-l"_qs, number, u"-singlefile"_qs,
                         u"-png"_qs, pdf, prefix});
    return QImage(prefix + u".png"_qs).convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

class PrintedSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->resize(1000, 600);
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
        print().PrintMarginX = print().PrintMarginY = 0;
    }

    PrintSet &print() const { return *control->state().printSet; }

    //! Page (pass.PageCol, pass.PageRow) whole on \a target, as the preview composes it from the control's state.
    void drawPage(PageTarget &target)
    {
        ControlState &state = control->state();
        const PagePlan plan{*state.Project, *state.Calendar, *state.Tasks, *control->shownTasks()};
        const ChartSettings charts{&control->grid(), int16_t(state.DaysBeforeStart), state.TimeRuler_Vert != 0,
                                   state.dwltLineWidth, state.DwltNodeSize};
        DrawPage(print(), plan, charts, remarks, pass, target);
    }

    //! The page grid for \a kind as the printer will draw it.
    void layOut(DrawType kind)
    {
        pass.SavedFlag = kind;
        print().Flag = kind;
        print().Device = 打印;
        print().PreviewPFDSX = 1;
        // As the preview leaves them when it prints: rows from the top of the drawing, one page at a time.
        print().setOffsetY(0);
        pass.SinglePage = true;
        SetPageLeftDay(print(), *control->state().Project);
        CalcPrintPages(print(), *control->state().Project, int16_t(control->state().DaysBeforeStart));
    }

    //! Every page of the grid into one PDF file through the printer page, a PDF page each.
    QString printAll(const QString &name)
    {
        const QString path = folder.filePath(name);
        PrintOutput output(path, Dpi);
        // A user-defined paper of the page model's size.
        const PrinterSetting paper{QString(), 256, 1, QSizeF(print().pWcm * 567, print().pHcm * 567)};
        for (int16_t r = 0; r < print().PnumY; ++r) {
            for (int16_t c = 0; c < print().PnumX; ++c) {
                QString error;
                const std::unique_ptr<PrinterPage> page = PrinterPage::open(output, paper, error);
                EXPECT_TRUE(page) << error.toStdString();
                if (!page)
                    return path;
                PageTarget target{page->obj(), nullptr, page->scale(), true, page->twipsPerPixelX(),
                                  page->twipsPerPixelY()};
                pass.PageCol = c;
                pass.PageRow = r;
                drawPage(target);
                page->EndDoc();
            }
        }
        EXPECT_TRUE(output.close());
        return path;
    }

    //! The double-code network window opened and closed, its view model the pass's, resources not shown.
    void openNetwork()
    {
        QTimer::singleShot(0, [] {
            if (QWidget *window = QApplication::activeModalWidget())
                window->close();
        });
        control->ShowDWLT();
        pass.mDwlt = control->gDWLT();
        print().setBlnShowRes(false);
    }

    //! Page (0, 0) drawn on a white picture at zoom 1.
    QImage pictureOfFirstPage()
    {
        QImage image(print().Pwidth(), print().Pheight(), QImage::Format_RGB32);
        image.fill(Qt::white);
        gfx::PainterSurface surface(&image);
        DrawObject picture(&surface);
        PageTarget target{picture, &image, image.size()};
        pass.PageCol = 0;
        pass.PageRow = 0;
        const DrawTargetScope device(print(), pass.SavedFlag, 打印预览);
        drawPage(target);
        return image;
    }

    // No printer, whatever the machine has: the page set-up alone lays the pages out.
    FakePrinters noPrinter{{}};
    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = std::make_unique<UserControl1>(nullptr, files);
    QStringList remarks = QStringList(23, QString());
    PagePass pass;
    QTemporaryDir folder;
};

TEST_F(PrintedSample, TheBarChartPrintsAPdfPageForEveryPageWithItsBars)
{
    control->ComputePreviewPages();
    pass.mHdt = print().mHDT;
    layOut(横道图);
    ASSERT_GT(print().PnumX * print().PnumY, 1);
    const QString pdf = printAll(u"bar-chart.pdf"_qs);
    EXPECT_EQ(pdfPages(pdf), print().PnumX * print().PnumY);

    // Where the picture of the first page shows the inside of a bar, the printed page shows the same colour.
    const QImage picture = pictureOfFirstPage();
    const QImage printed = rasterised(pdf, 1);
    ASSERT_FALSE(printed.isNull());
    int sampled = 0;
    for (int32_t colour : {print().WGJC, print().WYBC}) {
        const auto c = gfx::Color(colour);
        const QRgb bar = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        for (int y = 2; y < picture.height() - 2; ++y) {
            for (int x = 2; x < picture.width() - 2; x += 3) {
                if (picture.pixel(x - 2, y) != bar || picture.pixel(x + 2, y) != bar || picture.pixel(x, y - 2) != bar
                    || picture.pixel(x, y + 2) != bar)
                    continue;
                ++sampled;
                EXPECT_TRUE(near(printed.pixel(x, y), bar)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(sampled, 20);
}

// Margins on every page: each page carries the title and its number; the
// remark band below the last row holds the explanation, and the last page
// the title block with the plan's dates.
TEST_F(PrintedSample, ThePrintedPagesCarryTitleNumbersAndRemarks)
{
    control->ComputePreviewPages();
    pass.mHdt = print().mHDT;
    print().aLLB = true;
    print().bTitleCm = 1.5f;
    print().SetRemark = true;
    print().SetRemarkHV = true;
    print().PriRemarkW = 400;
    print().PriRemarkH = 120;
    remarks[17] = u"本图按十二层办公楼施工计划编制"_qs;
    remarks[0] = u"编制单位"_qs;
    layOut(横道图);
    print().setTtext(u"办公楼施工进度计划"_qs);
    const int pages = print().PnumX * print().PnumY;
    ASSERT_GT(pages, 2);
    const QString pdf = printAll(u"decorated.pdf"_qs);
    ASSERT_EQ(pdfPages(pdf), pages);

    const auto text = [&](int page) { return pdfreading::withoutSpace(pageText(pdf, page)); };
    const QString first = text(1);
    EXPECT_TRUE(first.contains(u"办公楼施工进度计划"_qs)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"第1页"_qs)) << first.toStdString();
    EXPECT_FALSE(first.contains(u"总工期"_qs)) << "the title block is on the last page only";
    const QString last = text(pages);
    EXPECT_TRUE(last.contains(u"第%1页"_qs.arg(pages))) << last.toStdString();
    EXPECT_TRUE(last.contains(u"总工期"_qs)) << last.toStdString();
    EXPECT_TRUE(last.contains(u"编制单位"_qs)) << last.toStdString();
    const QString lastRowFirst = text(pages - print().PnumX + 1);
    EXPECT_TRUE(lastRowFirst.contains(u"本图按"_qs)) << "the explanation starts on the last row's first page: " << lastRowFirst.toStdString();
}

// All pages through the preview's command: a PDF page for each page of the
// grid, down each page column before the next, each with its own number.
TEST_F(PrintedSample, PrintingAllPagesWritesThePagesColumnByColumn)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    control->ComputePreviewPages();
    pass.mHdt = print().mHDT;
    print().aLLB = true;
    // At half size the grid still has several columns and rows, and prints quickly.
    print().setDrawPFDSX(0.5f);
    layOut(横道图);
    const int32_t columns = print().PnumX;
    const int32_t rows = print().PnumY;
    ASSERT_GT(columns, 1);
    ASSERT_GT(rows, 1);
    const QString pdf = folder.filePath(u"all-pages.pdf"_qs);
    {
        PrintOutput output(pdf, Dpi);
        QString error;
        const PageDrawing drawing = [this](PageTarget &target) { drawPage(target); };
        ASSERT_TRUE(PrintAllPages(pass, print(), drawing, output, 1, &error)) << error.toStdString();
        ASSERT_TRUE(output.close());
    }
    ASSERT_EQ(pdfPages(pdf), columns * rows);
    const QStringList pages = pdfreading::pageTexts(pdf);
    ASSERT_EQ(pages.size(), columns * rows);
    for (int32_t page = 0; page < columns * rows; ++page) {
        const int32_t c = page / rows;
        const int32_t r = page % rows;
        const QString text = pdfreading::withoutSpace(pages[page]);
        EXPECT_TRUE(text.contains(u"第%1页"_qs.arg(r * columns + c + 1))) << page << ": " << text.toStdString();
    }
}

TEST_F(PrintedSample, TheNetworkPrintsAPdfPageForEveryPage)
{
    openNetwork();
    layOut(双代号);
    const QString pdf = printAll(u"network.pdf"_qs);
    EXPECT_EQ(pdfPages(pdf), print().PnumX * print().PnumY);
    const QImage printed = rasterised(pdf, 1);
    int drawn = 0;
    for (int y = 0; y < printed.height(); y += 3)
        for (int x = 0; x < printed.width(); x += 3)
            drawn += printed.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(drawn, 1000);
}

/*!
 * The sample plan's 258 working days are drawn over 388 calendar days with
 * its weekly rest days and holidays: the last page column of both charts
 * reaches its last day, 2028-03-22, in the ruler's month and day labels,
 * and carries the last work's name; every handover work is on a page.
 */
TEST_F(PrintedSample, TheLastPageColumnReachesThePlansLastDay)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    control->ComputePreviewPages();
    pass.mHdt = print().mHDT;
    openNetwork();
    for (const DrawType kind : {横道图, 双代号}) {
        layOut(kind);
        const QString pdf = printAll(u"last-%1.pdf"_qs.arg(int(kind)));
        QString lastColumn;
        for (int32_t r = 0; r < print().PnumY; ++r)
            lastColumn += pageText(pdf, r * print().PnumX + print().PnumX);
        EXPECT_TRUE(lastColumn.contains(u"2028年3月"_qs)) << kind << ": " << lastColumn.toStdString();
        const QStringList words = lastColumn.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts);
        EXPECT_TRUE(words.contains(u"22"_qs)) << kind << ": " << lastColumn.toStdString();
        // The last work beside its bar or on its arrow on the last column, every handover work on a page.
        EXPECT_TRUE(pdfreading::withoutSpace(lastColumn).contains(u"交付使用"_qs)) << kind << ": " << lastColumn.toStdString();
        const QString all = pdfreading::withoutSpace(pdfreading::pageTexts(pdf).join(QString()));
        for (const QString &work : {u"竣工清理"_qs, u"竣工验收"_qs, u"竣工资料移交"_qs, u"交付使用"_qs})
            EXPECT_TRUE(all.contains(work)) << kind << ": " << work.toStdString();
    }
}

} // namespace

} // namespace varo
