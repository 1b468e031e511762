// The WBS window: its scroll and zoom rules, the window on a small plan kept
// in a working database, and its print preview on the sample plan.
#include "wbswindow/frmwbs.h"

#include "../pagedraw/pdfreading.h"
#include "fakeprinters.h"
#include "qstringprinter.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "worktree.h"

#include "db/database.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "pagesetup/frmpagesetup.h"
#include "pagesetup/marginstab.h"
#include "previewwindow/frmpreview.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "store/wbstreeworks.h"
#include "store/workingdatabase.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"
#include "wbswindow/wbsscrollbars.h"
#include "wbswindow/wbszoom.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varo {

namespace {

TEST(WbsScrollBars, ABarShowsOnceTheDiagramAndItsMarginOutgrowThePictureUpToTheCap)
{
    const struct
    {
        double zoomed;
        int32_t shown;
        std::optional<int32_t> maximum;
    } cases[] = {
        {100, 300, std::nullopt}, {100.5, 300, 0}, {1300, 300, 24}, {1326, 300, 25}, {1e7, 300, 32760},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WbsScrollBars::maximum(c.zoomed, c.shown), c.maximum) << c.zoomed << " over " << c.shown;
}

// The bars count 50 pixels of the zoomed picture a step; the offsets are zoom-1 pixels.
TEST(WbsScrollBars, TheOffsetIsFiftyAStepOverTheZoom)
{
    const struct
    {
        int32_t value;
        float zoom;
        int32_t offset;
    } cases[] = {{3, 1, 150}, {3, 2, 75}, {3, 0.5f, 300}, {32760, 0.2f, 8190000}};
    for (const auto &c : cases)
        EXPECT_EQ(WbsScrollBars::offsetFor(c.value, c.zoom), c.offset) << c.value << " at " << c.zoom;
}

TEST(WbsZoom, StepsOfOneAndAHalfStopAtTenAndAtOneFifth)
{
    const struct
    {
        float (*step)(float);
        float from;
        float to;
    } cases[] = {{WbsZoom::zoomedIn, 2, 3},      {WbsZoom::zoomedIn, 8, 10},      {WbsZoom::zoomedIn, 10, 10},
                 {WbsZoom::zoomedOut, 3, 2},     {WbsZoom::zoomedOut, 0.25f, 0.2f}, {WbsZoom::zoomedOut, 0.3f, 0.2f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(c.step(c.from), c.to) << c.from;
}

class WbsWindow : public ::testing::Test
{
protected:
    WbsWindow()
    {
        CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        PrintSet &page = *state.printSet;
        page.pWcm = 29.7f;
        page.pHcm = 21;
        page.bUPcm = page.bDOWNcm = page.bLcm = page.bRcm = 1.5f;
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 9;
        page.setWorkFont(font);
        state.Project->Name = u"办公楼"_qs;
    }

    //! A work of the plan and its row in the works table.
    CTask &add(int32_t id, const QString &wbs, int32_t parent = 0, int16_t flow = 0)
    {
        const CTaskPtr w = CTask::create();
        w->Id = id;
        w->Name = u"工作"_qs + QString::number(id);
        w->WBS = wbs;
        w->Flow = flow;
        fileWork(*state.Tasks, w, parent);
        row(id, wbs, flow);
        return *w;
    }

    void row(int32_t id, const QString &wbs, int16_t flow = 0)
    {
        state.liveDatabase().execute(u"insert into 工作表 (ID, WBS, Flow) values (?, ?, ?)"_qs, {id, wbs, int(flow)});
    }

    void open()
    {
        window = std::make_unique<frmWBS>(state);
        window->resize(640, 480);
        window->show();
        QApplication::processEvents();
    }

    CTask &work(int32_t id) const { return *state.Tasks->Item(QString::number(id)); }
    float zoom() const
    {
        state.printSet->Flag = 画WBS树;
        return state.printSet->PFDSX();
    }

    ScriptedPrompt prompt;
    ControlState state;
    std::unique_ptr<frmWBS> window;
};

// The works table gives the columns' order: rows marked cut (in any case),
// rows of flow code 20 or more and rows whose work the plan does not hold
// get no column.
TEST_F(WbsWindow, TheColumnsFollowTheWorksTableLeavingCutAndFlowRowsOut)
{
    add(4, u"2"_qs);
    add(1, u"1"_qs);
    add(2, u"1.1"_qs, 1);
    CTask &cut = add(5, u"Cut1.2"_qs, 1);
    cut.Left = 5000;
    add(3, u"1.3"_qs, 1);
    add(6, u"1.4"_qs, 1, 20);
    row(99, u"1.5"_qs);
    EXPECT_EQ(WbsTreeWorkIds(state.liveDatabase()), (std::vector<int32_t>{1, 2, 3, 99, 4}));
    open();
    EXPECT_EQ(state.printSet->Flag, 画WBS树);
    EXPECT_EQ(window->windowTitle(), u"WBS结构"_qs);
    const int32_t w = window->layout().lngBoxWidth;
    ASSERT_GT(w, 0);
    EXPECT_EQ(work(2).Left, 20);
    EXPECT_EQ(work(3).Left, 20 + w + 20);
    EXPECT_EQ(work(4).Left, 20 + 2 * (w + 20));
    EXPECT_EQ(cut.Left, 5000);
    EXPECT_EQ(window->layout().lngWbsWidth, work(4).Right);
    // The small tree fits: no bars; the frame of work 2's box is drawn at its place.
    EXPECT_FALSE(window->hScroll()->isVisible());
    EXPECT_FALSE(window->vScroll()->isVisible());
    const QImage &canvas = window->canvas()->picture();
    EXPECT_EQ(canvas.pixel(20, work(2).Top + 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(18, work(2).Top + 5), qRgb(255, 255, 255));
}

// Zoom and scrolling change how the boxes are drawn, never the boxes the works keep.
TEST_F(WbsWindow, ZoomAndScrollingLeaveTheStoredBoxesAtZoomOne)
{
    for (int32_t id = 1; id <= 40; ++id)
        add(id, u"%1"_qs.arg(id, 3, 10, QChar(u'0')));
    open();
    const int32_t left = work(40).Left;
    ASSERT_TRUE(window->hScroll()->isVisible());
    EXPECT_FALSE(window->vScroll()->isVisible());
    window->MnudwltExtend1_Click();
    window->MnudwltExtend1_Click();
    EXPECT_FLOAT_EQ(zoom(), 2.25f);
    EXPECT_EQ(work(40).Left, left);
    window->hScroll()->setValue(3);
    EXPECT_EQ(state.printSet->OffsetX(), 67) << "3 steps of 50 pixels at zoom 2.25";
    const double z = zoom();
    const int x = qRound(z * (work(3).Left - 67));
    EXPECT_EQ(window->canvas()->picture().pixel(x, qRound(z * work(3).Top) + 10), qRgb(0, 0, 0));
    // Activating the window lays the tree out again with the same boxes.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(work(40).Left, left);
    window->MnudwltReduce1_Click();
    EXPECT_FLOAT_EQ(zoom(), 1.5f);
    EXPECT_EQ(state.printSet->OffsetX(), WbsScrollBars::offsetFor(window->hScroll()->value(), 1.5f));
}

//! The sample plan open in a control, its WBS window shown.
class WbsSamplePlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
        window.emplace(state);
        window->resize(800, 600);
        window->show();
        QApplication::processEvents();
    }

    //! The tree's pages before and after \a gesture in its preview, which is closed after it.
    std::pair<int32_t, int32_t> pagesAround(const std::function<void(FrmPreview &)> &gesture)
    {
        const PrintSet &print = *state.printSet;
        std::pair<int32_t, int32_t> pages;
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr) << "no preview shown";
            const auto close = qScopeGuard([preview] { QTest::mouseClick(preview->Command5(), Qt::LeftButton); });
            pages.first = print.PnumX * print.PnumY;
            gesture(*preview);
            pages.second = print.PnumX * print.PnumY;
        });
        window->DoPreview();
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
        return pages;
    }

    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control = std::make_unique<UserControl1>(nullptr, std::make_shared<ScriptedFileChooser>());
    ControlState &state = control->state();
    std::optional<frmWBS> window;
};

// The preview's width button scales the whole tree: its pages are counted
// again at the new scale, as the window counts them.
TEST_F(WbsSamplePlan, TheWidthButtonCountsTheTreesPagesAgain)
{
    const auto [before, after] = pagesAround([](FrmPreview &preview) {
        for (int i = 0; i < 8; ++i)
            QTest::mouseClick(preview.Command2(0), Qt::LeftButton);
    });
    ASSERT_GT(before, 0);
    EXPECT_GT(after, before) << "the tree at 2.1 times its size on " << after << " pages";
}

// Wider margins, set from the preview's page set-up, leave less of each
// sheet to the tree: its pages are counted again on the new sheets. The
// set-up takes margins only with a printer: one is pinned.
TEST_F(WbsSamplePlan, ThePreviewsPageSetUpCountsTheTreesPagesAgain)
{
    FakePrinters printers{{{u"Office"_qs, {{u"A4"_qs, 9, {11907, 16839}}}}}};
    QTemporaryDir folder;
    PrintOutput output(folder.filePath(u"wbs.pdf"_qs), 96);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    const auto [before, after] = pagesAround([](FrmPreview &preview) {
        QTimer::singleShot(0, [] {
            auto *setup = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr) << "no page set-up shown";
            for (QLineEdit *margin : setup->marginsTab()->Text1Margin)
                margin->setText(u"6厘米"_qs);
            setup->Cmd确定->click();
        });
        QTest::mouseClick(preview.Command1(0), Qt::LeftButton);
    });
    ASSERT_GT(before, 0);
    EXPECT_GT(after, before) << "the tree within 6 cm margins on " << after << " pages";
}

// The sample plan's preview: the tree's pages drawn, printed whole into a
// PDF through the preview's output, titled after the project; the window's
// zoom and the works' boxes as they were afterwards.
TEST_F(WbsSamplePlan, ThePreviewShowsAndPrintsTheTreesPages)
{
    if (pdfreading::toolsMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    const CTaskPtr first = state.Tasks->Item(1);
    const RECT box{first->Left, first->Top, first->Right, first->Bottom};
    ASSERT_GT(box.Right, box.Left);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"wbs.pdf"_qs);
    PrintOutput output(pdf, 96);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    PrintSet &print = *state.printSet;
    int32_t pages = 0;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr) << "no preview shown";
        const auto close = qScopeGuard([preview] { QTest::mouseClick(preview->Command5(), Qt::LeftButton); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        EXPECT_EQ(print.Flag, 画WBS树);
        EXPECT_EQ(print.Ttext(), state.Project->Name + u"WBS结构图"_qs);
        EXPECT_EQ(first->Left, box.Left) << "the boxes are scaled when drawn";
        const QImage &area = preview->pageArea()->picture();
        int inked = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                inked += (area.pixel(x, y) | 0xFF000000) == qRgb(255, 0, 0) ? 1 : 0;
        EXPECT_GT(inked, 20) << "the thumbnails show the red connectors";
        pages = print.PnumX * print.PnumY;
        QTest::mouseClick(preview->Command4(), Qt::LeftButton);
    });
    window->DoPreview();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    ASSERT_TRUE(output.close());
    ASSERT_GT(pages, 0);
    EXPECT_EQ(pdfreading::pdfPages(pdf), pages);
    const QString text = pdfreading::withoutSpace(pdfreading::pageTexts(pdf).join(QString()));
    EXPECT_TRUE(text.contains(state.Project->Name + u"WBS结构图"_qs)) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(first->Name.left(1))) << text.left(200).toStdString();
    EXPECT_EQ(print.Flag, 画WBS树);
    EXPECT_EQ(print.Device, 窗体);
    EXPECT_FLOAT_EQ(print.PFDSX(), 1);
    EXPECT_EQ(first->Left, box.Left);
}

} // namespace

} // namespace varo
