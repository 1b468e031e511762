// The printer and margins tabs: what they show, what OK writes, and the
// refusals that leave the page model as it was.
#include "pagesetupfixture.h"

#include "base/vberror.h"
#include "pagesetup/marginstab.h"
#include "pagesetup/printertab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

namespace varo {

namespace {

class PrinterTabs : public PageSetupFixture
{
protected:
    PrinterTab &printer() { return *dialog->printerTab(); }
    MarginsTab &margins() { return *dialog->marginsTab(); }
    QLineEdit &margin(MarginsTab::Margin m) { return *margins().Text1Margin[m]; }
    QStringList paperShown() { return {printer().Text1_0->text(), printer().Text1_1->text()}; }
};

struct RefusalCase
{
    const char *name;
    std::function<void(PrinterTab &, MarginsTab &)> edit;
    const char *message;
};

class Refusals : public PrinterTabs, public ::testing::WithParamInterface<RefusalCase>
{
};

void setText(QLineEdit *box, const char *text)
{
    box->setText(QString::fromUtf8(text));
}

} // namespace

// A4 landscape is 29.7 by 21 cm; the margins boxes add the 0.5 cm unprintable edge.
TEST_F(PrinterTabs, ShowThePageModelOnTheProcesssPrinter)
{
    open();
    EXPECT_EQ(printer().Combo1->currentText(), u"Office"_qs);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A4"_qs);
    EXPECT_TRUE(printer().sPrint0->isChecked());
    EXPECT_EQ(paperShown(), QStringList({u"29.7厘米"_qs, u"21厘米"_qs}));
    EXPECT_TRUE(printer().Text1_0->isReadOnly());
    EXPECT_FALSE(printer().printfdxs->isEnabled());
    EXPECT_EQ(printer().printfdxs->text(), u"123"_qs);
    EXPECT_EQ(margin(MarginsTab::Top).text(), u"1.5厘米"_qs);
    EXPECT_EQ(margins().Text7->text(), u"1.5"_qs);
    EXPECT_EQ(margins().Text1_10->text(), u"2"_qs);
    printer().sPrint1->setChecked(true);
    EXPECT_EQ(paperShown(), QStringList({u"21厘米"_qs, u"29.7厘米"_qs}));
}

// A3 and a top margin of 2 cm accepted: the process prints on A3, the page
// model holds A3's printable area and the new margin, and nothing else.
TEST_F(PrinterTabs, OkWritesTheChosenPaperAndMargin)
{
    const PrintSetMembers before = printSetMembers(print);
    open();
    printer().SelPrint->setCurrentIndex(2);
    setText(&margin(MarginsTab::Top), "2厘米");
    dialog->Cmd确定->click();
    ASSERT_TRUE(dialog->blnQOK);
    EXPECT_EQ(CurrentPrinter(), (PrinterSetting{u"Office"_qs, 8, 2, A4.twips}));
    PrintSetMembers expected = before;
    for (const char *changed : {"PaperSize=8", "pWcm=41", "pHcm=28.700000762939453", "bUPcm=1.5"}) {
        const QString member = QString::fromLatin1(changed);
        const QString name = member.section(u'=', 0, 0);
        ASSERT_TRUE(expected.contains(name)) << changed;
        expected[name] = member.section(u'=', 1);
    }
    EXPECT_EQ(changedMembers(expected, printSetMembers(print)), QStringList());
}

// Choosing a printer selects the page model's paper when it offers it, else
// the paper chosen so far, else its first; one that cannot be read is
// answered and the printer of the load comes back.
TEST_F(PrinterTabs, AnotherPrinterKeepsThePaperItCan)
{
    printers.printers.append({u"Broken"_qs, {A4}, false});
    open();
    printer().SelPrint->setCurrentIndex(0);
    printer().Combo1->setCurrentIndex(1);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A1"_qs);
    printer().SelPrint->setCurrentIndex(1);
    printer().Combo1->setCurrentIndex(0);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A4"_qs);
    printer().SelPrint->setCurrentIndex(2);
    printer().Combo1->setCurrentIndex(1);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A3"_qs);
    printer().Combo1->setCurrentIndex(2);
    EXPECT_EQ(prompt.texts(), QStringList({VbError::standardDescription(9)}));
    EXPECT_EQ(printer().Combo1->currentText(), u"Office"_qs);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A4"_qs);
    EXPECT_EQ(printers.printers[0].papers.size(), printer().SelPrint->count());
}

// A printer that offers neither the page model's paper nor the one chosen so
// far shows the paper it takes of itself, not merely its first.
TEST_F(PrinterTabs, APrinterWithoutThePaperOffersItsOwn)
{
    printers.printers.append({u"Wide"_qs, {A1, Letter, A3}, true, A3.code});
    open();
    printer().SelPrint->setCurrentIndex(3);
    printer().Combo1->setCurrentIndex(2);
    EXPECT_EQ(printer().SelPrint->currentText(), u"A3"_qs);
    dialog->Cmd确定->click();
    ASSERT_TRUE(dialog->blnQOK);
    EXPECT_EQ(CurrentPrinter().name, u"Wide"_qs);
    EXPECT_EQ(print.PaperSize, A3.code);
}

// The user-defined size shows what the printer holds, so opening and
// confirming again and again leaves the paper as it was.
TEST_F(PrinterTabs, AUserDefinedPaperKeepsItsSizeVisitAfterVisit)
{
    print.PaperSize = PrinterInfo::USER;
    print.pWcm = 49;
    print.pHcm = 29;
    for (int visit = 0; visit < 3; ++visit) {
        open();
        EXPECT_EQ(paperShown(), QStringList({u"50厘米"_qs, u"30厘米"_qs})) << visit;
        EXPECT_FALSE(printer().Text1_0->isReadOnly());
        EXPECT_FALSE(printer().sPrint0->isEnabled());
        dialog->Cmd确定->click();
        ASSERT_TRUE(dialog->blnQOK);
        EXPECT_FLOAT_EQ(print.pWcm, 49);
        EXPECT_FLOAT_EQ(print.pHcm, 29);
    }
    open();
    setText(printer().Text1_0, "8");
    printer().Text1_Validate(0);
    EXPECT_EQ(paperShown(), QStringList({u"9厘米"_qs, u"30厘米"_qs}));
    dialog->Cmd确定->click();
    EXPECT_FLOAT_EQ(print.pWcm, 8);
    EXPECT_EQ(CurrentPrinter().customTwips, QSizeF(30 * 567, 9 * 567));
}

// A margin below the unprintable edge comes up to it, in whole tenths.
TEST_F(PrinterTabs, AMarginComesUpToThePrintersEdge)
{
    print.PrintMarginY = 0.635f;
    print.bUPcm = -1;
    open();
    EXPECT_EQ(margin(MarginsTab::Top).text(), u"0.6厘米"_qs);
    setText(&margin(MarginsTab::Bottom), "-3");
    margins().Text1_Validate(MarginsTab::Bottom);
    EXPECT_EQ(margin(MarginsTab::Bottom).text(), u"0.6厘米"_qs);
}

TEST_P(Refusals, NameTheFieldAndWriteNothing)
{
    // A preview's chart is drawn at print scale times the preview's.
    print.Device = 打印预览;
    print.mHDT->setPFDSX(print.drawPFDSX() * print.PreviewPFDSX);
    const PrintSetMembers before = printSetMembers(print);
    const PrinterSetting process = CurrentPrinter();
    open();
    margins().ChkShowAll->setChecked(false);
    GetParam().edit(printer(), margins());
    dialog->show();
    dialog->Cmd确定->click();
    EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(GetParam().message) + u"\r   请重新设置"_qs}));
    EXPECT_FALSE(dialog->blnQOK);
    dialog->close();
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
    EXPECT_EQ(CurrentPrinter(), process);
}

// A4 landscape: 29.7 cm across, 21 cm down; margins 1.5 cm, title band 1.5 cm.
INSTANTIATE_TEST_SUITE_P(
    PageSetup, Refusals,
    ::testing::Values(
        RefusalCase{"HeightTakenByMarginsAndTitle",
                    [](PrinterTab &, MarginsTab &m) { setText(m.Text1Margin[MarginsTab::Top], "18"); },
                    "纸张高度小于上下边距和"},
        RefusalCase{"WidthTakenExactlyByMargins",
                    [](PrinterTab &, MarginsTab &m) {
                        setText(m.Text1Margin[MarginsTab::Left], "15");
                        setText(m.Text1Margin[MarginsTab::Right], "14.7");
                    },
                    "纸张宽度小于左右边距和"},
        RefusalCase{"NegativeMargin",
                    [](PrinterTab &, MarginsTab &m) { setText(m.Text1Margin[MarginsTab::Right], "-1"); },
                    "纸张设置有误。"},
        RefusalCase{"OverlapAsWideAsThePage", [](PrinterTab &, MarginsTab &m) { setText(m.Text8, "26.7"); },
                    "页间重叠距离应不小于0且小于页面可打印的宽度。"},
        RefusalCase{"ScaleBelowTen", [](PrinterTab &p, MarginsTab &) { setText(p.printfdxs, "9"); },
                    "缩放比例应在10%到500%之间。"},
        RefusalCase{"ScaleAboveFiveHundred", [](PrinterTab &p, MarginsTab &) { setText(p.printfdxs, "501%"); },
                    "缩放比例应在10%到500%之间。"},
        RefusalCase{"NoPagesAcross", [](PrinterTab &, MarginsTab &m) { setText(m.Text1_10, "0"); },
                    "预览页数应在1到600之间。"},
        RefusalCase{"TooManyPagesDown", [](PrinterTab &, MarginsTab &m) { setText(m.Text1_11, "601"); },
                    "预览页数应在1到600之间。"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

} // namespace varo
