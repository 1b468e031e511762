// The preview of the sample plan's bar chart through real events: the
// chart's popup opens it, a thumbnail pressed shows its page zoomed, "退出"
// closes it and the page model is the window's again; "宽-" narrows the
// chart and "全部打印" prints every page, down each column first.
#include "controlfixture.h"
#include "pdfreading.h"
#include "previewopening.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "memorygrid.h"

#include "device/printset.h"
#include "model/ctasks.h"
#include "previewwindow/frmpreview.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewsources.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"
#include "previewwindow/pagegridlayout.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"
#include "views/chdt.h"

#include <QApplication>
#include <QFileInfo>
#include <QWindow>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varo {

namespace {

void rightClick(QWidget &widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

//! Pixels of \a image inside \a box that are neither white nor \a ground.
int drawnPixels(const QImage &image, QRect box, QRgb ground)
{
    int drawn = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2) {
            const QRgb p = image.pixel(x, y) | 0xFF000000;
            drawn += p != qRgb(255, 255, 255) && p != ground ? 1 : 0;
        }
    return drawn;
}

/*!
 * Notes the caption of every tool button a mouse press lands on while it
 * lives, and keeps the press from the button: nothing is clicked.
 */
class ButtonsPressed : public QObject
{
public:
    ButtonsPressed() { qApp->installEventFilter(this); }
    ~ButtonsPressed() override { qApp->removeEventFilter(this); }

    QStringList captions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QToolButton *>(watched);
        if (!button || event->type() != QEvent::MouseButtonPress)
            return false;
        captions << button->text();
        return true;
    }
};

//! A copy of the control's task grid whose texts fail once armed: a page drawing failing mid-page.
class FailingGrid : public MemoryGrid
{
public:
    explicit FailingGrid(const TaskGrid &grid)
    {
        cols = grid.Cols();
        rows = grid.Rows();
        for (int32_t col = 0; col < cols; ++col) {
            widths[col] = grid.ColWidth(col);
            cells[{0, col}] = grid.TextMatrix(0, col);
        }
    }

    QString TextMatrix(int32_t row, int32_t column) const override
    {
        if (failing)
            throw std::runtime_error("grid gone");
        return MemoryGrid::TextMatrix(row, column);
    }

    bool failing = false;
};

class PreviewWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        control->setAllowPopMenu(true);
    }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = placedControl(1200, 600, files);
};

TEST_F(PreviewWindow, ThePopupOpensItAndAPressedThumbnailShowsItsPage)
{
    PrintSet &print = *control->gPrintSet();
    const CTaskPtr first = *control->shownTasks()->begin();
    const RECT bar = control->gHDT()->GetTaskRect(*first);
    rightClick(control->canvas(), {(bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2});
    auto *menu = control->findChild<QMenu *>(u"popmenu"_qs);
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *preview = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == u"打印预览"_qs)
            preview = action;
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no preview shown";
        seen = true;
        const auto close = qScopeGuard([window] { QTest::mouseClick(window->Command5(), Qt::LeftButton); });
        // Maximising may still resize the window, which lays the thumbnails out again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EXPECT_EQ(print.Device, 打印预览);
        PictureBox &area = *window->pageArea();
        const PageGridLayout &grid = window->navigation().grid();
        const QRect first(grid.corner(0, 0), QSize(grid.ThumbW, grid.ThumbH));
        ASSERT_TRUE(area.rect().contains(first));
        EXPECT_GT(drawnPixels(area.picture(), first, qRgb(128, 128, 128)), 20) << "the first thumbnail shows its chart";
        EXPECT_FALSE(window->Command3()->isEnabled());

        sendMouse(area, QEvent::MouseMove, first.center().x(), first.center().y());
        EXPECT_EQ(area.cursor().shape(), Qt::PointingHandCursor);
        sendMouse(area, QEvent::MouseButtonPress, first.center().x(), first.center().y());
        sendMouse(area, QEvent::MouseButtonRelease, first.center().x(), first.center().y());
        PictureBox &page = *window->zoomedPage();
        ASSERT_TRUE(page.isVisible());
        EXPECT_EQ(page.pos(), QPoint(5, 5));
        EXPECT_GT(page.width(), first.width()) << "zoomed to 80 %, larger than the thumbnail";
        EXPECT_GT(drawnPixels(page.picture(), page.picture().rect(), qRgb(255, 255, 255)), 200);
        EXPECT_TRUE(window->Command3()->isEnabled());
        // The tool bar shows the zoom list once it lays itself out.
        EXPECT_TRUE(QTest::qWaitFor([window] { return window->zoomList()->isVisible(); }, 1000));
        EXPECT_TRUE(page.isVisible());
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(preview).center());
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(print.Device, 窗体);
    EXPECT_EQ(print.Flag, 横道图);
    EXPECT_EQ(print.PFDSX(), 1);
    EXPECT_EQ(print.mCurPageX, -1);
}

/*!
 * Every button of the tool bar keeps its place in both views, so that no
 * place changes meaning: a press at a button's place in the page grid
 * lands on that button in the single-page view too, and a click at the
 * place of "退出" closes the single-page view's preview without printing.
 */
TEST_F(PreviewWindow, EveryButtonKeepsItsPlaceInBothViews)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"pages.pdf"_qs);
    PrintOutput output(pdf, 96);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    bool closed = false;
    inPreview(*control, 横道图, [&](FrmPreview &window) {
        QTest::qWait(100);
        QWindow *screen = window.windowHandle();
        QList<QPoint> places;
        QStringList captions;
        for (QToolButton *button : window.toolbar()->findChildren<QToolButton *>())
            if (button->isVisible() && !button->text().isEmpty()) {
                places << button->mapTo(&window, button->rect().center());
                captions << button->text();
            }
        ASSERT_TRUE(captions.contains(u"退出"_qs) && captions.contains(u"全部打印"_qs)) << captions.join(u' ').toStdString();
        // The button each press lands on, kept from acting on it.
        const auto pressEach = [&] {
            ButtonsPressed pressed;
            for (const QPoint place : places)
                QTest::mouseClick(screen, Qt::LeftButton, {}, place);
            return pressed.captions.join(u' ').toStdString();
        };
        EXPECT_EQ(pressEach(), captions.join(u' ').toStdString()) << "in the page grid";

        const PageGridLayout &grid = window.navigation().grid();
        const QPoint first = QRect(grid.corner(0, 0), QSize(grid.ThumbW, grid.ThumbH)).center();
        sendMouse(*window.pageArea(), QEvent::MouseMove, first.x(), first.y());
        sendMouse(*window.pageArea(), QEvent::MouseButtonPress, first.x(), first.y());
        sendMouse(*window.pageArea(), QEvent::MouseButtonRelease, first.x(), first.y());
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.zoomList()->isVisible(); }, 1000));
        EXPECT_EQ(pressEach(), captions.join(u' ').toStdString()) << "in the single-page view";

        QTest::mouseClick(screen, Qt::LeftButton, {}, places[captions.indexOf(u"退出"_qs)]);
        closed = !window.isVisible();
    });
    EXPECT_TRUE(closed) << "the click at the place of 退出 closes the preview";
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    output.close();
    EXPECT_FALSE(QFileInfo(pdf).size() > 0 && pdfreading::pdfPages(pdf) > 0) << "nothing printed";
}

/*!
 * Back in the page grid from a page opened by a click, the first click on a
 * thumbnail opens its page, however few moves the pointer made on its way.
 */
TEST_F(PreviewWindow, BackInThePageGridTheFirstClickOnAThumbnailOpensIt)
{
    inPreview(*control, 横道图, [&](FrmPreview &window) {
        QTest::qWait(100);
        QWindow *screen = window.windowHandle();
        const PageGridLayout &grid = window.navigation().grid();
        const QPoint first =
            window.pageArea()->mapTo(&window, QRect(grid.corner(0, 0), QSize(grid.ThumbW, grid.ThumbH)).center());
        PictureBox &page = *window.zoomedPage();
        QTest::mouseClick(screen, Qt::LeftButton, {}, first);
        ASSERT_TRUE(page.isVisible()) << "a click opens the page";
        QTest::mouseClick(screen, Qt::LeftButton, {}, page.mapTo(&window, QPoint(20, 20)));
        ASSERT_FALSE(page.isVisible()) << "a click on the page goes back to the page grid";
        QTest::mouseClick(screen, Qt::LeftButton, {}, first);
        EXPECT_TRUE(page.isVisible()) << "the first click back in the page grid opens the page";
        EXPECT_TRUE(window.Command3()->isEnabled());
    });
}

// Narrowed until few pages are left, all of them go to the printer, a job each, column by column.
TEST_F(PreviewWindow, NarrowedThenPrintedWholeTheNumberedPagesComeOutColumnByColumn)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"pages.pdf"_qs);
    PrintOutput output(pdf, 96);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    PrintSet &print = *control->gPrintSet();
    int16_t across = 0;
    int16_t down = 0;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no preview shown";
        const auto close = qScopeGuard([window] { QTest::mouseClick(window->Command5(), Qt::LeftButton); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const float dayWidth = print.UnitX();
        const int16_t widest = print.PnumX;
        for (int press = 0; press < 12 && print.PnumX > 2; ++press)
            QTest::mouseClick(window->Command2(1), Qt::LeftButton);
        EXPECT_LT(print.UnitX(), dayWidth * 0.9f * 1.001f);
        EXPECT_LT(print.PnumX, widest);
        across = print.PnumX;
        down = print.PnumY;
        QTest::mouseClick(window->Command4(), Qt::LeftButton);
        EXPECT_EQ(print.Device, 打印预览);
    });
    control->DoPreview();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    ASSERT_TRUE(output.close());
    ASSERT_GT(across * down, 1);
    EXPECT_EQ(pdfreading::pdfPages(pdf), across * down);
    QList<int> printed;
    QList<int> expected;
    for (const QString &text : pdfreading::pageTexts(pdf))
        printed.append(pdfreading::printedPageNumber(text));
    for (int col = 0; col < across; ++col)
        for (int row = 0; row < down; ++row)
            expected.append(row * across + col + 1);
    EXPECT_EQ(printed, expected);
}

// "全部打印" whose drawing fails mid-page with an error of any kind: the
// failure is shown and the preview draws on its own target again.
TEST_F(PreviewWindow, PrintingAllPagesThatFailsMidPageGivesThePreviewItsTargetBack)
{
    QTemporaryDir folder;
    PrintOutput output(folder.filePath(u"pages.pdf"_qs), 96);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    ControlState &state = control->state();
    PrintSet &print = *state.printSet;
    print.InitPrintSet();
    control->ComputePreviewPages();
    FailingGrid grid(control->grid());
    const PreviewSources sources{
        print,
        PagePlan{*state.Project, *state.Calendar, *state.Tasks, *control->shownTasks()},
        ChartSettings{&grid, int16_t(state.DaysBeforeStart), state.TimeRuler_Vert != 0, state.dwltLineWidth,
                      state.DwltNodeSize},
        PageSetupSources{print, state, *state.Project, *state.Calendar, state.colorChooser(), state.fontChooser()},
        state.RemarkTexts};
    FrmPreview window(sources, PreviewChart{print.mHDT, nullptr}, control.get());
    const float zoom = print.mHDT->PFDSX();
    ASSERT_EQ(print.Device, 打印预览);
    grid.failing = true;
    window.Command4()->click();
    EXPECT_EQ(print.Device, 打印预览);
    EXPECT_EQ(print.Flag, 横道图);
    EXPECT_FLOAT_EQ(print.mHDT->PFDSX(), zoom);
    EXPECT_TRUE(prompt.texts().join(u'|').contains(u"grid gone"_qs)) << prompt.texts().join(u'|').toStdString();
}

} // namespace

} // namespace varo
