/*
 * Drives a whole control as a host would: its start-up state, saving and loading through a
 * property bag, grid and splitter layout, scrolling, and the windows it opens. The tests take a
 * fresh control from placedControl, act through its public members and read back the properties,
 * the shared model or the drawn layout. A ScriptedPrompt collects messages where a failure is
 * expected, so it must exist before the step that fails. The last tests cover RunGuarded and
 * RunMember, which decide where an error is caught and told.
 */
#include "controlfixture.h"
#include "scriptedprompt.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/cproject.h"
#include "device/printset.h"
#include "model/ctasks.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "shell/propertybag.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"

#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace varo {

TEST(UserControl1StartUp, ShowsAnEmptyPlanWithTheStartUpSettings)
{
    const auto control = placedControl();
    EXPECT_TRUE(control->viewReady());
    EXPECT_TRUE(control->AllowEdit());
    EXPECT_FALSE(control->AllowDrag());
    EXPECT_FALSE(control->AllowShowWorkInfo());
    EXPECT_FALSE(control->AllowPopMenu());
    EXPECT_FALSE(control->bnDelphi());
    EXPECT_EQ(control->gProject()->Name, QStringLiteral("工程项目"));
    EXPECT_EQ(control->gProject()->StartDate, vb::toSerial(QDate::currentDate()));
    EXPECT_EQ(control->gHDT()->HdFree, QStringLiteral("LOG,NAM,HOL,"));
    // The chart's left edge starts one day before the project, and the scrolling tests below count
    // from that same day.
    EXPECT_EQ(control->gHDT()->LeftDay, control->gProject()->StartDate - 1);
    EXPECT_EQ(control->gPrintSet()->Flag, 横道图);
    EXPECT_EQ(control->gPrintSet()->Device, 窗体);
    // The header and one blank row; the fixed column sized to its empty texts.
    EXPECT_EQ(control->Rows(), 2);
    EXPECT_EQ(control->gHDT()->Rows, 0);
    EXPECT_EQ(control->TextMatrix(0, 2), QStringLiteral("工作名称"));
    EXPECT_EQ(control->TextMatrix(0, 7), QStringLiteral(" 计划开始 "));
    EXPECT_EQ(control->ColWidth(0), 100);
    EXPECT_EQ(control->ColWidth(1), 0);
    EXPECT_EQ(control->ColWidth(8), 1185);
    EXPECT_TRUE(control->GridVisible());
    EXPECT_EQ(control->gridWidthTwips(), 3105);
    EXPECT_TRUE(QFile::exists(control->state().WorkingDatabasePath()));
}

namespace {

//! Points the process's temporary folder at \a path for its lifetime.
class TemporaryFolderOverride
{
public:
    // The old value is read in the initializer list, before the body overwrites it. Whether it was
    // set is kept apart, because qgetenv returns an empty array for an unset variable as well as
    // for an empty one.
    explicit TemporaryFolderOverride(const QString &path) : m_before(qgetenv("TMPDIR")), m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TemporaryFolderOverride()
    {
        // A variable that was unset must be removed again; putting back an empty value would leave
        // it set.
        if (m_wasSet)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }

private:
    const QByteArray m_before;
    const bool m_wasSet;
};

} // namespace

// A step of the start-up that fails is told in one message, as a failing
// teardown is, and the start-up goes on past it.
TEST(UserControl1StartUp, AFailedStepIsToldInAMessageAndTheStartUpGoesOn)
{
    QTemporaryDir dir;
    // A plain file stands where a folder is needed. Nothing can be created beneath it, so the
    // control cannot make its working database.
    const QString notAFolder = dir.filePath(QStringLiteral("plain file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Created before the control, since the message comes up during the start-up.
    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control;
    {
        // The override ends with this block, so the unusable folder applies only while the control
        // is being placed.
        const TemporaryFolderOverride unusable(notAFolder);
        control = placedControl();
    }
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::NoIcon);
    EXPECT_FALSE(prompt.shown()[0].text.isEmpty());
    // The path stays empty when the database could not be made, while AllowEdit below shows that
    // the settings were still applied.
    EXPECT_TRUE(control->state().WorkingDatabasePath().isEmpty());
    EXPECT_TRUE(control->AllowEdit());
}

// The properties must hand out the very objects the model is linked with, not copies, or a host's
// change would not reach the chart or the print set.
TEST(UserControl1StartUp, TheModelAccessPropertiesReturnTheLiveObjects)
{
    const auto control = placedControl();
    EXPECT_EQ(control->gHDT(), control->gPrintSet()->mHDT);
    EXPECT_EQ(control->gDWLT(), control->gPrintSet()->mDWLT);
    EXPECT_EQ(control->gSWLT(), control->gPrintSet()->mSWLT);
    EXPECT_EQ(control->gHDT()->mTasks, control->gTasks());
    EXPECT_EQ(control->gProject()->Tasks, control->gTasks());
    EXPECT_EQ(control->gProject()->Calendar, control->gCalendar());
}

// One saved property: `set` changes it on the first control and `check` tests it on the second.
// The name goes into the failure message and, with its spaces replaced, into the test's name.
struct BagCase
{
    const char *name;
    std::function<void(UserControl1 &)> set;
    std::function<bool(const UserControl1 &)> check;
};

class PropertyBagRoundTrip : public ::testing::TestWithParam<BagCase>
{
};

// What a host saves comes back when it loads the control again, the four
// Allow flags False as much as True.
TEST_P(PropertyBagRoundTrip, APropertyComesBackAsItWasSaved)
{
    // The bag outlives the first control, which is destroyed at the end of the block, so the bag
    // is what carries the value to the second one.
    PropertyBag bag;
    {
        const auto saved = placedControl();
        GetParam().set(*saved);
        saved->WriteProperties(bag);
    }
    const auto loaded = placedControl();
    loaded->ReadProperties(bag);
    EXPECT_TRUE(GetParam().check(*loaded)) << GetParam().name;
}

// Cases that set a start-up value matter too, because the bag's defaults differ from it. An
// untouched control has BackColor 0x80000005, but a missing key reads as 0x80000003; AllowDrag
// starts False, but a missing key reads as True. Leaving such a value out of the bag would
// therefore change it on loading.
INSTANTIATE_TEST_SUITE_P(
    Keys, PropertyBagRoundTrip,
    ::testing::Values(
        BagCase{"BackColor", [](UserControl1 &c) { c.setBackColor(0x00336699); },
                [](const UserControl1 &c) { return c.BackColor() == 0x00336699; }},
        BagCase{"design BackColor", [](UserControl1 &) {},
                [](const UserControl1 &c) { return c.BackColor() == 0x80000005; }},
        BagCase{"BackStyle", [](UserControl1 &c) { c.setBackStyle(0); },
                [](const UserControl1 &c) { return c.BackStyle() == 0; }},
        BagCase{"bnDelphi", [](UserControl1 &c) { c.setBnDelphi(true); },
                [](const UserControl1 &c) { return c.bnDelphi(); }},
        BagCase{"AllowEdit False", [](UserControl1 &c) { c.setAllowEdit(false); },
                [](const UserControl1 &c) { return !c.AllowEdit(); }},
        BagCase{"AllowEdit True", [](UserControl1 &c) { c.setAllowEdit(true); },
                [](const UserControl1 &c) { return c.AllowEdit(); }},
        BagCase{"AllowDrag False", [](UserControl1 &c) { c.setAllowDrag(false); },
                [](const UserControl1 &c) { return !c.AllowDrag(); }},
        BagCase{"AllowDrag True", [](UserControl1 &c) { c.setAllowDrag(true); },
                [](const UserControl1 &c) { return c.AllowDrag(); }},
        BagCase{"AllowPopMenu False", [](UserControl1 &c) { c.setAllowPopMenu(false); },
                [](const UserControl1 &c) { return !c.AllowPopMenu(); }},
        BagCase{"AllowPopMenu True", [](UserControl1 &c) { c.setAllowPopMenu(true); },
                [](const UserControl1 &c) { return c.AllowPopMenu(); }},
        BagCase{"AllowShowWorkInfo False", [](UserControl1 &c) { c.setAllowShowWorkInfo(false); },
                [](const UserControl1 &c) { return !c.AllowShowWorkInfo(); }},
        BagCase{"AllowShowWorkInfo True", [](UserControl1 &c) { c.setAllowShowWorkInfo(true); },
                [](const UserControl1 &c) { return c.AllowShowWorkInfo(); }},
        BagCase{"GridVisible False", [](UserControl1 &c) { c.setGridVisible(false); },
                [](const UserControl1 &c) { return !c.GridVisible() && c.gridWidthTwips() == 0; }}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "AllowEdit False" becomes "AllowEdit_False".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST(UserControl1PropertyBag, ABagWithoutKeysGivesTheDefaultsAndDefaultsAreNotStored)
{
    const auto control = placedControl();
    // Hidden first, so that the visible grid and its width of 3105 below can only come from the
    // default being applied.
    control->setGridVisible(false);
    control->ReadProperties(PropertyBag());
    EXPECT_EQ(control->BackColor(), 0x80000003u);
    EXPECT_EQ(control->BackStyle(), 1);
    EXPECT_FALSE(control->bnDelphi());
    EXPECT_TRUE(control->AllowEdit());
    EXPECT_TRUE(control->AllowShowWorkInfo());
    EXPECT_TRUE(control->AllowPopMenu());
    EXPECT_TRUE(control->AllowDrag());
    EXPECT_TRUE(control->GridVisible());
    EXPECT_EQ(control->gridWidthTwips(), 3105);
    PropertyBag bag;
    control->WriteProperties(bag);
    // With every property at its default no key is written; the keys found are printed if the bag
    // is not empty.
    EXPECT_TRUE(bag.values().isEmpty()) << bag.values().keys().join(u',').toStdString();
}

TEST(OleColorToQColor, TakesRgbAsItIsAndSystemColoursFromThePalette)
{
    // An OLE colour holds red in its lowest byte: 0x00FF8040 splits into blue FF, green 80 and red
    // 40, the reverse of QColor's argument order.
    EXPECT_EQ(OleColorToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    // With the high bit set, the low byte is an index of a system colour, not a part of an RGB
    // value: 5 is the window background and 0x0F the button face.
    EXPECT_EQ(OleColorToQColor(0x80000005), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(OleColorToQColor(0x8000000F), QGuiApplication::palette().color(QPalette::Button));
}

TEST(UserControl1PassThrough, FlagsAndTextsReadBackAsTheHostSetThem)
{
    const auto control = placedControl();
    // A check date of 0 reads back as the project's start date; any other serial, like 46000
    // below, reads back as given.
    control->setDateCheck(0);
    EXPECT_EQ(control->dateCheck(), control->gProject()->StartDate);
    control->setDateCheck(46000);
    EXPECT_EQ(control->dateCheck(), 46000);
    // The host's format is appended to the built-in columns and does not replace them.
    control->setFormatString(QStringLiteral("|>造价"));
    EXPECT_EQ(control->FormatString(),
              QStringLiteral("|^ID|<工作名称|>计划工期|>人数|< 备注 |<紧前工作|>计划开始|>计划结束|>完成率|>造价"));
    control->setColWidth(5, 2500);
    control->setColVisible(5, false);
    EXPECT_EQ(control->ColWidth(5), 0);
    EXPECT_FALSE(control->ColVisible(5));
    // Showing the column again gives it 100 twips; the 2500 set before it was hidden does not
    // return.
    control->setColVisible(5, true);
    EXPECT_EQ(control->ColWidth(5), 100);
    control->SetColWidth(3, -50);
    EXPECT_EQ(control->ColWidth(3), 0);
    control->SetColWidth(-1, 500);
    EXPECT_EQ(control->MenuText(0), QStringLiteral("菜单0"));
}

TEST(UserControl1Layout, HidingTheGridMovesCanvasAndSplitterToTheLeftEdge)
{
    // At 15 twips a pixel the 1000 pixels are 15000 twips. The splitter takes 60 of them between
    // grid and canvas, which is why the canvas sits at pixel 4 once the grid is hidden.
    const auto control = placedControl(1000, 600);
    EXPECT_EQ(control->canvasTwips().left(), 3105 + 60);
    EXPECT_EQ(control->splitterTwips().left(), 3105);
    // QRect::right() is left + width - 1, so 1 is added to get the true edge.
    EXPECT_EQ(control->canvasTwips().right() + 1, 15000);
    control->setGridVisible(false);
    EXPECT_FALSE(control->GridVisible());
    EXPECT_EQ(control->canvasTwips().left(), 60);
    EXPECT_EQ(control->splitterTwips().left(), 0);
    EXPECT_EQ(control->canvas().x(), 4);
    EXPECT_EQ(control->grid().width(), 0);
}

class SplitterDrag : public ::testing::Test
{
protected:
    //! Presses the splitter, moves it by \a dx pixels and releases it.
    void drag(int dx)
    {
        PictureBox &bar = control->splitter();
        // The expected shift is the x of the move alone: 100 pixels give 1500 twips, and the press
        // at x 1 is not subtracted.
        sendMouse(bar, QEvent::MouseButtonPress, 1, 10);
        sendMouse(bar, QEvent::MouseMove, dx, 10);
        sendMouse(bar, QEvent::MouseButtonRelease, 1, 10);
    }

    // GoogleTest builds a new fixture for each test, so every drag test starts with a grid of 3105
    // twips.
    std::unique_ptr<UserControl1> control = placedControl(1000, 600);
};

TEST_F(SplitterDrag, MovesTheBorderBetweenGridAndChart)
{
    drag(100);
    EXPECT_EQ(control->gridWidthTwips(), 3105 + 1500);
    EXPECT_EQ(control->canvasTwips().left(), 3105 + 1500 + 60);
}

TEST_F(SplitterDrag, StopsShortOfTheLeftLimitAndTheRightMargin)
{
    // A drag past a limit is dropped as a whole, not cut to the limit. The width stays at 3105,
    // and so the second drag starts from there as well; its limit is 15000 - 600 = 14400.
    drag(-150); // to 855 twips, not beyond 1000
    EXPECT_EQ(control->gridWidthTwips(), 3105);
    drag(760); // to 14505 twips, within the last 600
    EXPECT_EQ(control->gridWidthTwips(), 3105);
}

TEST_F(SplitterDrag, DoesNothingWhileTheGridIsHidden)
{
    control->setGridVisible(false);
    drag(100);
    EXPECT_EQ(control->gridWidthTwips(), 0);
    EXPECT_EQ(control->splitterTwips().left(), 0);
}

TEST(UserControl1Refresh, AFailedRefreshPutsBackTheChartKindAndDevice)
{
    const auto control = placedControl();
    // Both values differ from those of the start-up, so a refresh that merely reset them to the
    // defaults would fail the test.
    control->gPrintSet()->Flag = 双代号;
    control->gPrintSet()->Device = 打印预览;
    // Closing the database is what makes the refresh fail; one message must tell it.
    control->state().closeLiveDatabase();
    ScriptedPrompt prompt;
    control->RefreshGridAndChart();
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(control->gPrintSet()->Flag, 双代号);
    EXPECT_EQ(control->gPrintSet()->Device, 打印预览);
}

TEST(UserControl1Refresh, RowHeightsLeaveTheVerticalTimeLinesAsLoaded)
{
    const auto control = placedControl();
    // Both values are tried, because a method that always wrote 0 or always wrote 1 would pass
    // with one of them.
    for (const int16_t loaded : {0, 1}) {
        control->state().TimeRuler_Vert = loaded;
        control->ApplyRowHeights();
        EXPECT_EQ(control->state().TimeRuler_Vert, loaded);
    }
}

TEST(UserControl1Scroll, ALongPlanScrollsTwoDaysAUnit)
{
    const auto control = placedControl();
    CProject &project = *control->gProject();
    // 40000 days are too many for a 16-bit scroll bar at one day a unit, so the factor becomes 2.
    // The value 300 then moves the left edge by 600 days.
    project.restTime = 40000;
    control->hdtRedraw();
    ASSERT_EQ(control->scrollFactor(), 2);
    control->scrollBar().setValue(300);
    EXPECT_EQ(control->gHDT()->LeftDay, project.StartDate - 1 + 600);
}

// The bar chart starts at the first day again after the double-code window,
// as the network does: scrolled before, it is drawn there once, though the
// window changed nothing in the plan.
TEST(UserControl1Views, AScrolledChartStartsAtTheFirstDayAfterTheNetworkWindow)
{
    const auto control = placedControl();
    CProject &project = *control->gProject();
    project.restTime = 40000;
    control->hdtRedraw();
    control->scrollBar().setValue(300);
    // Lets redraws still pending from the scrolling finish, so that they are not counted below.
    QCoreApplication::processEvents();
    ASSERT_NE(control->gHDT()->LeftDay, project.StartDate - 1);
    // Replaces the real window by an empty dialog. The timer rejects it as soon as an event loop
    // runs; without it a modal dialog would wait for a user and the test would hang.
    control->windows().dwlt = [](UserControl1 &owner) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<QDialog>(&owner);
        QTimer::singleShot(0, window.get(), &QDialog::reject);
        return window;
    };
    int draws = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&control->canvas(), &PictureBox::redrawn, [&draws] { ++draws; });
    control->ShowDWLT();
    // A redraw posted for later has to run before the count is read. The count of 1 rules out both
    // a missing draw and a second one.
    QCoreApplication::processEvents();
    QObject::disconnect(counting);
    EXPECT_EQ(control->gHDT()->LeftDay, project.StartDate - 1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(control->gPrintSet()->Flag, 横道图);
}

// A window module may decline to make its window; the opener then shows nothing.
TEST(UserControl1Views, AFactoryThatMakesNoWindowOpensNothing)
{
    const auto control = placedControl();
    int asked = 0;
    const ViewWindows::Factory none = [&asked](UserControl1 &) -> std::unique_ptr<QDialog> {
        ++asked;
        return nullptr;
    };
    // One factory serves both openers, and the count of 2 shows that both asked it. Each has to
    // test the pointer before using it, as it is null here.
    control->windows().swlt = none;
    control->windows().wbs = none;
    control->ShowSwlt();
    control->ShowWBS();
    EXPECT_EQ(asked, 2);
}

TEST(RunGuarded, StopsTheErrorPutsTheWindowToRestAndShowsTheDescription)
{
    ScriptedPrompt prompt;
    bool rested = false;
    // The first callable does the work; the second runs after a failure and puts the state back.
    // The result is false when the work threw.
    const bool ran = RunGuarded([] { throw VbError(VbError::ObjectNotSet); }, [&rested] { rested = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(rested);
    ASSERT_EQ(prompt.texts().size(), 1);
    // A bare standard description tells the user nothing: the number comes with it.
    EXPECT_EQ(prompt.texts().front(), u"运行时错误 91："_qs + VbError::standardDescription(VbError::ObjectNotSet));
    EXPECT_EQ(prompt.shown().front().icon, Prompt::Critical);
}

// A member the host calls tells its own failure; one called while a guard of
// the control runs (a handler, another member) raises to that guard, which
// tells it once, unless it runs in the event loop of a dialog that guard opened.
TEST(RunMember, TellsAFailureOnceAtTheHostsEdge)
{
    ScriptedPrompt prompt;
    // The return type has to be written out: a body that only throws would be deduced as void, and
    // the call could not yield the fallback -1.
    const auto failing = []() -> int { throw VbError(VbError::Overflow); };
    // No guard is running here, so RunMember shows the message itself and returns the fallback.
    EXPECT_EQ(RunMember(failing, -1), -1);
    EXPECT_EQ(prompt.texts(), QStringList{u"运行时错误 6：溢出"_qs});

    bool wentOn = false;
    EXPECT_FALSE(RunGuarded([&] {
        // Inside a guard the error passes through RunMember, so the next statement is not reached.
        // The outer guard tells it, which brings the total to two messages, not three.
        RunMember(failing, 0);
        wentOn = true;
    }));
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(prompt.texts().size(), 2);

    RunGuarded([&] {
        QEventLoop dialog;
        // The timer fires inside exec(), while the outer guard is still on the stack. The failure
        // must nevertheless be told here and the fallback returned; otherwise the exception would
        // have to cross Qt's event loop, and quit() would not be reached.
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(RunMember(failing, -1), -1);
            dialog.quit();
        });
        dialog.exec();
    });
    EXPECT_EQ(prompt.texts().size(), 3);
}

} // namespace varo
