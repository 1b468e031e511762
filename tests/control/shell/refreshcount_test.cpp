// One edit, one refresh: whichever way a change comes (the grid, the chart,
// a dialog, either network window, a summary opened or closed, a plan read),
// grid and chart show it through the document's reports, refilled and redrawn
// once; a network window closed without an edit shows nothing again.
#include "controlfixture.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "model/ctasks.h"
#include "shell/taskgridbinding.h"
#include "shell/taskgridwidget.h"
#include "shell/viewwindows.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "views/chdt.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace varo {

namespace {

void mouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const bool up = type == QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      up ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void doubleClick(QWidget &widget, QPoint at)
{
    mouse(widget, QEvent::MouseButtonPress, at);
    mouse(widget, QEvent::MouseButtonRelease, at);
    mouse(widget, QEvent::MouseButtonDblClick, at);
    mouse(widget, QEvent::MouseButtonRelease, at);
}

//! Runs \a answer on the first modal dialog that shows within two seconds; whether one showed.
bool answerDialog(const std::function<void(QDialog &)> &answer, const std::function<void()> &open)
{
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        shown = true;
        answer(*dialog);
    });
    poll.start(5);
    open();
    return QTest::qWaitFor([&] { return shown; }, 2000);
}

//! Lets every queued refresh run.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

//! A control showing the sample plan, editable, whose grid refills and chart redraws one edit counts.
class RefreshCount;

//! One way a change comes in: \a run makes one edit through RefreshCount::counted() and checks what it shows;
//! \a shown: the refills and redraws that show it, none for a path that changes nothing; \a drawn, when
//! given, the redraws apart.
struct EditPath
{
    const char *name;
    void (*run)(RefreshCount &);
    int shown = 1;
    int drawn = -1;
};

void PrintTo(const EditPath &path, std::ostream *out)
{
    *out << path.name;
}

class RefreshCount : public ::testing::TestWithParam<EditPath>
{
public:
    TaskGridWidget &grid() const { return control->grid(); }

    CTaskPtr named(const QString &name) const
    {
        for (const CTaskPtr &task : *control->gTasks())
            if (task->Name == name)
                return task;
        return nullptr;
    }

    //! Runs \a edit and lets the control settle, counting what grid and chart show meanwhile.
    void counted(const std::function<void()> &edit)
    {
        const QAbstractItemModel *model = grid().model();
        int fills = 0;
        int draws = 0;
        const auto fill = [&fills] { ++fills; };
        const QList<QMetaObject::Connection> counting {
            QObject::connect(model, &QAbstractItemModel::modelReset, fill),
            QObject::connect(model, &QAbstractItemModel::dataChanged, fill),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, fill),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, fill),
            QObject::connect(&control->canvas(), &PictureBox::redrawn, [&draws] { ++draws; })};
        edit();
        settle();
        for (const QMetaObject::Connection &connection : counting)
            QObject::disconnect(connection);
        gridFills = fills;
        chartDraws = draws;
    }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = placedControl(1200, 600, files);
    int gridFills = -1;
    int chartDraws = -1;

protected:
    void SetUp() override
    {
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        control->setAllowEdit(true);
        control->setAllowShowWorkInfo(true);
        control->setAllowPopMenu(true);
        settle();
    }
};

// A duration typed into the grid.
void typedIntoTheGrid(RefreshCount &t)
{
    const CTaskPtr work = t.named(QStringLiteral("测量控制网"));
    ASSERT_TRUE(work);
    const float longer = work->PlanTime + 3;
    t.grid().setFocus();
    t.grid().setRow(work->HdtRow);
    t.grid().setCol(3);
    t.counted([&] {
        QTest::keyClick(&t.grid(), Qt::Key_Return);
        QLineEdit &editor = t.control->gridEditing().editorBox();
        ASSERT_TRUE(editor.isVisible());
        editor.selectAll();
        QTest::keyClicks(&editor, QString::number(longer));
        QTest::keyClick(&editor, Qt::Key_Return);
    });
    EXPECT_EQ(work->PlanTime, longer);
    EXPECT_EQ(t.grid().TextMatrix(work->HdtRow, 3).trimmed().toFloat(), longer);
}

// A relation applied in the editor a double-click on a relation line of the chart opens.
void relationFromTheChart(RefreshCount &t)
{
    const LinkLineRegistry &lines = t.control->gHDT()->mDJXRectCol;
    ASSERT_GT(lines.GetDJXCount(), 0);
    const RECT line = lines.GetDJXRect(1);
    const QPoint at((line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2);
    // The first click selects, which the chart shows on its own.
    mouse(t.control->canvas(), QEvent::MouseButtonPress, at);
    mouse(t.control->canvas(), QEvent::MouseButtonRelease, at);
    settle();
    t.counted([&] {
        const bool shown = answerDialog(
            [](QDialog &dialog) {
                dialog.findChild<QAbstractButton *>(QStringLiteral("Apply"))->click();
                dialog.reject();
            },
            [&] {
                mouse(t.control->canvas(), QEvent::MouseButtonDblClick, at);
                mouse(t.control->canvas(), QEvent::MouseButtonRelease, at);
            });
        EXPECT_TRUE(shown);
    });
    EXPECT_TRUE(t.control->bnChanged());
}

// A duration given in the work dialog a double-click on a bar opens.
void durationInTheWorkDialog(RefreshCount &t)
{
    const CTaskPtr work = t.named(QStringLiteral("测量控制网"));
    ASSERT_TRUE(work);
    const float longer = work->PlanTime + 2;
    const RECT bar = t.control->gHDT()->GetTaskRect(*work);
    const QPoint at((bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2);
    t.counted([&] {
        const bool shown = answerDialog(
            [&](QDialog &dialog) {
                auto *duration = dialog.findChild<QLineEdit *>(QStringLiteral("txtPlanTime"));
                ASSERT_NE(duration, nullptr);
                duration->setText(QString::number(longer));
                dialog.findChild<QAbstractButton *>(QStringLiteral("Command1_0"))->click();
            },
            [&] { doubleClick(t.control->canvas(), at); });
        EXPECT_TRUE(shown);
    });
    EXPECT_EQ(work->PlanTime, longer);
    EXPECT_EQ(t.grid().TextMatrix(work->HdtRow, 3).trimmed().toFloat(), longer);
}

// A new work filed through the work dialog the popup's "新建任务" opens: the work commands.
void newWorkFromThePopup(RefreshCount &t)
{
    const int32_t works = t.control->gTasks()->Count();
    const int32_t blank = t.grid().Rows() - 1;
    t.grid().setTopRow(blank);
    const QPoint at = t.grid().cellRect(blank, 2).center();
    mouse(*t.grid().viewport(), QEvent::MouseButtonPress, at, Qt::RightButton);
    mouse(*t.grid().viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton);
    auto *menu = t.control->findChild<QMenu *>(QStringLiteral("popmenu"));
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *add = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("新建任务"))
            add = action;
    ASSERT_NE(add, nullptr);
    t.counted([&] {
        const bool shown = answerDialog(
            [](QDialog &dialog) { dialog.findChild<QAbstractButton *>(QStringLiteral("Command1_0"))->click(); },
            [&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center()); });
        EXPECT_TRUE(shown);
    });
    EXPECT_EQ(t.control->gTasks()->Count(), works + 1);
}

//! The network window of \a slot, opened by \a open, in which one duration is made longer as the
//! window's own editing does it, with its calculation; the user closes the window afterwards.
void durationInAWindow(RefreshCount &t, ViewWindows::Factory ViewWindows::*slot, void (UserControl1::*open)(int16_t))
{
    const CTaskPtr work = t.named(QStringLiteral("测量控制网"));
    ASSERT_TRUE(work);
    const float longer = work->PlanTime + 2;
    t.control->windows().*slot = [&](UserControl1 &owner) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<QDialog>(&owner);
        QDialog *shown = window.get();
        QTimer::singleShot(0, shown, [&, shown] {
            PlanDocument &document = owner.state();
            work->PlanTime = longer;
            document.changes().mark(work->Id);
            document.CalcKeyPath(true);
            QTimer::singleShot(0, shown, &QDialog::accept);
        });
        return window;
    };
    t.counted([&] { (t.control.get()->*open)(1); });
    EXPECT_EQ(t.grid().TextMatrix(work->HdtRow, 3).trimmed().toFloat(), longer);
}

// The double-code network window, which calculates the plan again when it closes after an edit.
void durationInTheNetworkWindow(RefreshCount &t)
{
    durationInAWindow(t, &ViewWindows::dwlt, &UserControl1::ShowDWLT);
}

// The single-code network window, whose edits show once it has closed.
void durationInTheSingleCodeWindow(RefreshCount &t)
{
    durationInAWindow(t, &ViewWindows::swlt, &UserControl1::ShowSwlt);
}

//! The real network window \a open shows, opened and closed without an edit: nothing is calculated
//! or reported, and the bar chart has the page model back.
void windowWithoutAnEdit(RefreshCount &t, void (UserControl1::*open)(int16_t))
{
    bool reported = false;
    const QMetaObject::Connection watch =
        QObject::connect(&t.control->state(), &PlanDocument::reported, [&reported] { reported = true; });
    t.counted([&] {
        const bool shown = answerDialog([](QDialog &window) { window.reject(); }, [&] { (t.control.get()->*open)(1); });
        EXPECT_TRUE(shown);
    });
    QObject::disconnect(watch);
    EXPECT_FALSE(reported);
    EXPECT_EQ(t.control->state().printSet->Flag, 横道图);
}

void networkWindowWithoutAnEdit(RefreshCount &t)
{
    windowWithoutAnEdit(t, &UserControl1::ShowDWLT);
}

void singleCodeWindowWithoutAnEdit(RefreshCount &t)
{
    windowWithoutAnEdit(t, &UserControl1::ShowSwlt);
}

//! The first summary of the grid whose name shows \a marker.
CTaskPtr firstSummary(RefreshCount &t, const QString &marker)
{
    for (int32_t row = 1; row < t.grid().Rows(); ++row)
        if (t.grid().TextMatrix(row, 2).contains(marker))
            return t.control->gTasks()->Item(t.grid().TextMatrix(row, 1));
    return nullptr;
}

CTaskPtr lastSummary(RefreshCount &t, const QString &marker)
{
    for (int32_t row = t.grid().Rows() - 1; row > 0; --row)
        if (t.grid().TextMatrix(row, 2).contains(marker))
            return t.control->gTasks()->Item(t.grid().TextMatrix(row, 1));
    return nullptr;
}

//! Scrolls \a summary's row into the grid (to \a top, or a few rows below the top), then presses and
//! releases its outline marker, counted.
void clickOutlineMarker(RefreshCount &t, const CTask &summary, int32_t top = 0)
{
    TaskGridWidget &grid = t.grid();
    const int32_t row = summary.HdtRow;
    grid.setTopRow(top > 0 ? top : std::max(1, row - 3));
    settle();
    const QString text = grid.TextMatrix(row, 2);
    const QFontMetrics metrics(grid.font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QRect name = grid.cellRect(row, 2);
    const QPoint at(name.left() + margin + metrics.horizontalAdvance(text.left(text.indexOf(u'['))) + 3,
                    name.center().y());
    t.counted([&] {
        mouse(*grid.viewport(), QEvent::MouseButtonPress, at);
        mouse(*grid.viewport(), QEvent::MouseButtonRelease, at);
    });
}

// A summary opened by its outline marker in the grid.
void summaryOpened(RefreshCount &t)
{
    const CTaskPtr summary = firstSummary(t, QStringLiteral("[＋]"));
    ASSERT_TRUE(summary);
    const int32_t rows = t.grid().Rows();
    clickOutlineMarker(t, *summary);
    EXPECT_TRUE(t.grid().TextMatrix(summary->HdtRow, 2).contains(QStringLiteral("[－]")));
    EXPECT_EQ(t.grid().Rows(), rows + summary->childTasks->Count());
}

// A summary closed by its outline marker, its subtree leaving the grid.
void summaryClosed(RefreshCount &t)
{
    const CTaskPtr summary = firstSummary(t, QStringLiteral("[－]"));
    ASSERT_TRUE(summary);
    const int32_t rows = t.grid().Rows();
    clickOutlineMarker(t, *summary);
    EXPECT_TRUE(t.grid().TextMatrix(summary->HdtRow, 2).contains(QStringLiteral("[＋]")));
    EXPECT_LT(t.grid().Rows(), rows);
}

// The last open summary closed with the grid scrolled to its end: the rows leaving move the grid's top row.
void summaryClosedAtTheEnd(RefreshCount &t)
{
    const CTaskPtr summary = lastSummary(t, QStringLiteral("[－]"));
    ASSERT_TRUE(summary);
    const int32_t end = t.grid().Rows() - 1;
    clickOutlineMarker(t, *summary, end);
    EXPECT_TRUE(t.grid().TextMatrix(summary->HdtRow, 2).contains(QStringLiteral("[＋]")));
}

// A plan file read.
void planRead(RefreshCount &t)
{
    t.files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
    t.counted([&] { EXPECT_TRUE(t.control->ReadNPL()); });
    EXPECT_EQ(t.grid().Rows() - 2, t.control->shownTasks()->Count());
}

} // namespace

TEST_P(RefreshCount, OneEditIsShownByOneRefillAndOneRedraw)
{
    GetParam().run(*this);
    EXPECT_EQ(gridFills, GetParam().shown) << "grid refills";
    EXPECT_EQ(chartDraws, GetParam().drawn < 0 ? GetParam().shown : GetParam().drawn) << "chart redraws";
}

INSTANTIATE_TEST_SUITE_P(EveryPath, RefreshCount,
                         ::testing::Values(EditPath {"TypedIntoTheGrid", typedIntoTheGrid},
                                           EditPath {"RelationFromTheChart", relationFromTheChart},
                                           EditPath {"DurationInTheWorkDialog", durationInTheWorkDialog},
                                           EditPath {"NewWorkFromThePopup", newWorkFromThePopup},
                                           EditPath {"DurationInTheNetworkWindow", durationInTheNetworkWindow},
                                           // The time ruler and page set-up the window may have changed are
                                           // the bar chart's too, and no report tells: it is drawn once.
                                           EditPath {"NetworkWindowWithoutAnEdit", networkWindowWithoutAnEdit, 0, 1},
                                           EditPath {"DurationInTheSingleCodeWindow", durationInTheSingleCodeWindow},
                                           EditPath {"SingleCodeWindowWithoutAnEdit", singleCodeWindowWithoutAnEdit, 0},
                                           EditPath {"SummaryOpened", summaryOpened},
                                           EditPath {"SummaryClosed", summaryClosed},
                                           EditPath {"SummaryClosedAtTheGridsEnd", summaryClosedAtTheEnd},
                                           EditPath {"PlanRead", planRead}),
                         [](const ::testing::TestParamInfo<EditPath> &info) { return std::string(info.param.name); });

} // namespace varo
