// The page set-up frame: the tabs by chart kind, OK after every tab's check,
// Cancel and the close box, and the scales it keeps for its caller.
#include "pagesetupfixture.h"

#include "pagesetup/marginstab.h"
#include "pagesetup/printertab.h"
#include "pagesetup/timerulertab.h"

#include "device/pagemessages.h"
#include "views/crulerset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace varo {

namespace {

struct KindCase
{
    DrawType kind;
    const char *caption;
    bool chartKindTab;
    bool rulers;
};

class ChartKinds : public PageSetupFixture, public ::testing::WithParamInterface<KindCase>
{
};

} // namespace

TEST_P(ChartKinds, SetTheChartKindTabTheRulersTabAndTheCaption)
{
    const KindCase &c = GetParam();
    print.Flag = c.kind;
    Frm页面设置 &d = open();
    const QString caption = QString::fromUtf8(c.caption);
    EXPECT_EQ(d.SSTab1->tabText(Frm页面设置::ChartKind), caption);
    EXPECT_EQ(d.SSTab1->isTabVisible(Frm页面设置::ChartKind), c.chartKindTab);
    EXPECT_EQ(d.SSTab1->isTabEnabled(Frm页面设置::TimeRuler), c.rulers);
    EXPECT_EQ(d.windowTitle(), u"页面设置----"_qs + caption);
    EXPECT_EQ(d.SSTab1->currentIndex(), c.chartKindTab ? Frm页面设置::ChartKind : Frm页面设置::Printer);
    EXPECT_TRUE(d.SSTab1->isTabEnabled(Frm页面设置::Printer));
}

INSTANTIATE_TEST_SUITE_P(PageSetup, ChartKinds,
                         ::testing::Values(KindCase{横道图, "横道图 ", true, true},
                                           KindCase{单代号, "单代号 ", true, false},
                                           KindCase{双代号, "双代号", true, true},
                                           KindCase{资源图, "资源图", true, true},
                                           KindCase{其他, "横道图", false, false},
                                           KindCase{画WBS树, "WBS结构", true, false}));

// Without a printer the printer and margins tabs are disabled, the others
// work, and OK writes nothing of the two but where the page title goes.
TEST_F(PageSetupFixture, WithoutPrinterOnlyThePrinterTabsAreDisabled)
{
    printers.printers.clear();
    const PrintSetMembers before = printSetMembers(print);
    Frm页面设置 &d = open();
    EXPECT_FALSE(d.SSTab1->isTabEnabled(Frm页面设置::Printer));
    EXPECT_FALSE(d.SSTab1->isTabEnabled(Frm页面设置::Margins));
    EXPECT_TRUE(d.SSTab1->isTabEnabled(Frm页面设置::Style));
    EXPECT_TRUE(d.SSTab1->isTabEnabled(Frm页面设置::TimeRuler));
    d.marginsTab()->ckBorderModel->setChecked(true);
    d.Cmd确定->click();
    EXPECT_TRUE(d.blnQOK);
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
    EXPECT_TRUE(BorderModel());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Another printer, paper, orientation and margins chosen, then Cancel or the
// close box: the process's printer and the page model are as before.
TEST_F(PageSetupFixture, CancelAndTheCloseBoxChangeNothing)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const PrintSetMembers before = printSetMembers(print);
        const PrinterSetting printer = CurrentPrinter();
        Frm页面设置 &d = open();
        d.show();
        d.printerTab()->Combo1->setCurrentIndex(1);
        d.printerTab()->SelPrint->setCurrentIndex(0);
        d.printerTab()->sPrint1->setChecked(true);
        d.marginsTab()->Text1Margin[MarginsTab::Top]->setText(u"2.0厘米"_qs);
        d.marginsTab()->ckBorderModel->setChecked(true);
        if (closeBox)
            d.close();
        else
            d.Command3->click();
        EXPECT_FALSE(d.blnQOK);
        EXPECT_EQ(CurrentPrinter(), printer);
        EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
        EXPECT_FALSE(BorderModel());
    }
}

TEST_F(PageSetupFixture, AnUntouchedOkChangesNothing)
{
    const PrintSetMembers before = printSetMembers(print);
    const PrinterSetting printer = CurrentPrinter();
    Frm页面设置 &d = open();
    d.Cmd确定->click();
    EXPECT_TRUE(d.blnQOK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
    EXPECT_EQ(CurrentPrinter(), printer);
}

// OK puts the bar chart's flow arrangement back to 0, whichever chart the
// dialog sets up and with or without a printer; Cancel and a refused OK keep it.
TEST_F(PageSetupFixture, OkResetsTheFlowStyle)
{
    for (DrawType kind : {横道图, 双代号, 单代号}) {
        SCOPED_TRACE(int(kind));
        print.Flag = kind;
        print.mHDT->FlowStyle = 2;
        open().Command3->click();
        EXPECT_EQ(print.mHDT->FlowStyle, 2);
        Frm页面设置 &d = open();
        d.show();
        d.marginsTab()->Text8->setText(u"-1"_qs);
        d.Cmd确定->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(print.mHDT->FlowStyle, 2);
        open().Cmd确定->click();
        EXPECT_EQ(print.mHDT->FlowStyle, 0);
    }
    printers.printers.clear();
    print.mHDT->FlowStyle = 1;
    open().Cmd确定->click();
    EXPECT_EQ(print.mHDT->FlowStyle, 0);
    EXPECT_EQ(prompt.texts().size(), 3);
}

// While open the chart is drawn at its print scale on a preview scale of 1;
// closed, a chart window keeps its zoom and a preview draws at print scale
// times its own.
TEST_F(PageSetupFixture, TheCallersZoomAndPreviewScaleComeBack)
{
    Frm页面设置 &d = open();
    EXPECT_FLOAT_EQ(print.PFDSX(), 1.234f);
    EXPECT_FLOAT_EQ(print.PreviewPFDSX, 1);
    d.Cmd确定->click();
    EXPECT_FLOAT_EQ(print.mHDT->PFDSX(), 1.7f);
    EXPECT_FLOAT_EQ(print.PreviewPFDSX, 0.8f);

    print.Device = 打印预览;
    open().Command3->click();
    EXPECT_FLOAT_EQ(print.PreviewPFDSX, 0.8f);
    EXPECT_FLOAT_EQ(print.PFDSX(), 1.234f * 0.8f);
}

// A refused OK shows the first tab's refusal, writes nothing and leaves the dialog open.
TEST_F(PageSetupFixture, ARefusedOkWritesNothingOfAnyTab)
{
    const PrintSetMembers before = printSetMembers(print);
    const PrinterSetting printer = CurrentPrinter();
    Frm页面设置 &d = open();
    d.show();
    d.printerTab()->SelPrint->setCurrentIndex(2);
    d.marginsTab()->ckBorderModel->setChecked(true);
    d.marginsTab()->Text8->setText(u"-1"_qs);
    d.Cmd确定->click();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_EQ(prompt.shown()[0].text, u"页间重叠距离应不小于0且小于页面可打印的宽度。\r   请重新设置"_qs);
    EXPECT_FALSE(d.blnQOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(CurrentPrinter(), printer);
    EXPECT_FALSE(BorderModel());
    d.close();
    EXPECT_FALSE(d.blnQOK);
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
}

// From the preview: a ruler band of 99999 cm is refused naming it, and so is
// a 9 cm band that fits alone but not twice on every page, at the head and
// at the foot;
// neither writes anything, and a band the page can hold is then accepted.
TEST_F(PageSetupFixture, ARefusedRulerHeightWritesNothing)
{
    print.Device = 打印预览;
    project.StartDate = 45000;
    project.pjtime = 100;
    print.mHDT->RowHeight = 300;
    print.mHDT->Rows = 60;
    print.mHDT->TimeRulerHeight = 1;
    print.mHDT->RulerSet->Ruler(0)->setStartDate(45000);
    print.mHDT->RulerSet->Ruler(0)->setUnitX(20);
    // A preview's chart is drawn at print scale times the preview's.
    print.mHDT->setPFDSX(print.drawPFDSX() * print.PreviewPFDSX);
    const PrintSetMembers before = printSetMembers(print);
    Frm页面设置 &d = open();
    d.show();
    auto &rulers = *qobject_cast<TimeRulerTab *>(d.SSTab1->widget(Frm页面设置::TimeRuler));
    rulers.Text5->setText(u"99999"_qs);
    d.Cmd确定->click();
    rulers.Text5->setText(u"9"_qs);
    rulers.Check5[0]->setChecked(true);
    rulers.Check5[2]->setChecked(true);
    d.Cmd确定->click();
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, u"标尺高度必须大于0且不超过10厘米。"_qs);
    EXPECT_EQ(prompt.shown()[1].text, pagemessages::noRoomForRow());
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::Critical);
    EXPECT_FALSE(d.blnQOK);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());

    Frm页面设置 &again = open();
    auto &band = *qobject_cast<TimeRulerTab *>(again.SSTab1->widget(Frm页面设置::TimeRuler));
    band.Text5->setText(u"2"_qs);
    again.Cmd确定->click();
    EXPECT_TRUE(again.blnQOK);
    EXPECT_FLOAT_EQ(print.mHDT->TimeRulerHeight, 2);
    EXPECT_EQ(prompt.shown().size(), 2);
}

// Opened from the print preview, OK moves the chart to its first printed day
// and counts the page columns from there.
TEST_F(PageSetupFixture, OkFromThePreviewLaysOutThePageGridAgain)
{
    print.Device = 打印预览;
    project.StartDate = 45000;
    project.restTime = 100; // the days the plan draws
    print.mHDT->RowHeight = 300;
    print.mHDT->RulerSet->Ruler(0)->setStartDate(45000);
    print.mHDT->RulerSet->Ruler(0)->setUnitX(20);
    open().Cmd确定->click();
    EXPECT_DOUBLE_EQ(print.mHDT->LeftDay, 45000 - 1);
    // (100 days + the day before) x 20 pixels at 1.234 is 66 cm: three columns of 28.2 cm.
    EXPECT_EQ(print.PnumX, 3);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

} // namespace varo
