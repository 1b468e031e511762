// The single-code network window on a small plan: opening, zoom and scroll
// through keys, the automatic layout on request with its undo, find, and
// the notes, which only the drawing scales.
#include "nodewindow/frmswlt.h"
#include "pagesetup/frmpagesetup.h"

#include "device/printset.h"
#include "dialogs/controlglobals.h"
#include "model/cproject.h"
#include "nodewindow/swltscrollranges.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "views/chdt.h"
#include "views/cpics.h"
#include "views/cswlt.h"
#include "views/ctxts.h"

#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

//! Pixels of \a image that are not white.
int inked(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

class SwltWindow : public ::testing::Test
{
protected:
    SwltWindow()
    {
        PrintSet &page = *state.printSet;
        page.pWcm = 29.7f;
        page.pHcm = 21;
        page.bUPcm = page.bDOWNcm = page.bLcm = page.bRcm = 1.5f;
    }

    //! A chain of \a works works, each the successor of the one before.
    void makeChain(int works)
    {
        for (int32_t id = 1; id <= works; ++id) {
            const CTaskPtr w = CTask::create();
            w->Id = id;
            w->Name = u"工作"_qs + QString::number(id);
            w->drawNum = id;
            w->BLevel = 1;
            w->PlanTime = 2;
            w->Cx2 = 9999; // where the last opening left it
            w->Cy2 = 9999;
            if (id > 1)
                w->join = QString::number(id - 1) + u';';
            if (id < works)
                w->join1 = QString::number(id + 1) + u';';
            state.Tasks->Add(w);
        }
    }

    void open()
    {
        window = std::make_unique<frmSWLT>(state, globals);
        window->resize(640, 480);
        window->show();
        QApplication::processEvents();
    }

    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
    }

    CTask &work(int32_t id) const { return *state.Tasks->Item(QString::number(id)); }
    CSWLT &view() const { return *state.printSet->mSWLT; }
    QScrollBar &hBar() const { return *window->hScroll(); }

    ControlState state;
    ControlGlobals globals;
    std::unique_ptr<frmSWLT> window;
};

// Each opening lays the works out anew and starts at the chart's corner,
// whatever the last one was scrolled to.
TEST_F(SwltWindow, OpeningLaysOutAfreshFromTheTopLeft)
{
    makeChain(12);
    state.Project->Name = u"办公楼"_qs;
    view().OffsetX = 700;
    view().OffsetY = 300;
    open();
    EXPECT_EQ(state.printSet->Flag, 单代号);
    EXPECT_EQ(view().Ttext, u"办公楼单代号网络图"_qs);
    EXPECT_EQ(window->windowTitle(), u"单代号网络图"_qs);
    EXPECT_LT(work(1).Cx2, work(2).Cx2);
    EXPECT_EQ(work(1).Cy2, work(2).Cy2);
    EXPECT_EQ(view().OffsetX, 0);
    EXPECT_EQ(view().OffsetY, 0);
    ASSERT_TRUE(hBar().isVisible());
    EXPECT_EQ(hBar().value(), 0);
    EXPECT_TRUE(window->vScroll()->isHidden());
    EXPECT_EQ(window->maxx, work(12).Cx2 + 2 * window->boxSize().width());
    // The first box's frame is drawn where its corner lies.
    const QImage &canvas = window->canvas()->picture();
    EXPECT_GT(inked(canvas), 0);
    EXPECT_NE(canvas.pixel(work(1).Cx2, work(1).Cy2 + 10), qRgb(255, 255, 255));
}

// Page settings without room for a page concern the printout only: the
// window opens, scrolls and draws without a message (which would come back
// at every activation).
TEST_F(SwltWindow, PageSettingsWithoutRoomLeaveTheWindowAtWork)
{
    makeChain(12);
    state.printSet->pWcm = 0;
    open();
    EXPECT_TRUE(hBar().isVisible());
    EXPECT_GT(inked(window->canvas()->picture()), 0);
}

TEST_F(SwltWindow, ZoomKeysStepToTheirBoundsAndWaitForTheMouse)
{
    makeChain(2);
    open();
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_X);
    EXPECT_GT(view().PFDSX(), 1.5f);
    press(Qt::Key_F9);
    EXPECT_EQ(view().PFDSX(), 1.5f);
    window->mouse.strMode = u"WOKCHANGE"_qs;
    press(Qt::Key_Z);
    EXPECT_EQ(view().PFDSX(), 1.5f);
    window->mouse.strMode = u"SELEWORKS"_qs;
    press(Qt::Key_F8);
    EXPECT_FLOAT_EQ(view().PFDSX(), 1.4f);
    EXPECT_EQ(window->mouse.strMode, QString()); // a zoom ends the mode
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_F11);
    EXPECT_NEAR(view().PFDSX(), 0.3f, 1e-6f);
    EXPECT_LT(view().PFDSX(), 0.3f);
    window->MnuSwltShowNormal_Click();
    EXPECT_EQ(view().PFDSX(), 1.0f);
}

// Steps of 50 canvas pixels: the range, the arrow keys and the offset they
// give; zooming out until the drawing fits hides the bar and its offset.
TEST_F(SwltWindow, ScrollRangesFollowTheDrawingAndTheZoom)
{
    makeChain(12);
    open();
    const int width = window->canvas()->width();
    const int32_t extent = window->maxx + 100;
    ASSERT_GT(extent, width);
    ASSERT_TRUE(hBar().isVisible());
    EXPECT_EQ(hBar().maximum(), SwltScrollRanges::maximum(extent, width));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(hBar().value(), 2);
    EXPECT_EQ(view().OffsetX, 100);
    press(Qt::Key_X);
    EXPECT_EQ(view().OffsetX, 100); // zooming keeps the chart point at the corner
    press(Qt::Key_Left);
    EXPECT_EQ(view().OffsetX, 45);
    for (int i = 0; i < 8 && hBar().isVisible(); ++i)
        press(Qt::Key_Z);
    ASSERT_TRUE(hBar().isHidden());
    EXPECT_EQ(view().OffsetX, 0);

    // A scroll ends a hover mode but not a drag, which scrolls with the mouse.
    window->MnuSwltShowNormal_Click();
    window->mouse.strMode = u"PICCANCHANGE"_qs;
    press(Qt::Key_Right);
    EXPECT_EQ(window->mouse.strMode, QString());
    window->mouse.strMode = u"WOKCHANGE"_qs;
    press(Qt::Key_Right);
    EXPECT_EQ(window->mouse.strMode, u"WOKCHANGE"_qs);
    EXPECT_EQ(view().OffsetX, 100);

    // A drawing wider than the bars reach ends at the cap.
    work(12).Cx2 = 3'000'000;
    window->CalPageNum();
    EXPECT_EQ(hBar().maximum(), SwltScrollRanges::Cap);
}

TEST_F(SwltWindow, TheLayoutOnRequestAsksAndCanBeUndone)
{
    makeChain(3);
    open();
    const int32_t laidX = work(2).Cx2;
    const int32_t laidY = work(2).Cy2;
    ScriptedPrompt prompt;
    work(2).Cx2 = 600;
    work(2).Cy2 = 250;
    prompt.answerNext(Prompt::AnswerNo);
    window->mnu_auto_Click();
    EXPECT_EQ(work(2).Cx2, 600);
    EXPECT_EQ(window->resumes().Count(), 0);
    prompt.answerNext(Prompt::AnswerYes);
    window->mnu_auto_Click();
    ASSERT_EQ(prompt.shown().size(), 2);
    const ScriptedPrompt::Shown &asked = prompt.shown()[1];
    EXPECT_EQ(asked.text, u"自动布图将忽略以前的人工调整,继续吗?"_qs);
    EXPECT_EQ(asked.icon, Prompt::Question);
    EXPECT_EQ(asked.buttons, Prompt::YesNo);
    EXPECT_EQ(asked.defaultButton, Prompt::SecondButton);
    EXPECT_EQ(work(2).Cx2, laidX);
    EXPECT_EQ(work(2).Cy2, laidY);
    ASSERT_EQ(window->resumes().Count(), 1);
    EXPECT_EQ(window->resumes().Item(1)->CType, 1);
    EXPECT_TRUE(window->resumes().Item(1)->WorkID.contains(u"2,600,250;"_qs));

    window->DwltResume();
    EXPECT_EQ(work(2).Cx2, 600);
    EXPECT_EQ(work(2).Cy2, 250);
    EXPECT_EQ(window->resumes().Count(), 0);

    // Whatever takes the focus from the window ends its undo history.
    prompt.answerNext(Prompt::AnswerYes);
    window->MnuSwltAutoDraw_Click(); // the snapshot only
    EXPECT_EQ(work(2).Cx2, 600);
    ASSERT_EQ(window->resumes().Count(), 1);
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &away);
    EXPECT_EQ(window->resumes().Count(), 0);
    prompt.texts();
}

// The canvas's right button opens the window's menu; the strip and the
// preview wait for their own windows.
TEST_F(SwltWindow, ARightClickOpensTheMenu)
{
    makeChain(2);
    open();
    QTest::mouseClick(window->canvas(), Qt::RightButton, {}, QPoint(300, 200));
    QMenu *menu = window->viewMenu();
    ASSERT_TRUE(menu->isVisible());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text() + (action->isEnabled() ? u""_qs : u" (off)"_qs);
    EXPECT_EQ(entries, (QStringList {u"自动布图"_qs, u"显示区域图"_qs, u"打印预览"_qs}));
    menu->close();
}

// The window's one menu "预览" stands in its menu bar above the canvas; its
// entries work when clicked there, as they do from the canvas's popup.
TEST_F(SwltWindow, TheMenuBarHoldsTheViewMenu)
{
    makeChain(12);
    open();
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->actions().size(), 1);
    QAction *title = bar->actions()[0];
    EXPECT_EQ(title->text(), u"预览"_qs);
    EXPECT_EQ(window->canvas()->geometry(), QRect(0, bar->height(), 640, 480 - bar->height()));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *menu = title->menu();
    ASSERT_TRUE(menu && menu->isVisible());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList {u"自动布图"_qs, u"显示区域图"_qs, u"打印预览"_qs}));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(window->overviewEntry()).center());
    EXPECT_TRUE(window->overviewEntry()->isChecked());
    ASSERT_TRUE(window->overview()->isVisible());
    EXPECT_EQ(window->overview()->y(), bar->height());
    EXPECT_EQ(window->canvas()->y(), bar->height() + window->overview()->height() + 2);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    ASSERT_TRUE(menu->isVisible());
    QAction *print = menu->actions().last();
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr) << "no preview shown";
        previewed = preview != window.get();
        preview->close();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
    EXPECT_TRUE(previewed);
}

// The preview prints at the window's zoom and puts back the scale it found.
TEST_F(SwltWindow, ThePreviewPrintsAtTheZoomAndGivesTheScaleBack)
{
    makeChain(2);
    open();
    press(Qt::Key_X);
    press(Qt::Key_X);
    PrintSet &print = *state.printSet;
    const float found = view().PFDSX();
    ASSERT_GT(found, 1.0f);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr) << "no preview shown";
        seen = true;
        EXPECT_EQ(preview->parentWidget(), window.get());
        EXPECT_EQ(print.Flag, 单代号);
        EXPECT_EQ(print.Device, 打印预览);
        EXPECT_FLOAT_EQ(print.drawPFDSX(), found);
        preview->close();
    });
    window->DoPreview();
    EXPECT_TRUE(seen);
    EXPECT_EQ(print.Flag, 单代号);
    EXPECT_FLOAT_EQ(view().PFDSX(), found);
    EXPECT_FLOAT_EQ(print.PreviewPFDSX, 1);
}

TEST_F(SwltWindow, TheDisplayKindsAndThePageSetUpRepaint)
{
    makeChain(2);
    open();
    const struct
    {
        void (frmSWLT::*command)();
        const char16_t *style;
    } kinds[] = {
        {&frmSWLT::MnuSwltTimeFirst_Click, u"最早"},   {&frmSWLT::MnuSwltTimeFL_Click, u"最早最迟"},
        {&frmSWLT::MnuSwltTimeLater_Click, u"最迟"},   {&frmSWLT::MnuSwltTimePlan_Click, u"计划"},
        {&frmSWLT::MnuSwltTimegood_Click, u"优化"},    {&frmSWLT::MnuSwltTimePP_Click, u"计划实际"},
        {&frmSWLT::MnuSwltTimePra_Click, u"实际"},
    };
    QImage &canvas = window->canvas()->picture();
    for (const auto &kind : kinds) {
        canvas.fill(Qt::magenta);
        (window.get()->*kind.command)();
        EXPECT_EQ(view().Pstyle, QString::fromUtf16(kind.style));
        EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white)) << view().Pstyle.toStdString();
    }

    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto *dialog = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->Command3->click();
    });
    canvas.fill(Qt::magenta);
    window->cmd设置_Click();
    EXPECT_EQ(caption, u"页面设置----单代号 "_qs);
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(SwltWindow, FindScrollsToTheCurrentWorkAndMarksIt)
{
    makeChain(12);
    open();
    ScriptedPrompt prompt;
    work(5).drawNum = 0;
    state.CurrentTask = state.Tasks->Item(u"5"_qs);
    window->MnuSwltFind_Click();
    EXPECT_EQ(prompt.texts(), QStringList {u"不存在代号为(5)的工作"_qs});
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::NoIcon);

    state.CurrentTask = state.Tasks->Item(u"12"_qs);
    const int32_t x = work(12).Cx2;
    window->MnuSwltFind_Click();
    EXPECT_EQ(work(12).Cx2, x); // finding moves nothing
    EXPECT_GT(hBar().value(), 0);
    EXPECT_LE(hBar().value(), hBar().maximum());
    EXPECT_EQ(view().OffsetX, SwltScrollRanges::offsetFor(hBar().value(), 1));
    const QRect mark = window->mouse.rcMark;
    EXPECT_EQ(mark.left(), x - view().OffsetX);
    ASSERT_TRUE(QRect(QPoint(0, 0), window->canvas()->size()).contains(mark));
    // A red frame three pixels wide with a thin line of the inverse down its middle.
    const QImage &canvas = window->canvas()->picture();
    const int midY = mark.center().y();
    EXPECT_EQ(canvas.pixelColor(mark.left() + 1, midY), QColor(Qt::red));
    EXPECT_NE(canvas.pixelColor(mark.left(), midY), QColor(Qt::red));
}

// Notes are kept at zoom 1; zooming and closing leave them as they are.
TEST_F(SwltWindow, NotesKeepTheirGeometryAndTheNoteUnderEditIsDeleted)
{
    makeChain(2);
    view().DTXTS = std::make_shared<CTxtS>();
    const CTxtPtr note = view().DTXTS->Add(u"说明"_qs, 33, 47, 61, 23, 0, u"DejaVu Sans"_qs, 9);
    view().DPICS = std::make_shared<CPics>();
    const auto pic = std::make_shared<CPic>();
    pic->pic = std::make_shared<const QImage>(10, 10, QImage::Format_RGB32);
    pic->Pleft = 15;
    pic->Ptop = 25;
    pic->Pwidth = 35;
    pic->Pheight = 45;
    view().DPICS->AddEx(pic);
    open();
    for (int key : {Qt::Key_X, Qt::Key_X, Qt::Key_Z, Qt::Key_Z, Qt::Key_Z})
        press(key);
    window.reset();
    EXPECT_EQ(note->Mleft, 33);
    EXPECT_EQ(note->Mtop, 47);
    EXPECT_EQ(note->MWIDTH, 61);
    EXPECT_EQ(note->MHEIGHT, 23);
    EXPECT_EQ(note->MFSIZE, 9);
    EXPECT_EQ(pic->Pleft, 15);
    EXPECT_EQ(pic->Pwidth, 35);

    open();
    press(Qt::Key_Delete); // nothing under edit
    EXPECT_EQ(view().DTXTS->Count(), 1);
    window->mouse.strMode = u"TXTCANCHANGE"_qs;
    window->mouse.strTxtID = QString::number(note->Id);
    press(Qt::Key_Delete);
    EXPECT_EQ(view().DTXTS->Count(), 0);
    EXPECT_EQ(window->mouse.strTxtID, u"0"_qs);
    EXPECT_EQ(window->mouse.strMode, QString());
    window->MnuSwltDelPic_Click(); // no picture under edit
    EXPECT_EQ(view().DPICS->Count(), 1);
}

} // namespace

} // namespace varo
