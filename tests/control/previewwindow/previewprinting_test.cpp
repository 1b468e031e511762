// The preview's commands: chart width and height, printing one page or all
// of them, and the printer dialog.
#include "pagedrawfixture.h"

#include "fakeprinters.h"
#include "pdfreading.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include "device/pagemessages.h"
#include "device/printerinfo.h"
#include "pagedraw/drawpage.h"
#include "previewwindow/previewprinting.h"
#include "ui/currentprinter.h"
#include "ui/printerchooser.h"
#include "ui/printoutput.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace varo {

namespace {

constexpr int16_t LeadDays = 1;

class PreviewChartSize : public PageDrawFixture
{
protected:
    void press(int index, bool modifier) { ChangePreviewChartSize(pass, set, index, modifier, project, LeadDays); }
};

struct SizeCase
{
    DrawType kind;
    int index;
    bool modifier;
    //! Day width and row height of the chart's view (every view keeps 20 and 300 for kinds without one).
    float dayWidth;
    float rowHeight;
    //! The print scale of the chart's family.
    float scale;
};

TEST_F(PreviewChartSize, EachButtonChangesWhatItsChartKindScales)
{
    const SizeCase cases[] = {
        {横道图, 0, false, 22, 300, 1},    {横道图, 0, true, 20.2f, 300, 1},  {横道图, 1, false, 18, 300, 1},
        {横道图, 1, true, 19.8f, 300, 1},  {横道图, 2, false, 20, 330, 1},   {横道图, 2, true, 20, 303, 1},
        {横道图, 3, false, 20, 270, 1},    {横道图, 3, true, 20, 297, 1},
        {双代号, 0, true, 20.2f, 300, 1},  {双代号, 1, false, 18, 300, 1},   {双代号, 2, false, 20, 330, 1},
        {双代号, 2, true, 20, 301, 1},     {双代号, 3, false, 20, 270, 1},   {双代号, 3, true, 20, 299, 1},
        {单代号, 0, false, 20, 300, 1.1f}, {单代号, 1, true, 20, 300, 0.99f}, {单代号, 2, true, 20, 300, 1.01f},
        {单代号, 3, false, 20, 300, 0.9f}, {画WBS树, 0, true, 20, 300, 1.01f}, {画WBS树, 3, false, 20, 300, 0.9f},
        {资源图, 0, false, 22, 300, 1},    {资源图, 1, true, 19.8f, 300, 1},  {资源图, 2, false, 20, 300, 1},
        {资源图, 3, true, 20, 300, 1},     {其他, 0, false, 20, 300, 1},      {其他, 3, true, 20, 300, 1},
    };
    TimeScaledView *const views[] = {hdt.get(), dwlt.get(), zyt.get()};
    const auto viewOf = [&](DrawType kind) -> TimeScaledView * {
        return kind == 横道图 ? views[0] : kind == 双代号 ? views[1] : kind == 资源图 ? views[2] : nullptr;
    };
    for (const SizeCase &c : cases) {
        for (TimeScaledView *view : views) {
            view->RulerSet->Ruler(0)->setUnitX(20);
            view->RowHeight = 300;
        }
        set.HDT_drawPFDSX = set.Swlt_drawPFDSX = set.mOtherDrawPFDSX = 1;
        set.PreviewPFDSX = 0.5f;
        set.Flag = c.kind;
        pass.SavedFlag = c.kind;
        press(c.index, c.modifier);
        const std::string what = u"kind %1, button %2, modifier %3"_qs.arg(c.kind).arg(c.index).arg(c.modifier).toStdString();
        for (TimeScaledView *view : views) {
            const bool drawn = view == viewOf(c.kind);
            EXPECT_FLOAT_EQ(view->RulerSet->Ruler(0)->UnitX(), drawn ? c.dayWidth : 20) << what;
            EXPECT_EQ(view->RowHeight, drawn ? c.rowHeight : 300) << what;
        }
        EXPECT_FLOAT_EQ(set.drawPFDSX(), c.scale) << what;
        EXPECT_FLOAT_EQ(set.PreviewPFDSX, 1) << what;
        EXPECT_FLOAT_EQ(set.PFDSX(), c.scale) << what;
    }
}

// A bar height derived from the row height becomes a stored one before the
// rows of the bar chart or the network change, so the bars keep their height.
TEST_F(PreviewChartSize, TheBarHeightStaysAsItWasBeforeTheRowsChange)
{
    const float derived = float(300.0 / 567 / 3);
    for (const DrawType kind : {横道图, 双代号}) {
        hdt->RowHeight = 300;
        hdt->setHdtBarHeightCM(0);
        set.Flag = kind;
        pass.SavedFlag = kind;
        press(2, false);
        hdt->RowHeight = 600;
        EXPECT_FLOAT_EQ(hdt->HdtBarHeightCM(), derived) << kind;
    }
}

// However often the user narrows or lowers the chart, the page split gets a
// positive day width and row height.
TEST_F(PreviewChartSize, NarrowingAndLoweringStopAtAPositiveMinimum)
{
    for (const DrawType kind : {横道图, 资源图}) {
        set.Flag = kind;
        pass.SavedFlag = kind;
        for (int i = 0; i < 100; ++i)
            press(1, false);
        EXPECT_FLOAT_EQ(set.UnitX(), 0.1f) << kind;
    }
    set.Flag = 双代号;
    pass.SavedFlag = 双代号;
    for (int i = 0; i < 400; ++i)
        press(3, true);
    EXPECT_EQ(set.RowHeight(), 15);
    EXPECT_NO_THROW(CheckPageSettings(set));
    EXPECT_GE(set.PnumX, 1);
}

// The single-code network and the WBS tree scale as a whole: the pages shown
// and printed are those of the drawing at the new scale. A drawing of 2000 x
// 1500 pixels lies on 3 x 2 A4 pages at scale 1.
TEST_F(PreviewChartSize, TheNetworkAndTreePagesAreCountedAgainAtTheNewScale)
{
    struct Case
    {
        DrawType kind;
        int index;
        int presses;
        int32_t across;
        int32_t down;
    };
    const Case cases[] = {
        {单代号, 1, 7, 2, 1}, // 0.9^7: 956 x 717 pixels
        {画WBS树, 2, 5, 5, 3}, // 1.1^5: 3221 x 2416 pixels
        {画WBS树, 3, 1, 3, 2}, // 0.9: 1800 x 1350 pixels, the pages stay
    };
    for (const Case &c : cases) {
        set.Flag = c.kind;
        pass.SavedFlag = c.kind;
        pass.ChartExtent = QSize(2000, 1500);
        set.setDrawPFDSX(1);
        int32_t across = 2000;
        int32_t down = 1500;
        set.SetNumXY(across, down);
        ASSERT_EQ(set.PnumX, 3);
        ASSERT_EQ(set.PnumY, 2);
        for (int i = 0; i < c.presses; ++i)
            press(c.index, false);
        EXPECT_EQ(set.PnumX, c.across) << c.kind << " button " << c.index;
        EXPECT_EQ(set.PnumY, c.down) << c.kind << " button " << c.index;
    }
}

//! A printer dialog that answers with its script and records where it started.
class ScriptedPrinterChooser : public PrinterChooser
{
public:
    std::optional<QString> choosePrinter(const QString &current) override
    {
        shownWith.append(current);
        return answer;
    }

    std::optional<QString> answer;
    QStringList shownWith;
};

//! The plain fields of the pass, as text, to compare before and after a command.
QString passFields(const PagePass &p)
{
    return QStringList{QString::number(p.SavedFlag), QString::number(p.FirstCol), QString::number(p.FirstRow),
                       QString::number(p.BufCol), QString::number(p.BufRow), QString::number(p.ChartDirty),
                       QString::number(p.SinglePage), QString::number(p.PageCol), QString::number(p.PageRow),
                       QString::number(p.ThumbScale), QString::number(p.ThumbW), QString::number(p.ThumbH),
                       QString::number(p.BorderModel)}
        .join(u',');
}

/*!
 * The three-row bar chart on a grid of 3 columns and 2 rows, every page
 * with its title band and number, previewed on the single page at 80 %.
 */
class PreviewPrinting : public PageDrawFixture
{
protected:
    PreviewPrinting()
    {
        set.PaperSize = 9;
        set.aLLB = true;
        set.PnumX = 3;
        set.PnumY = 2;
        set.PreviewPFDSX = 0.8f;
        FontType sign;
        sign.FontName = u"WenQuanYi Micro Hei"_qs;
        sign.FontSize = 10;
        set.setSignFont(sign);
        pass.SavedFlag = 横道图;
        pass.PageCol = 1;
        pass.PageRow = 1;
        pass.PSetRemarkHV = set.SetRemarkHV;
    }

    QString pdfPath() const { return folder.filePath(u"pages.pdf"_qs); }
    PageDrawing drawing() { return [this](PageTarget &target) { drawPage(target); }; }

    //! The page number each page of the file carries, in file order; the file is closed first.
    QList<int> printedNumbers(PrintOutput &output) const
    {
        EXPECT_TRUE(output.close());
        QList<int> numbers;
        for (const QString &text : pdfreading::pageTexts(pdfPath()))
            numbers.append(pdfreading::printedPageNumber(text));
        return numbers;
    }

    ScriptedPrompt prompt;
    QTemporaryDir folder;
};

// Down each page column before the next; every copy repeats the whole set.
TEST_F(PreviewPrinting, AllPagesGoOutColumnByColumnOncePerCopy)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    set.Device = 打印;
    const PrintSetMembers before = printSetMembers(set);
    const QString passBefore = passFields(pass);
    PrintOutput output(pdfPath(), 96);
    QString error;
    EXPECT_TRUE(PrintAllPages(pass, set, drawing(), output, 2, &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Pages (0,0), (0,1), (1,0), (1,1), (2,0), (2,1), numbered row by row.
    EXPECT_EQ(printedNumbers(output), (QList<int>{1, 4, 2, 5, 3, 6, 1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(changedMembers(before, printSetMembers(set)), QStringList());
    EXPECT_EQ(passFields(pass), passBefore);
}

TEST_F(PreviewPrinting, ThisPageIsTheZoomedOneOnThePrinterDevice)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    pass.FirstCol = 1;
    pass.SinglePage = true;
    const PrintSetMembers before = printSetMembers(set);
    const QString passBefore = passFields(pass);
    PrintOutput output(pdfPath(), 96);
    EXPECT_TRUE(PrintThisPage(pass, set, drawing(), output, 1, 1, nullptr));
    EXPECT_EQ(printedNumbers(output), QList<int>{6});
    EXPECT_EQ(changedMembers(before, printSetMembers(set)), QStringList());
    EXPECT_EQ(passFields(pass), passBefore);
}

// A paper the page model sets up itself is printed at the page model's size
// even when the process's printer was never given one.
TEST_F(PreviewPrinting, AUserDefinedPaperIsThePageModels)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    set.PaperSize = PrinterInfo::USER;
    set.pWcm = 30;
    set.pHcm = 20;
    set.PrintMarginX = set.PrintMarginY = 0.5f;
    PrintOutput output(pdfPath(), 96);
    ASSERT_TRUE(PrintThisPage(pass, set, drawing(), output, 0, 0, nullptr));
    ASSERT_TRUE(output.close());
    const QRegularExpressionMatch size =
        QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_qs).match(pdfreading::run(u"pdfinfo"_qs, {pdfPath()}));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), 31 / 2.54 * 72, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 21 / 2.54 * 72, 1);
}

// The page is printed on the paper its pages were laid out on: a plan that
// says landscape but got the upright default paper, as a plan read without a
// printer does, prints upright pages, not upright drawings across a turned sheet.
TEST_F(PreviewPrinting, ThePaperIsTurnedAsThePagesWereLaidOut)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    struct Case
    {
        float widthCm;
        float heightCm;
        int16_t orientation;
        bool across;
    };
    const Case cases[] = {{21, 29.7f, 2, false}, {29.7f, 21, 1, true}, {29.7f, 21, 2, true}, {21, 29.7f, 1, false}};
    for (const Case &c : cases) {
        set.PaperSize = 9;
        set.pWcm = c.widthCm;
        set.pHcm = c.heightCm;
        set.setOrientation(c.orientation);
        const QString pdf = folder.filePath(u"turned.pdf"_qs);
        PrintOutput output(pdf, 96);
        ASSERT_TRUE(PrintThisPage(pass, set, drawing(), output, 0, 0, nullptr));
        ASSERT_TRUE(output.close());
        const QRegularExpressionMatch size =
            QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_qs).match(pdfreading::run(u"pdfinfo"_qs, {pdf}));
        ASSERT_TRUE(size.hasMatch());
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.across)
            << c.widthCm << " x " << c.heightCm << ", orientation " << c.orientation;
    }
}

struct FailureCase
{
    const char *what;
    int16_t paper;
    int32_t rowHeight;
    QString cause;
};

// The first page that cannot be printed is named, stops the run and leaves
// the page model and the preview as they were.
TEST_F(PreviewPrinting, AFailingPageIsReportedWithItsNumberAndStopsTheRun)
{
    const FailureCase cases[] = {
        {"a paper the printer lacks", 0, 300, u"纸张设置有误。"_qs},
        {"a page with no room for a row", 9, 0, pagemessages::noRoomForRow()},
    };
    for (const FailureCase &c : cases) {
        const ScriptedPrompt caseShown;
        set.PaperSize = c.paper;
        hdt->RowHeight = c.rowHeight;
        set.Device = 打印;
        const PrintSetMembers before = printSetMembers(set);
        const QString passBefore = passFields(pass);
        PrintOutput output(folder.filePath(QString::fromLatin1(c.what) + u".pdf"_qs), 96);
        QString error;
        EXPECT_FALSE(PrintAllPages(pass, set, drawing(), output, 1, &error)) << c.what;
        const QString message = u"打印失败：第1页\r"_qs + c.cause;
        EXPECT_EQ(error, message) << c.what;
        ASSERT_EQ(caseShown.shown().size(), 1) << c.what;
        EXPECT_EQ(caseShown.shown()[0].text, message);
        EXPECT_EQ(caseShown.shown()[0].icon, Prompt::Critical);
        EXPECT_EQ(changedMembers(before, printSetMembers(set)), QStringList()) << c.what;
        EXPECT_EQ(passFields(pass), passBefore) << c.what;
    }
}

// Without a printer the command says so and prints nothing; a PDF file needs none.
TEST_F(PreviewPrinting, WithoutAPrinterNothingIsPrinted)
{
    const FakePrinters none({});
    PrintOutput printers;
    set.Device = 打印预览;
    const PrintSetMembers before = printSetMembers(set);
    QString error;
    EXPECT_FALSE(PrintAllPages(pass, set, drawing(), printers, 1, &error));
    EXPECT_FALSE(PrintThisPage(pass, set, drawing(), printers, 0, 0, nullptr));
    const QString message = u"不能打印!\r您还没有安装打印机.\r请安装打印机"_qs;
    EXPECT_EQ(error, message);
    ASSERT_EQ(prompt.shown().size(), 2);
    for (const ScriptedPrompt::Shown &shown : prompt.shown()) {
        EXPECT_EQ(shown.text, message);
        EXPECT_EQ(shown.icon, Prompt::Critical);
        EXPECT_TRUE(shown.title.isEmpty());
    }
    EXPECT_EQ(changedMembers(before, printSetMembers(set)), QStringList());
}

class PrinterSetup : public ::testing::Test
{
protected:
    ~PrinterSetup() override { SetCurrentPrinter(m_before); }

    ScriptedPrompt prompt;
    ScriptedPrinterChooser chooser;

private:
    PrinterSetting m_before = CurrentPrinter();
};

TEST_F(PrinterSetup, WithoutAPrinterItSaysSoAndShowsNoDialog)
{
    const FakePrinters none({});
    ShowPrinterSetup(chooser);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"您还没有安装打印机.\r请先安装打印机"_qs);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::NoIcon);
    EXPECT_TRUE(chooser.shownWith.isEmpty());
}

// The chosen printer becomes the process's, with the paper it had; a cancelled dialog changes nothing.
TEST_F(PrinterSetup, TheChosenPrinterPrintsTheNextPages)
{
    const FakePrinters printers({{u"Office"_qs, {{u"A4"_qs, 9, QSizeF(11906, 16838)}}},
                                 {u"Plotter"_qs, {{u"A4"_qs, 9, QSizeF(11906, 16838)}}}});
    SetCurrentPrinter({u"Office"_qs, 9, 2, QSizeF(11906, 16838)});
    ShowPrinterSetup(chooser);
    EXPECT_EQ(CurrentPrinter(), (PrinterSetting{u"Office"_qs, 9, 2, QSizeF(11906, 16838)}));
    chooser.answer = u"Plotter"_qs;
    ShowPrinterSetup(chooser);
    EXPECT_EQ(chooser.shownWith, (QStringList{u"Office"_qs, u"Office"_qs}));
    EXPECT_EQ(CurrentPrinter(), (PrinterSetting{u"Plotter"_qs, 9, 2, QSizeF(11906, 16838)}));
}

} // namespace

} // namespace varo
