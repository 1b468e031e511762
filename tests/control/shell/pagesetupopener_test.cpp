// The page set-up opened from the bar chart's ruler menu through real mouse
// and key events: the accepted paper and margin reach the page model, the
// printer and the page count, and the chart is drawn again.
#include "controlfixture.h"
#include "fakeprinters.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "pagesetup/frmpagesetup.h"
#include "pagesetup/marginstab.h"
#include "pagesetup/printertab.h"
#include "ui/currentprinter.h"
#include "ui/picturebox.h"
#include "views/chdt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {

namespace {

// Sizes are in twips, 1440 to the inch: 11907 / 1440 * 2.54 gives 21.0 cm and 16839 gives 29.7 cm.
// A3's short side is A4's long one, and its long side of 23814 is 42.0 cm.
const PrinterInfo::PaperEntry A4{u"A4"_qs, 9, {11907, 16839}};
const PrinterInfo::PaperEntry A3{u"A3"_qs, 8, {16839, 23814}};

// Sends the press and the release straight to the widget. The release names the right button as
// its cause but reports no button as still held, as a real one does.
void rightClick(QWidget &widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

void clickTab(QTabWidget &tabs, int index)
{
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
}

//! Once the page set-up shows: A3 instead of A4, a top margin of 3 cm, then OK, all by mouse and keys.
void chooseA3WithTopMarginOfThree()
{
    // Queued before the caller's click, because that click does not return while the modal dialog
    // is up; the dialog's own event loop runs this. An ASSERT that fails in here leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [] {
        auto *dialog = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no page set-up shown";
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        clickTab(*dialog->SSTab1, Frm页面设置::Printer);
        QComboBox *paper = dialog->printerTab()->SelPrint;
        // One Key_Down reaches A3 only from A4, the entry listed just before it in the fake
        // printer's papers.
        ASSERT_EQ(paper->currentText(), u"A4"_qs);
        paper->setFocus();
        QTest::keyClick(paper, Qt::Key_Down);
        clickTab(*dialog->SSTab1, Frm页面设置::Margins);
        QLineEdit *top = dialog->marginsTab()->Text1Margin[MarginsTab::Top];
        QTest::mouseDClick(top, Qt::LeftButton);
        top->selectAll();
        QTest::keyClicks(top, u"3"_qs);
        QTest::mouseClick(dialog->Cmd确定, Qt::LeftButton);
        // A dialog still visible after OK would keep its modal loop running and hang the test, so
        // it is rejected here once the failure is recorded.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "OK was refused";
            dialog->reject();
        }
    });
}

class PageSetupOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        PrintSet &print = *control->gPrintSet();
        // The page model starts as A4 with its long side across and 0.5 cm lost at each edge: 29.7
        // - 2 * 0.5 = 28.7 wide and 21 - 2 * 0.5 = 20 high. The current printer is given the same
        // paper and orientation, so both agree before the dialog opens.
        print.PaperSize = A4.code;
        print.setOrientation(2);
        print.PrintMarginX = print.PrintMarginY = 0.5f;
        print.pWcm = 28.7f;
        print.pHcm = 20;
        SetCurrentPrinter({u"Office"_qs, A4.code, 2, A4.twips});
    }

    //! Made before the control, which then keeps them.
    FakePrinters printers{{{u"Office"_qs, {A4, A3}}}};
    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    // Declared after the chooser because its initializer passes that on; members are built in the
    // order they are declared.
    std::unique_ptr<UserControl1> control = placedControl(1200, 600, files);
};

} // namespace

TEST_F(PageSetupOpener, TheRulerMenuOpensItAndTheChartFollows)
{
    PrintSet &print = *control->gPrintSet();
    control->ComputePreviewPages();
    const int32_t pages = print.PnumX * print.PnumY;
    const float zoom = print.mHDT->PFDSX();
    QImage &canvas = control->canvas().picture();
    // A marker colour: if the centre pixel is still magenta at the end, the chart was not drawn
    // again.
    canvas.fill(Qt::magenta);

    rightClick(control->rulerStrip(), {250, 5});
    auto *menu = control->findChild<QMenu *>(u"popRuler"_qs);
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *options = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == u"图形参数"_qs)
            options = action;
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->isEnabled());
    chooseA3WithTopMarginOfThree();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(options).center());
    QCoreApplication::processEvents();

    EXPECT_EQ(print.PaperSize, A3.code);
    // The long side of A3 less both printer edges: 42 - 2 * 0.5 = 41. The top margin is held
    // without the edge the printer already keeps, so the 3 typed becomes 3 - 0.5 = 2.5.
    EXPECT_FLOAT_EQ(print.pWcm, 41);
    EXPECT_FLOAT_EQ(print.bUPcm, 2.5f);
    EXPECT_EQ(CurrentPrinter().paperCode, A3.code);
    EXPECT_FLOAT_EQ(print.mHDT->PFDSX(), zoom);
    EXPECT_NE(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2), QColor(Qt::magenta));
    control->ComputePreviewPages();
    // At an unchanged zoom the larger sheet holds more of the chart, so fewer pages are needed.
    // The count is computed again first, as the earlier one was for A4.
    EXPECT_LT(print.PnumX * print.PnumY, pages);
}

// The task popup's "页面设置" opens the page set-up of the chart the page model shows.
TEST_F(PageSetupOpener, TheTaskPopupOpensItToo)
{
    control->setAllowPopMenu(true);
    rightClick(control->canvas(), {300, 100});
    auto *menu = control->findChild<QMenu *>(u"popmenu"_qs);
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *setUp = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == u"页面设置"_qs)
            setUp = action;
    ASSERT_NE(setUp, nullptr);
    ASSERT_TRUE(setUp->isEnabled());
    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto *dialog = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->Command3->click();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(setUp).center());
    // The match is exact, down to the blank that ends the caption.
    EXPECT_EQ(caption, u"页面设置----横道图 "_qs);
}

// With the double-code window open, the control's options command runs the window's own set-up, shown without owner.
TEST_F(PageSetupOpener, WithTheNetworkOpenTheOptionsCommandSetsUpTheNetwork)
{
    QString caption;
    // Starts as the control, not null, so the last check passes only if the dialog was really
    // found and had no parent.
    QWidget *owner = control.get();
    QTimer::singleShot(0, [&] {
        QWidget *network = QApplication::activeModalWidget();
        // Two modal loops nest here: the outer timer fires inside the network window, and this
        // one, queued before mnuOptions() blocks, fires inside the set-up. Closing the window
        // afterwards lets ShowDWLT() return.
        QTimer::singleShot(0, [&] {
            auto *dialog = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            owner = dialog->parentWidget();
            dialog->Command3->click();
        });
        control->mnuOptions();
        if (network)
            network->close();
    });
    control->ShowDWLT();
    EXPECT_EQ(caption, u"页面设置----双代号"_qs);
    EXPECT_EQ(owner, nullptr);
}

} // namespace varo
