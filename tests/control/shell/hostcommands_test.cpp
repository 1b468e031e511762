/*
 * Runs commands of the control the way a host calls them and checks the returned text together
 * with the state left behind. The fixture builds a small calculated plan on an offscreen control.
 * A table of cases pairs a call with a reader, and one parameterized test joins both texts with a
 * bar and compares them with the expected text. Modal dialogs would block a call, so a timer
 * answers or rejects them from inside their event loop. Refused values are expected as prompt
 * texts, with the previous state kept.
 */
#include "controlfixture.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"
#include "worktree.h"

#include "db/database.h"
#include "state/controlstate.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "shell/taskgridmodel.h"
#include "shell/taskgridwidget.h"
#include "views/chdt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace varo {
namespace {

/*
 * A control whose host filed 10 -> 20, a day each, and a lone 30 of five
 * days into the shared work list, calculated and saved; every day is worked.
 * A longer 20 leaves the times of 30 as they are.
 */
class HostPlanControl : public ::testing::Test
{
protected:
    // The control member is built by its initializer before this body runs, so the body can
    // already file works into it.
    HostPlanControl()
    {
        CTasks &works = *control->gTasks();
        for (const int32_t id : {10, 20, 30}) {
            auto work = std::make_shared<CTask>();
            work->Id = id;
            work->Name = QStringLiteral("工作 %1").arg(id);
            work->PlanTime = id == 30 ? 5 : 1;
            fileCodedWork(works, work, 0);
        }
        // Clears flags 0 to 13, so no weekly rest day shifts the offsets the cases expect.
        for (int16_t day = 0; day < 14; ++day)
            control->gCalendar()->SetWeeklyRest(day, false);
        QString type = QStringLiteral("FS");
        // The link is entered at both ends, on 10 towards 20 and on 20 back to 10.
        at(10)->addJoin1(QStringLiteral("20"), type, 0);
        at(20)->addJoin(QStringLiteral("10"), type, 0);
        control->state().CalcKeyPath(true);
        // Emptied after the calculation, so that whatever the calculation noted is gone too and a
        // case starts with no pending changes.
        control->state().changes().clear(); // as after a save
        control->RefreshGridAndChart();
    }

    CTaskPtr at(int32_t id) const { return control->gTasks()->Item(QString::number(id)); }
    // Cases count days from this date, which keeps the expected texts free of absolute dates.
    double start() const { return control->gProject()->StartDate; }

    std::unique_ptr<UserControl1> control = placedControl();
};

//! What the works table holds in \a column for the work \a id.
QString stored(UserControl1 &control, const char *column, int32_t id)
{
    // The column name goes into the SQL text because a placeholder can only stand for a value; the
    // id is bound.
    Recordset row = control.state().liveDatabase().openRecordset(
        QStringLiteral("SELECT %1 FROM 工作表 WHERE ID = ?").arg(QLatin1String(column)), {id});
    // A work without a row gives an empty text, which then shows up as a mismatch in the
    // comparison.
    return row.next() ? row.value(0).toString() : QString();
}

/*!
 * Runs \a call while rejecting every modal dialog that opens meanwhile, after
 * \a answer had it; the count of the dialogs that opened.
 */
int answeringDialogs(const std::function<void()> &call, const std::function<void(QDialog &)> &answer = {})
{
    int opened = 0;
    QTimer watch;
    // The timeout fires inside the nested event loop of a modal dialog, while call() is still
    // waiting for that dialog to close. Capturing by reference is fine because the timer is local
    // and ends with this function.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Counted per tick that finds a dialog; since the dialog is closed below, the next tick
        // does not count it again.
        ++opened;
        if (answer)
            answer(*dialog);
        // An answer that already closed the dialog, for instance by clicking its button, must keep
        // its outcome, so only a dialog still showing is rejected. This also guarantees that
        // call() returns when no answer is given.
        if (dialog->isVisible())
            dialog->reject();
    });
    watch.start(5);
    call();
    // Runs what the call left queued, such as a grid update, before the caller looks at the
    // control. The timer is still active here, so a dialog opened by that work is handled as well.
    QCoreApplication::processEvents();
    return opened;
}

// A host's call of a command and what it reads back: the member's result
// ("error n" when it raised: none may), then what the plan or the chart holds.
struct MemberCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits, as
    // GoogleTest demands.
    const char *name;
    std::function<QString(UserControl1 &, double start)> call;
    std::function<QString(UserControl1 &, double start)> read;
    // The result, a bar, then the text read back, in UTF-8; "|1" means an empty result and a
    // reading of 1.
    const char *expected;
};

class HostCommands : public HostPlanControl, public ::testing::WithParamInterface<MemberCase>
{
};

QString restDays(UserControl1 &control, double)
{
    return QString::number(control.gCalendar()->RestDays().count());
}

QString drawnStartOf20(UserControl1 &control, double start)
{
    // Both numbers are day offsets from the plan's start. Untouched, 10 takes day 0 and 20 starts
    // on day 1, while the five days of 30 run from 0 to 4, giving "1 end 4".
    const CTaskPtr work = control.gTasks()->Item(QStringLiteral("20"));
    return QStringLiteral("%1 end %2").arg(work->drwES).arg(control.gProject()->endDate - start);
}

QString frontLine(UserControl1 &control, double) { return control.gHDT()->HdFree; }

QString timeStyle(UserControl1 &control, double) { return QString::number(control.gHDT()->TStyle); }

// For cases whose result says it all; their expected text ends with the bar.
const auto none = [](UserControl1 &, double) { return QString(); };

TEST_P(HostCommands, DoWhatTheHostAsks)
{
    const MemberCase &c = GetParam();
    QString result;
    // A raised error replaces the result with its number, so it can't pass for a normal return.
    // The call has finished before the reader runs below.
    if (const int error = errorNumberOf([&] { result = c.call(*control, start()); }))
        result = QStringLiteral("error %1").arg(error);
    EXPECT_EQ(QString(result + u'|' + c.read(*control, start())), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostCommands,
    ::testing::Values(
        MemberCase {"KeyWritesEveryWorkAlsoWhatTheHostChangedDirectly",
                    [](UserControl1 &c, double) {
                        // Both fields are set on the works themselves, past the control's
                        // commands. With 10 lasting 3 days, 20 moves to day 3, and the table must
                        // hold that as well as the new name of 30.
                        c.gTasks()->Item(QStringLiteral("10"))->PlanTime = 3;
                        c.gTasks()->Item(QStringLiteral("30"))->Name = u"改名"_qs;
                        c.key();
                        return QString();
                    },
                    [](UserControl1 &c, double) -> QString {
                        return stored(c, "TES", 20) + u' ' + stored(c, "Name", 30);
                    },
                    "|3 改名"},
        MemberCase {"CalRestDayDrawsTheWorksOverANewRestDay",
                    [](UserControl1 &c, double start) {
                        // Day 1 becomes a rest day: 20 slips from day 1 to day 2, and the fifth
                        // working day of 30 from day 4 to day 5.
                        c.AddRestDay(start + 1);
                        c.CalRestDay();
                        return QString();
                    },
                    drawnStartOf20, "|2 end 5"},
        MemberCase {"ARestDayAloneRecalculatesNothing",
                    [](UserControl1 &c, double start) {
                        // Without CalRestDay the drawn start and the end date stay at their former
                        // 1 and 4.
                        c.AddRestDay(start + 1);
                        return QString();
                    },
                    drawnStartOf20, "|1 end 4"},
        MemberCase {"ARestDayIsAddedOnceADay",
                    [](UserControl1 &c, double start) {
                        c.AddRestDay(start + 3);
                        // Half a day later is still the same day, so the count stays at 1.
                        c.AddRestDay(start + 3.5);
                        return QString();
                    },
                    restDays, "|1"},
        MemberCase {"RemovingARestDayTakesItsDayWhateverTheTime",
                    [](UserControl1 &c, double start) {
                        c.AddRestDay(start + 3);
                        c.RemoveRestDay(start + 3.25);
                        // Removing a day that is no longer in the list is harmless: no error and a
                        // count of 0.
                        c.RemoveRestDay(start + 3.25);
                        return QString();
                    },
                    restDays, "|0"},
        MemberCase {"WeeklyRestSetsAFlagOfThePattern",
                    [](UserControl1 &c, double) {
                        // 14 is the highest index accepted; the next case shows 15 refused.
                        c.SetWeeklyRest(14, true);
                        return QString();
                    },
                    [](UserControl1 &c, double) { return QString::number(c.gCalendar()->GetWeeklyRest(14)); }, "|1"},
        MemberCase {"WeeklyRestBeyondThePatternIsTold",
                    [](UserControl1 &c, double) {
                        // Has to exist before the command runs, since it collects the messages
                        // shown meanwhile. The failure reaches the user as a prompt and is not
                        // raised to the host, or the result would read "error 9".
                        const ScriptedPrompt prompt;
                        c.SetWeeklyRest(15, true);
                        return prompt.texts().join(u'/');
                    },
                    none, "运行时错误 9：下标越界|"},
        MemberCase {"PlanTrackStoresAByte",
                    [](UserControl1 &c, double) {
                        // 255 is the largest value a byte holds; 256 and -1 are refused in the
                        // next two cases.
                        c.SetPlanTrack(255);
                        return QString();
                    },
                    timeStyle, "|255"},
        MemberCase {"PlanTrackAboveAByteIsToldAsOverflowAndChangesNothing",
                    [](UserControl1 &c, double) {
                        // A known value set first, so that the reader can tell a kept 3 from an
                        // overwritten or wrapped one: 256 cut to a byte would be 0.
                        c.SetPlanTrack(3);
                        const ScriptedPrompt prompt;
                        c.SetPlanTrack(256);
                        return prompt.texts().join(u'/');
                    },
                    timeStyle, "运行时错误 6：溢出|3"},
        MemberCase {"PlanTrackBelowZeroIsToldAsOverflowAndChangesNothing",
                    [](UserControl1 &c, double) {
                        // Cut to a byte, -1 would become 255; the kept 3 shows that it is refused
                        // instead.
                        c.SetPlanTrack(3);
                        const ScriptedPrompt prompt;
                        c.SetPlanTrack(-1);
                        return prompt.texts().join(u'/');
                    },
                    timeStyle, "运行时错误 6：溢出|3"},
        MemberCase {"FrontLineTwiceIsAddedOnce",
                    [](UserControl1 &c, double) {
                        c.SetFrontLine(1);
                        // Any of the two nonzero values turns the line on; the second call finds
                        // SCH in the list and adds no other.
                        c.SetFrontLine(-1);
                        return QString();
                    },
                    frontLine, "|SCH,LOG,NAM,HOL,"},
        MemberCase {"FrontLineOffRemovesEveryCode",
                    [](UserControl1 &c, double) {
                        // SCH stands in the list twice, and both go together with their commas,
                        // leaving the order of the rest.
                        c.gHDT()->HdFree = u"SCH,LOG,SCH,NAM,"_qs;
                        c.SetFrontLine(0);
                        return QString();
                    },
                    frontLine, "|LOG,NAM,"},
        MemberCase {"FrontLineComparesCaseSensitively",
                    [](UserControl1 &c, double) {
                        // The lower-case code does not count as present, so SCH is put in front of
                        // it.
                        c.gHDT()->HdFree = u"sch,LOG,"_qs;
                        c.SetFrontLine(1);
                        return QString();
                    },
                    frontLine, "|SCH,sch,LOG,"},
        MemberCase {"AutoSizingColumnsUpToTheLastIntegerFitsThoseTheGridHas",
                    [](UserControl1 &c, double) {
                        c.SetColWidth(2, 15);
                        // The upper bound lies far past the last column, so the range has to be
                        // cut to the grid's own columns. Starting from a width of 15 makes the
                        // growth of column 2 visible.
                        c.AutoSizeColWidth(2, std::numeric_limits<int32_t>::max());
                        return QString::number(c.ColWidth(2) > 15);
                    },
                    none, "1|"},
        MemberCase {"GridRowsOrColumnsBeyondWhatTheGridHoldsAreToldAndChangeNothing",
                    [](UserControl1 &c, double) {
                        const ScriptedPrompt prompt;
                        c.setRows(std::numeric_limits<int32_t>::max());
                        c.setCols(std::numeric_limits<int32_t>::max());
                        // The smallest row count over the cell limit: with 10 columns, one row
                        // more than MostCells / 10 always exceeds MostCells, whatever the division
                        // dropped. It relies on the refused setCols having left the 10 columns
                        // alone.
                        c.setRows(int32_t(TaskGridModel::MostCells / size_t(c.Cols()) + 1));
                        return prompt.texts().join(u'/');
                    },
                    [](UserControl1 &c, double) { return u"%1x%2 %3"_qs.arg(c.Rows()).arg(c.Cols()).arg(c.TextMatrix(3, 2)); },
                    "运行时错误 7：内存不足/运行时错误 7：内存不足/运行时错误 7：内存不足|5x10    工作 30"},
        MemberCase {"AHeaderTallerThanAnyWidgetIsRefusedAndChangesNothing",
                    [](UserControl1 &c, double) {
                        const ScriptedPrompt prompt;
                        c.setRowHeight(0, std::numeric_limits<int32_t>::max());
                        // Laying out afterwards must work with the height that was kept; a second
                        // message would show in the joined result.
                        c.ArrangeLayout();
                        return prompt.texts().join(u'/');
                    },
                    [](UserControl1 &c, double) { return QString::number(c.RowHeight(0) > 0 && c.RowHeight(0) < 5000); },
                    "运行时错误 5：无效的过程调用或参数|1"},
        MemberCase {"AFrontLineDayPastTheLastDateIsToldAsOverflowAndChangesNothing",
                    [](UserControl1 &c, double start) {
                        c.setDateCheck(start + 2);
                        const ScriptedPrompt prompt;
                        // A finite double, yet far beyond any date. The two redraws that follow
                        // must not repeat the message, and the day set before stays at offset 2.
                        c.setDateCheck(1e308);
                        c.hdtRedraw();
                        c.hdtRedraw();
                        return prompt.texts().join(u'/');
                    },
                    [](UserControl1 &c, double start) { return QString::number(c.dateCheck() - start); },
                    "运行时错误 6：溢出|2"},
        MemberCase {"NoCurrentWorkHasNoId",
                    [](UserControl1 &c, double) {
                        // With no current work the id comes back as an empty text, not as an
                        // error.
                        c.state().CurrentTask = nullptr;
                        return c.GetCurrentWorkID();
                    },
                    none, "|"},
        MemberCase {"TheCurrentWorksId",
                    [](UserControl1 &c, double) {
                        c.state().CurrentTask = c.gTasks()->Item(QStringLiteral("20"));
                        return c.GetCurrentWorkID();
                    },
                    none, "20|"},
        MemberCase {"TheWorkDialogOpensForNoReadOnlyWork",
                    [](UserControl1 &c, double) -> QString {
                        const CTaskPtr work = c.gTasks()->Item(QStringLiteral("20"));
                        work->readOnly = true;
                        c.state().CurrentTask = work;
                        // A marker that the call must overwrite: the expected text has no question
                        // mark, so an empty text was really returned.
                        QString result = u"?"_qs;
                        // No dialog may open for a read-only work, so the timer finds nothing to
                        // reject and the count is 0.
                        const int opened = answeringDialogs([&] { result = c.SetShowWorkInfo(); });
                        return result + QStringLiteral("%1 opened").arg(opened);
                    },
                    none, "0 opened|"},
        MemberCase {"ACancelledWorkDialogGivesAnEmptyText",
                    [](UserControl1 &c, double) -> QString {
                        c.state().CurrentTask = c.gTasks()->Item(QStringLiteral("20"));
                        QString result = u"?"_qs;
                        // Without an answer the helper rejects the dialog, which stands for the
                        // user cancelling it.
                        const int opened = answeringDialogs([&] { result = c.SetShowWorkInfo(); });
                        return result + QStringLiteral("%1 opened").arg(opened);
                    },
                    none, "1 opened|"}),
    [](const ::testing::TestParamInfo<MemberCase> &info) { return std::string(info.param.name); });

// The work dialog the host opens edits the current work, and the grid shows
// the edit once the control is back in its event loop.
TEST_F(HostPlanControl, AConfirmedWorkDialogShowsTheEditInTheGrid)
{
    control->state().CurrentTask = at(30);
    // Taken before the edit, to look at the same grid row afterwards; a row above 0 rules out the
    // header.
    const int32_t row = at(30)->HdtRow;
    ASSERT_GT(row, 0);
    QString result = u"?"_qs;
    const int opened = answeringDialogs([&] { result = control->SetShowWorkInfo(); },
                                        [](QDialog &dialog) {
                                            // The name is typed before the button is clicked,
                                            // because the click confirms the dialog with what its
                                            // fields hold then.
                                            dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(u"改名"_qs);
                                            dialog.findChild<QAbstractButton *>(QStringLiteral("Command1_0"))->click();
                                        });
    EXPECT_EQ(opened, 1);
    // A confirmed dialog returns an empty text just as a cancelled one does, so the edit itself
    // has to be checked on the work and in the grid.
    EXPECT_EQ(result, QString());
    EXPECT_EQ(at(30)->Name, u"改名"_qs);
    // Looks for the name within the cell, as the grid puts spaces in front of it. The helper has
    // already processed the queued events, so the refresh is done by now.
    EXPECT_TRUE(control->TextMatrix(row, 2).contains(u"改名"_qs)) << control->TextMatrix(row, 2).toStdString();
}

} // namespace
} // namespace varo
