/*
 * Drives the network window, and the call that opens it, through Qt events and direct calls, then
 * compares bar positions, view state, drawn pixels and prompts. A chain plan supplies layout and
 * drawing functions that count their calls; the last test passes the real ones. Window and tests
 * share one state, above all the page model printSet and its mDWLT view, so tests set fields there
 * before an action and read them after. The window is shown and pending events are run before
 * results are checked, and modal dialogs are answered by timers queued before they open.
 */
#include "netwindow/frmdwlt.h"
#include "ui/picturebox.h"
#include "netwindow/controlnetworkops.h"
#include "netwindow/showdwlt.h"
#include "pagesetup/frmpagesetup.h"
#include "schedule/schedulecalc.h"

#include "base/vberror.h"
#include "db/database.h"
#include "db/tablecursor.h"
#include "dialogs/controlglobals.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"

#include "generatedplan.h"
#include "memoryworkstore.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "stubnetwork.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <stdexcept>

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

// Sends the key straight to the window and returns after it is handled, so no focus is needed and
// the effect can be checked at once.
void press(QWidget &window, int key, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&window, &event);
}

struct OpenWindow
{
    explicit OpenWindow(int works = 20) : plan(state, works)
    {
        window = std::make_unique<frmDWLT>(state, globals, plan.network());
        // A fixed size keeps the visible rows and days, and so the scroll ranges, the same in each
        // test.
        window->resize(800, 500);
        window->show();
        QApplication::processEvents();
    }

    ControlState state;
    ControlGlobals globals;
    ChainNetwork plan;
    // Declared last so that it is destroyed first, while the state, globals and plan it was built
    // on still exist.
    std::unique_ptr<frmDWLT> window;
};

} // namespace

TEST(frmDWLT, OpeningWithoutNodesLaysOutThenDrawsEveryPane)
{
    OpenWindow w;
    EXPECT_EQ(w.plan.regenerated, 1);
    EXPECT_GT(w.state.dNodes->Count(), 0);
    EXPECT_GE(w.plan.drawn, 1);
    EXPECT_EQ(w.plan.lastMode, DwltNetworkOps::Window);
    EXPECT_GT(inked(w.window->canvas()->picture()), 0);
    EXPECT_GT(inked(w.window->rulerStrip()->picture()), 0);
    EXPECT_EQ(w.window->rulerStrip()->height(), 57); // 1.5 cm
    EXPECT_EQ(w.window->canvas()->y(), 57);
    EXPECT_EQ(w.state.printSet->Flag, 双代号);
    EXPECT_EQ(w.state.printSet->mDWLT->WorkOper, 移动);
    EXPECT_FALSE(w.state.bnAutoDwlt);

    // With nodes in place a second opening keeps them; a pending regeneration lays out again.
    frmDWLT again(w.state, w.globals, w.plan.network());
    // The state is shared with the first window, so its nodes are already there and no second
    // layout runs.
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(w.plan.regenerated, 1);
    // The flag overrules the nodes in place, which brings the count to 2.
    w.state.bnAutoDwlt = true;
    frmDWLT pending(w.state, w.globals, w.plan.network());
    pending.show();
    QApplication::processEvents();
    EXPECT_EQ(w.plan.regenerated, 2);
}

// "图形参数" of the canvas menu sets up the double-code network's pages, then draws the window again.
TEST(frmDWLT, ItsChartOptionsSetUpTheNetworksPagesThenDrawAgain)
{
    OpenWindow w;
    const int drawn = w.plan.drawn;
    QAction *options = nullptr;
    for (const QMenu *menu : w.window->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("图形参数"))
                options = action;
    ASSERT_NE(options, nullptr);
    QString caption;
    // Queued before the trigger, because the dialog is modal and trigger returns only after it
    // closes; the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [&caption] {
        auto *dialog = dynamic_cast<Frm页面设置 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->Command3->click();
    });
    options->trigger();
    EXPECT_EQ(caption, QStringLiteral("页面设置----双代号"));
    EXPECT_GT(w.plan.drawn, drawn);
    EXPECT_EQ(w.state.printSet->Flag, 双代号);
}

TEST(frmDWLT, AFailedLayoutIsSaidOnceAndOnlyTheLayoutCommandRunsItAgain)
{
    ScriptedPrompt prompt;
    ControlState state;
    ChainNetwork plan(state);
    plan.failure = DwltLayoutFailure::EngineFailed;
    ControlGlobals globals;
    frmDWLT window(state, globals, plan.network());
    window.resize(800, 500);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(plan.regenerated, 1);
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("网络图自动布图失败！")});

    // Each resize gives the window an occasion to lay out while there are still no nodes. The
    // failed attempt must be remembered, or the same message would come up again at each size.
    for (int width : {700, 900, 650}) {
        window.resize(width, 400);
        QApplication::processEvents();
    }
    EXPECT_EQ(plan.regenerated, 1);
    EXPECT_EQ(prompt.texts().size(), 1);

    plan.failure = DwltLayoutFailure::None;
    // The command is an explicit request, so it tries again although the automatic layout has
    // given up; this time it succeeds and adds no prompt.
    window.mnu_autoDwlt_Click();
    EXPECT_EQ(plan.regenerated, 2);
    EXPECT_GT(state.dNodes->Count(), 0);
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST(frmDWLT, AnErrorOfAnyKindInAnEventIsShownAndStopsThere)
{
    ScriptedPrompt prompt;
    ControlState state;
    ChainNetwork plan(state);
    DwltNetworkOps network = plan.network();
    // An int is no std::exception, so a handler for that type alone would miss it. The prompt then
    // shows the standard text of error 51.
    network.RegenerateDwlt = []() -> DwltLayoutFailure { throw 7; };
    ControlGlobals globals;
    frmDWLT window(state, globals, network);
    window.resize(800, 500);
    // Qt does not support exceptions that leave an event handler, so the window must catch it
    // itself.
    EXPECT_NO_THROW(window.show());
    QApplication::processEvents();
    EXPECT_EQ(prompt.texts(), QStringList {VbError::standardDescription(51)});
}

TEST(frmDWLT, ARedrawGivesThePageModelsChartKindAndDeviceBackOnEveryPath)
{
    ControlState state;
    ChainNetwork plan(state);
    bool failing = false;
    DwltNetworkOps network = plan.network();
    // The capture copies the plan's own drawing function before the member is replaced; calling
    // network.DrawDwlt from inside would call the wrapper itself. The failing flag is held by
    // reference, so each case can switch it after the window is built.
    network.DrawDwlt = [&failing, draw = network.DrawDwlt](CDWLT &view, DrawObject &target, MoxMeta &meta,
                                                           const RECT &clip, DwltNetworkOps::Mode mode) {
        // Thrown ahead of the plan's function, so a failed drawing is not counted.
        if (failing)
            throw std::runtime_error("drawing failed");
        draw(view, target, meta, clip, mode);
    };
    ControlGlobals globals;
    frmDWLT window(state, globals, network);
    window.resize(800, 500);
    window.show();
    QApplication::processEvents();
    PrintSet &ps = *state.printSet;
    const struct
    {
        const char *path;
        操作类型 nowWork;
        bool fails;
        int drawings;
    } cases[] = {
        {"drawn", 空类型, false, 1},
        {"skipped while a picture is placed", 增加图元, false, 0},
        {"failed", 空类型, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A chart kind other than the network's, so a redraw that leaves its own behind shows up.
        // Kind and device are set again for each case.
        ps.Flag = 横道图;
        ps.Device = 打印预览;
        ps.mDWLT->NowWork = c.nowWork;
        failing = c.fails;
        const int before = plan.drawn;
        if (c.fails)
            EXPECT_THROW(window.DwltRedraw(), std::runtime_error);
        else
            window.DwltRedraw();
        EXPECT_EQ(plan.drawn - before, c.drawings);
        EXPECT_EQ(ps.Flag, 横道图);
        EXPECT_EQ(ps.Device, 打印预览);
    }
}

TEST(frmDWLT, KeysZoomWithinTheBoundsAndScrollByRows)
{
    OpenWindow w;
    PrintSet &ps = *w.state.printSet;
    w.state.printSet->mDWLT->WorkOper = 移动工作名称; // names being moved: no zooming in
    press(*w.window, Qt::Key_F7);
    EXPECT_FLOAT_EQ(ps.UnitX(), 20);
    w.window->DwltDefault();
    press(*w.window, Qt::Key_F7);
    EXPECT_FLOAT_EQ(ps.UnitX(), 24);
    const double firstDay = w.state.printSet->mDWLT->LeftDay;
    press(*w.window, Qt::Key_F8);
    press(*w.window, Qt::Key_F8);
    EXPECT_FLOAT_EQ(ps.UnitX(), 20 / 1.2f);
    EXPECT_EQ(w.state.printSet->mDWLT->LeftDay, firstDay);

    QScrollBar &h = *w.window->hScroll();
    press(*w.window, Qt::Key_Right);
    EXPECT_EQ(h.value(), 1);
    // The bar's 0 stands for the day before the start, 45291, so one step right brings 45292 to
    // the left edge.
    EXPECT_EQ(w.state.printSet->mDWLT->LeftDay, 45292 - 1 + 1);
    press(*w.window, Qt::Key_Left);
    press(*w.window, Qt::Key_Left); // at the bar's start: nothing
    EXPECT_EQ(h.value(), 0);
}

TEST(frmDWLT, ThePointerFollowsTheObjectUnderTheMousePastTheInfoBar)
{
    OpenWindow w;
    CDWLT &view = *w.state.printSet->mDWLT;
    view.bShowInfoBar = true;
    view.mInfoBarW = 100;
    RECT arrow;
    view.GetObjectRect(arrow, QStringLiteral("2"), 实工作);
    const float x = float(arrow.Left + 10);
    // The canvas's x includes the info bar's 100 pixels and the arrow's rectangle does not, so
    // they are added to hit the arrow.
    w.window->ObjectAt(x + 100, float(arrow.Top), w.window->canvas(), false);
    EXPECT_EQ(view.CatchType, 实工作);
    EXPECT_EQ(view.CatchName, QStringLiteral("2"));
    EXPECT_EQ(w.window->canvas()->cursor().shape(), Qt::SizeVerCursor);
    // Without them the point falls 90 pixels left of the arrow, where nothing is caught; the
    // earlier catch and cursor must be cleared.
    w.window->ObjectAt(x, float(arrow.Top), w.window->canvas(), false);
    EXPECT_EQ(view.CatchType, 空图元);
    EXPECT_EQ(w.window->canvas()->cursor().shape(), Qt::ArrowCursor);
}

TEST(frmDWLT, AVerticalStepIsOneRowAtEveryZoom)
{
    OpenWindow w(200);
    QScrollBar &v = *w.window->vScroll();
    for (float zoom : {1.0f, 2.0f}) {
        w.state.printSet->mDWLT->setPFDSX(zoom);
        w.window->ChangeScroll();
        ASSERT_TRUE(v.isVisible() || v.maximum() > 0);
        // The bar signals a value only when it changes, and on the second pass it may still stand
        // at 3; going to 0 first makes the next call a real change.
        v.setValue(0);
        v.setValue(3);
        EXPECT_EQ(w.state.printSet->mDWLT->OffsetY, 60) << zoom; // three 20-pixel rows at zoom 1
    }
}

// A row is 20 pixels high and a day 20 pixels wide: a page is what the canvas shows.
TEST(frmDWLT, TheWheelScrollsAndTheTrackPagesThroughRealEvents)
{
    OpenWindow w(200);
    QScrollBar &v = *w.window->vScroll();
    QScrollBar &h = *w.window->hScroll();
    PictureBox &canvas = *w.window->canvas();
    ASSERT_TRUE(v.isVisible());
    const int rowsShown = canvas.height() / 20;
    const int daysShown = canvas.width() / 20;
    // With more than two pages of range, the page step tested below cannot be cut short by the
    // maximum.
    ASSERT_GT(v.maximum(), 2 * rowsShown);
    ASSERT_GT(h.maximum(), 2 * daysShown);

    // One notch is 120 units of angle. The pixel delta is left empty, so the angle is what counts;
    // a negative angle scrolls down or right.
    const auto wheel = [&](QPoint angle) {
        const QPointF at(canvas.width() / 2, canvas.height() / 2);
        QWheelEvent event(at, canvas.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &event);
    };
    wheel(QPoint(0, -120));
    EXPECT_EQ(v.value(), QApplication::wheelScrollLines());
    EXPECT_EQ(w.state.printSet->mDWLT->OffsetY, 20 * v.value());
    wheel(QPoint(0, 120));
    EXPECT_EQ(v.value(), 0);
    wheel(QPoint(-120, 0));
    EXPECT_EQ(h.value(), QApplication::wheelScrollLines());
    EXPECT_EQ(w.state.printSet->mDWLT->LeftDay, 45292 - 1 + h.value());
    h.setValue(0);

    // A click on the track beyond the handle moves by a page.
    QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(v.width() / 2, v.height() - v.width() - 4));
    EXPECT_EQ(v.value(), rowsShown);
    // The bar's arrow button is taken to be as long as the bar is thick, so the point is 4 pixels
    // inside the track, far from the handle at the start.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(h.width() - h.height() - 4, h.height() / 2));
    EXPECT_EQ(h.value(), daysShown);
}

TEST(frmDWLT, FindingAWorkScrollsToItOrSaysItIsNotShown)
{
    OpenWindow w(200);
    ScriptedPrompt prompt;
    w.state.CurrentTask = w.state.Tasks->Item(QStringLiteral("150"));
    w.window->MnuDwltFind_Click();
    // The works last three days each, so work 150 starts after 149 * 3 = 447 days; a bar that ends
    // sooner stops at its maximum.
    EXPECT_EQ(w.window->hScroll()->value(), std::min(447, w.window->hScroll()->maximum()));
    EXPECT_TRUE(prompt.shown().isEmpty());

    w.state.CurrentTask->WBS = QStringLiteral("cut150");
    w.window->MnuDwltFind_Click();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("在双代号网络中没有找到代号为(150)的工作"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Information);
}

TEST(frmDWLT, TheThumbnailShowsTheWholeNetworkAndItsFrameScrollsTheCanvas)
{
    OpenWindow w(200);
    w.window->mnu_zone_Click();
    EXPECT_TRUE(w.window->thumbnailPane()->isVisible());
    EXPECT_EQ(w.plan.lastMode, DwltNetworkOps::Thumbnail);
    EXPECT_GT(inked(w.window->thumbnailPane()->picture()), 0);
    const float scaleX = w.window->thumbnail().thumbScaleX;
    // 200 works of three days make 600 days; 25 pixels of the width stay free.
    EXPECT_FLOAT_EQ(scaleX, float(w.window->thumbnailPane()->width() - 25) / 600);
    EXPECT_EQ(w.window->rulerStrip()->y(), w.window->thumbnailPane()->height() + 4);

    // Drag the frame to the far right and drop it: the canvas scrolls to the end.
    PictureBox &strip = *w.window->thumbnailPane();
    // The press must land inside the frame, or no drag begins.
    const QPoint inside = w.window->viewportFrame()->geometry().center();
    QMouseEvent down(QEvent::MouseButtonPress, inside, strip.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&strip, &down);
    const QPoint far = inside + QPoint(5000, 0);
    QMouseEvent move(QEvent::MouseMove, far, strip.mapToGlobal(far), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&strip, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, far, strip.mapToGlobal(far), Qt::LeftButton, {}, {});
    QApplication::sendEvent(&strip, &up);
    EXPECT_EQ(w.window->hScroll()->value(), w.window->hScroll()->maximum());
}

TEST(RunDwltWindow, GivesBackThePlanFileThatWasLive)
{
    ControlState other;
    CreateWorkingDatabase(other);
    const QString planFile = other.WorkingDatabasePath();

    ControlState state;
    CreateWorkingDatabase(state);
    ChainNetwork plan(state);
    // The plan file takes the place of the state's own working database, so the call has something
    // to give back.
    state.setLiveDatabase(OpenWorkingDatabase(planFile));
    ControlGlobals globals;
    bool shown = false;
    RunDwltWindow(state, [&]() -> std::unique_ptr<QDialog> {
        shown = true;
        EXPECT_EQ(state.liveDatabase().path(), state.WorkingDatabasePath());
        auto window = std::make_unique<frmDWLT>(state, globals, plan.network());
        // Closes the window from inside its own event loop; the window is the timer's context, so
        // the call is dropped if the window goes first.
        QTimer::singleShot(0, window.get(), &QDialog::reject);
        return window;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(state.liveDatabase().path(), planFile);

    // With the working database live, it stays live with its own cursor.
    state.setLiveDatabase(OpenWorkingDatabase(state.WorkingDatabasePath()));
    // The cursor's address shows whether the database was opened again. The factory may return no
    // window; the call then just ends.
    const TableCursor *cursor = &state.worksCursor();
    RunDwltWindow(state, [] { return std::unique_ptr<QDialog>(); });
    EXPECT_EQ(&state.worksCursor(), cursor);
}

// The close calculates only what the window changed, marking the plan changed
// first: a window only looked at leaves the times and the flag as they were and
// reports nothing; an edit is calculated and reported once; a calculation that
// fails leaves the plan marked changed.
TEST(RunDwltWindow, CalculatesOnCloseOnlyWhenTheWindowChangedThePlan)
{
    enum class Edit { None, Duration, Cycle };
    // The project time is 60 until a calculation succeeds: the edited duration gives 5, while the
    // cycle makes the calculation fail, so 60 stays and keyChange is left set.
    const struct
    {
        Edit edit;
        float pjtime;
        bool keyChange;
        int reports;
    } cases[] = {{Edit::None, 60, false, 0}, {Edit::Duration, 5, false, 1}, {Edit::Cycle, 60, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edit));
        ScriptedPrompt prompt;
        ControlState state;
        CreateWorkingDatabase(state);
        ChainNetwork plan(state);
        // Works on the top level make the project's duration.
        for (const CTaskPtr &work : *state.Tasks)
            work->BLevel = 1;
        int reports = 0;
        QObject::connect(&state, &PlanDocument::reported, [&reports] { ++reports; });
        const auto edit = [&] {
            const CTaskPtr first = state.Tasks->Item(1);
            const CTaskPtr second = state.Tasks->Item(2);
            if (c.edit == Edit::Duration)
                first->PlanTime = 5;
            if (c.edit == Edit::Cycle) {
                QString type = QStringLiteral("FS");
                // Each link is entered at both ends, as successor and as predecessor, and the two
                // links close a circle that no schedule can satisfy.
                for (const auto &[from, to] : {std::pair {first, second}, std::pair {second, first}}) {
                    from->addJoin1(QString::number(to->Id), type, 0);
                    to->addJoin(QString::number(from->Id), type, 0);
                }
            }
            if (c.edit != Edit::None)
                state.changes().mark(first->Id);
        };
        RunDwltWindow(state, [&]() -> std::unique_ptr<QDialog> {
            auto window = std::make_unique<QDialog>();
            // A bare dialog is enough, since the edit must merely happen while the window is up
            // and before it is closed.
            QTimer::singleShot(0, window.get(), [&edit, shown = window.get()] {
                edit();
                shown->reject();
            });
            return window;
        });
        EXPECT_EQ(state.Project->pjtime, c.pjtime);
        EXPECT_EQ(state.Project->keyChange, c.keyChange);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(prompt.texts().isEmpty(), c.edit != Edit::Cycle);
    }
}

TEST(frmDWLT, OpensOnACalculatedPlanLaysItOutAndDrawsIt)
{
    ControlState state;
    state.Tasks = chainedPlan(60);
    for (const CTaskPtr &w : *state.Tasks)
        w->drawNum = 1;
    state.Project->StartDate = 45292;
    state.Project->Tasks = state.Tasks;
    state.Project->Calendar = state.Calendar;
    // The colours checked below tell critical works from the others, so the calculation must run
    // before the window opens.
    ASSERT_TRUE(ScheduleCalc({state.Tasks, state.Project, state.Calendar, std::make_shared<MemoryWorkStore>()})
                    .CalcKeyPath(true));
    PrintSet &ps = *state.printSet;
    // The low byte is red: 0x0000FF is the pure red and 0xFF0000 the pure blue that the pixels are
    // counted by below.
    ps.WGJC = 0x0000FF;
    ps.WYBC = 0xFF0000;
    CDWLT &view = *ps.mDWLT;
    view.mTasks = state.Tasks;
    view.RowHeight = 450;
    view.TimeRulerHeight = 1.5f;
    view.setStartDate(45292);
    view.RulerSet->Ruler(0)->setUnitX(20);
    view.TStyle = 1;
    view.HdFree = QStringLiteral("LOG,NAM,");
    state.bnAutoDwlt = true;

    ControlGlobals globals;
    // The real layout and drawing functions, working on the state itself in place of the chain
    // plan.
    frmDWLT window(state, globals, ControlNetworkOps(state, state));
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(state.bnAutoDwlt);
    EXPECT_GT(view.dNodes->Count(), 0);
    const QImage &canvas = window.canvas()->picture();
    int red = 0;
    int blue = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            red += canvas.pixel(x, y) == qRgb(255, 0, 0);
            blue += canvas.pixel(x, y) == qRgb(0, 0, 255);
        }
    EXPECT_GT(red + blue, 100) << "critical works red, the others blue";

    // The first drawn work is found under its arrow.
    const CTaskPtr first = [&] {
        for (const CTaskPtr &w : *state.Tasks)
            if (w->Visible != 0 && w->childTasks->Count() == 0)
                return w;
        return CTaskPtr();
    }();
    ASSERT_TRUE(first);
    RECT arrow;
    view.GetObjectRect(arrow, QString::number(first->Id), 实工作);
    // The middle of the arrow keeps clear of the nodes at its ends.
    window.ObjectAt(float(arrow.Left + arrow.Right) / 2, float(arrow.Top), window.canvas(), false);
    EXPECT_EQ(view.CatchName, QString::number(first->Id));
}

} // namespace varo
