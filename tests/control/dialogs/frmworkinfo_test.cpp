/*
 * Exercises the work information dialog against a small stored plan, from the user's edits to the
 * members of the work. Each test prepares the current work, opens the dialog through the fixture's
 * open() with a lambda that plays the user, and then checks the prompts, the work and the return
 * value. The lambda has to end the dialog itself, as a rule with OK (Command1_0) or Cancel
 * (Command1_1). Edits reach the work only through an accepted OK, so several tests compare
 * snapshots of the stored members.
 */
#include "base/dayserial.h"
#include "dialogs/dialogopeners.h"
#include "dialogs/frmworkinfo.h"
#include "dialogtest.h"
#include "schedule/schedulecalc.h"
#include "../store/storeplan.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

namespace varo {
namespace {

// Plan for the tests: three works at the top level, work 2 linked after work 1 and chosen as the
// current one. Tests that need a tree clear this plan and build their own.
class WorkInfoDialog : public DialogTest
{
protected:
    WorkInfoDialog()
    {
        // Each pair is a work's number and its parent's, with 0 for the top level.
        build({{1, 0}, {2, 0}, {3, 0}});
        link(1, 2);
        save();
        state.CurrentTask = at(2);
    }

    // Opens the dialog, lets user act on it while it is up, and returns whether it was accepted.
    // The result is captured inside the first lambda because withDialog runs that call itself.
    bool open(const std::function<void(frmWorkInfo &)> &user)
    {
        bool accepted = false;
        withDialog<frmWorkInfo>([&] { accepted = ShowWorkInfoDialog(state, state, globals, nullptr); }, user);
        return accepted;
    }

    static QDateEdit *picker(frmWorkInfo &d, const char *name) { return child<QDateEdit>(d, name); }
    //! The date part of an actual-date picker, switched on.
    static QDateEdit *actualPicker(frmWorkInfo &d, const char *name)
    {
        auto *box = child<QWidget>(d, name);
        // The click toggles the box, so this may be called just once per picker, while its box is
        // still off.
        QTest::mouseClick(box->findChild<QCheckBox *>(), Qt::LeftButton);
        return box->findChild<QDateEdit *>();
    }
};

// One row of the kind table: the work as it is before the dialog, the choice made in the list, and
// what must be asked, told and stored afterwards.
struct KindCase
{
    const char *title;
    任务类型 kind;
    bool withChild;
    float duration;
    const char16_t *choice; // nullptr: no choice made
    Prompt::Answer answer;  // AnswerOk: no question asked
    const char16_t *message;
    任务类型 storedKind;
    float storedDuration; // after the calculation: a summary spans its one-day child
    bool planEndShown;
};

// A change of kind is asked about first, and a refused one is told without a question. A work with
// children is stored as a summary whatever it was before, as the last row shows: an ordinary work
// of 3 days with a one-day child ends as a summary of 1 day.
TEST_F(WorkInfoDialog, KindListFollowsTheKindRules)
{
    const KindCase cases[] = {
        {"milestone to ordinary gets a day", 里程碑, false, 0, u"一般工作", Prompt::AnswerYes, nullptr, 一般工作, 1, true},
        {"milestone to window keeps its duration", 里程碑, false, 0, u"总控计划", Prompt::AnswerYes, nullptr, 工作计划, 0, true},
        {"ordinary to milestone loses its duration", 一般工作, false, 3, u"里程碑", Prompt::AnswerYes, nullptr, 里程碑, 0, false},
        {"No keeps the kind", 一般工作, false, 3, u"里程碑", Prompt::AnswerNo, nullptr, 一般工作, 3, true},
        {"summary with children stays", 摘要工作, true, 3, u"一般工作", Prompt::AnswerOk, u"摘要工作！工作类型不能改变", 摘要工作, 1, true},
        {"nothing becomes a summary", 一般工作, false, 3, u"摘要工作", Prompt::AnswerOk, u"工作类型不能改变为摘要工作！", 一般工作, 3, true},
        {"a parent opens as a summary", 一般工作, true, 3, nullptr, Prompt::AnswerOk, nullptr, 摘要工作, 1, true},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh plan for each row, since the row before it has changed the kind, the duration
        // and perhaps the tree.
        clear();
        build({{1, 0}, {2, 0}});
        if (c.withChild)
            build({{3, 2}});
        save();
        CTask &work = *at(2);
        work.kind = c.kind;
        work.PlanTime = c.duration;
        state.CurrentTask = at(2);
        // Queued only when the row expects a question; an answer nobody takes would be left for a
        // later row.
        if (c.answer != Prompt::AnswerOk)
            prompt.answerNext(c.answer);
        // The prompt keeps its texts across rows, so each row compares only those added after this
        // count.
        const qsizetype shownBefore = prompt.texts().size();
        bool planEndShown = false;
        open([&](frmWorkInfo &d) {
            if (c.choice)
                choose(child<QComboBox>(d, "cboKind"), QString::fromUtf16(c.choice));
            // Read before OK, while the dialog is still up. isVisibleTo asks about the picker's
            // own hiding relative to the dialog; only a milestone hides the plan's end.
            planEndShown = child<QDateEdit>(d, "mv1_1")->isVisibleTo(&d);
            click(d, "Command1_0");
        });
        QStringList expected;
        if (c.answer != Prompt::AnswerOk)
            expected << QStringLiteral("真要改变本工作的工作类型吗？");
        if (c.message)
            expected << QString::fromUtf16(c.message);
        EXPECT_EQ(prompt.texts().mid(shownBefore), expected);
        EXPECT_EQ(work.kind, c.storedKind);
        if (c.storedKind != 工作计划) {
            EXPECT_EQ(work.PlanTime, c.storedDuration);
        }
        EXPECT_EQ(planEndShown, c.planEndShown);
    }
}

TEST_F(WorkInfoDialog, OkWithAnEmptiedNameAsksForOneAndStoresTheTrimmedName)
{
    const bool accepted = open([&](frmWorkInfo &d) {
        retype(d, "txtName", QStringLiteral("   "));
        // The first OK must leave the dialog open, otherwise the second name could not be typed.
        // The blanks around the second name are cut off before it is stored.
        click(d, "Command1_0");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("请先输入工作名称！")});
        EXPECT_EQ(prompt.shown().last().title, QStringLiteral("错误"));
        retype(d, "txtName", QStringLiteral("  砌墙 "));
        click(d, "Command1_0");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(at(2)->Name, QStringLiteral("砌墙"));
}

// A number is read from the start of the text and the rest is ignored, so "12人" gives 12. A text
// with no leading decimal number, including the hexadecimal "&H10" and an empty box, is refused
// just like one out of range.
TEST_F(WorkInfoDialog, NumberBoxesReadTheirLeadingNumberOrAreRefused)
{
    const struct
    {
        const char *box;
        const char16_t *text;
        const char16_t *message; // nullptr: accepted
    } cases[] = {
        {"txtWknum", u"12人", nullptr},
        {"txtWknum", u"abc", u"人数必须是0到3650之间的数字！"},
        {"txtWknum", u"&H10", u"人数必须是0到3650之间的数字！"},
        {"txtPercent1", u"", u"完成率必须是0到100之间的数字！"},
        {"txtPercent1", u"150", u"完成率必须是0到100之间的数字！"},
        {"txtPlanTime", u"", u"持续时间必须是0到3650之间的数字！"},
        {"txtPlanTime", u"99999", u"持续时间必须是0到3650之间的数字！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const qsizetype shownBefore = prompt.texts().size();
        open([&](frmWorkInfo &d) {
            retype(d, c.box, QString::fromUtf16(c.text));
            click(d, "Command1_0");
            if (c.message) {
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(prompt.texts().mid(shownBefore), QStringList {QString::fromUtf16(c.message)});
                // A refused value keeps the dialog open, so the row has to cancel to let open()
                // return.
                click(d, "Command1_1");
            }
        });
        if (!c.message) {
            EXPECT_EQ(at(2)->wkerNum, 12);
        }
    }
}

TEST_F(WorkInfoDialog, DurationBoxTakesDigitsOnlyAndEnterGoesToTheTimeType)
{
    open([&](frmWorkInfo &d) {
        auto *box = child<QLineEdit>(d, "txtPlanTime");
        box->setFocus();
        box->selectAll();
        // Everything is selected, so typing replaces the old value. The semicolon and the letter
        // are dropped and the digits on both sides of them join to 45.
        type(box, QStringLiteral("4;d5"));
        EXPECT_EQ(box->text(), QStringLiteral("45"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Enter in this box moves on to the page at index 2 instead of pressing OK.
        EXPECT_EQ(child<QTabWidget>(d, "")->currentIndex(), 2);
        click(d, "Command1_1");
    });
}

TEST_F(WorkInfoDialog, PlanEndPickerSetsWorkingDaysThroughTheCalendar)
{
    state.Calendar->SetWeeklyRest(0, true);
    state.Calendar->SetWeeklyRest(7, true);
    open([&](frmWorkInfo &d) {
        // Tuesday 6 to Friday 16 January: one Sunday between, ten working days.
        picker(d, "mv1_0")->setDate(QDate(2026, 1, 6));
        // Both ends count: the 6th to the 16th is eleven days, less Sunday the 11th.
        picker(d, "mv1_1")->setDate(QDate(2026, 1, 16));
        EXPECT_EQ(child<QLineEdit>(d, "txtPlanTime")->text(), QStringLiteral("10"));
        // An end before the start gives the shortest duration, 1, rather than zero or a negative
        // number. The end is then set back so that OK stores 10.
        picker(d, "mv1_1")->setDate(QDate(2026, 1, 1));
        EXPECT_EQ(child<QLineEdit>(d, "txtPlanTime")->text(), QStringLiteral("1"));
        picker(d, "mv1_1")->setDate(QDate(2026, 1, 16));
        click(d, "Command1_0");
    });
    EXPECT_EQ(at(2)->PlanTime, 10);
    // Picking a plan start also ties the work to that date: forceType becomes 1 and forceTime
    // holds the date's serial.
    EXPECT_EQ(at(2)->forceType, 1);
    EXPECT_EQ(at(2)->forceTime, vb::toSerial(QDate(2026, 1, 6)));
}

/*!
 * The header of a date field's calendar as it reads: the texts of its
 * navigation bar's buttons from left to right.
 */
QString header(const QCalendarWidget &calendar)
{
    // Found by the object name Qt gives the bar inside its calendar widget; a Qt that names it
    // differently would break this lookup.
    QList<QToolButton *> buttons = calendar.findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))
                                       ->findChildren<QToolButton *>();
    // Hidden buttons still have a text, which would get into the result although nobody sees it.
    buttons.removeIf([](const QToolButton *button) { return !button->isVisible(); });
    // findChildren follows the object tree, not the screen. Sorting by x is what makes the result
    // show whether the year stands before the month.
    std::ranges::sort(buttons, {}, [](const QToolButton *button) { return button->x(); });
    QString text;
    for (const QToolButton *button : buttons)
        text += button->text();
    return text;
}

// The calendar a date field opens names its month and weekdays in Chinese
// as every other text of the control does, whatever the process's locale,
// its header year first ("2026年12月"): the plan's start and end (a work
// plan's fixed window) and the actual dates.
TEST_F(WorkInfoDialog, TheDateFieldsCalendarsSpeakChinese)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    at(2)->kind = 工作计划;
    open([&](frmWorkInfo &d) {
        QDateEdit *start = picker(d, "mv1_0");
        // December is chosen so that the next page crosses into a new year, and both parts of the
        // header have to change.
        start->setDate(QDate(2026, 12, 7));
        // The drop-down arrow at the box's right end opens the calendar.
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 4, start->height() / 2));
        QCalendarWidget *calendar = start->calendarWidget();
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_EQ(header(*calendar), QStringLiteral("2026年12月"));
        // A new page, and the year edit left unchanged, keep the header in that form.
        QTest::mouseClick(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")), Qt::LeftButton);
        EXPECT_EQ(header(*calendar), QStringLiteral("2027年1月"));
        QTest::mouseClick(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton")), Qt::LeftButton);
        auto *year = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
        ASSERT_TRUE(year && year->isVisible());
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_EQ(header(*calendar), QStringLiteral("2027年1月"));
        const QAbstractItemModel *days = calendar->findChild<QTableView *>()->model();
        // Row 0 of the calendar's model holds the weekday names, so this reads the name given to
        // Monday.
        EXPECT_EQ(days->index(0, 1).data().toString(), QStringLiteral("周一"));
        // Closes the calendar's popup before the test goes on to the dialog's other fields and its
        // Cancel button.
        calendar->window()->hide();
        // These two fields are a box around a date edit, so the edit is looked up inside. Their
        // calendars are checked by locale alone, without being opened.
        for (const char *actual : {"mv1_2", "mv1_3"}) {
            const QLocale shown = child<QWidget>(d, actual)->findChild<QDateEdit *>()->calendarWidget()->locale();
            EXPECT_EQ(shown.language(), QLocale::Chinese) << actual;
        }
        EXPECT_EQ(picker(d, "mv1_1")->calendarWidget()->locale().language(), QLocale::Chinese);
        click(d, "Command1_1");
    });
    QLocale::setDefault(kept);
}

TEST_F(WorkInfoDialog, WindowEndingBeforeItStartsIsRefused)
{
    at(2)->kind = 工作计划;
    open([&](frmWorkInfo &d) {
        picker(d, "mv1_0")->setDate(QDate(2026, 1, 9));
        picker(d, "mv1_1")->setDate(QDate(2026, 1, 7));
        click(d, "Command1_0");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("结束日期不能早于开始日期！")});
        click(d, "Command1_1");
    });
    // The refused window never reached the work: its forced date is still unset.
    EXPECT_EQ(at(2)->forceTime, 0);
}

TEST_F(WorkInfoDialog, DurationBreakingTheWindowAboveIsRestoredAndTheDialogStaysOpen)
{
    clear();
    build({{1, 0}, {2, 1}});
    save();
    CTask &window = *at(1);
    window.kind = 工作计划;
    window.forceTime1 = state.Project->StartDate;
    // The window above ends four days after the project start. Work 2 fits in it with 2 days and
    // overruns it with 10.
    window.forceTime = state.Project->StartDate + 4;
    at(2)->PlanTime = 2;
    state.CurrentTask = at(2);
    // Calculated before the snapshot, so that the dates the calculation derives are already in it
    // and do not show up later as differences.
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    const auto before = storedMembers(*at(2));
    const bool accepted = open([&](frmWorkInfo &d) {
        retype(d, "txtPlanTime", QStringLiteral("10"));
        click(d, "Command1_0");
        EXPECT_TRUE(d.isVisible());
        // The trial calculation reports the overrun, then the window check names the parent.
        EXPECT_EQ(prompt.texts().value(1), QStringLiteral("子工作的时间安排超出父工作计划工期，请重新检查！"));
        // Both sides go back to 2, the box and the work, although the trial calculation had to run
        // with 10.
        EXPECT_EQ(child<QLineEdit>(d, "txtPlanTime")->text(), QStringLiteral("2"));
        EXPECT_EQ(at(2)->PlanTime, 2);
        click(d, "Command1_1");
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(storedMembers(*at(2)), before);
}

// A summary's progress is the mean of its children weighted by duration. With 10 days at 0 and 30
// days at 50 percent it is 1500 / 40 = 37.5; once the first child also takes 30 days it is 1500 /
// 60 = 25. Work 1 has work 2 as its only child and so shows the same value.
TEST_F(WorkInfoDialog, ProgressAndDurationEnteredRollUpToTheSummaries)
{
    clear();
    build({{1, 0}, {2, 1}, {3, 2}, {4, 2}});
    at(3)->PlanTime = 10;
    at(4)->PlanTime = 30;
    save();
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
    state.CurrentTask = at(4);
    ASSERT_TRUE(open([&](frmWorkInfo &d) {
        retype(d, "txtPercent1", QStringLiteral("50"));
        click(d, "Command1_0");
    }));
    EXPECT_EQ(at(2)->percent1, 37.5f);
    EXPECT_EQ(at(1)->percent1, 37.5f);
    state.CurrentTask = at(3);
    ASSERT_TRUE(open([&](frmWorkInfo &d) {
        retype(d, "txtPlanTime", QStringLiteral("30"));
        click(d, "Command1_0");
    }));
    EXPECT_EQ(at(2)->percent1, 25);
    EXPECT_EQ(at(1)->percent1, 25);
}

TEST_F(WorkInfoDialog, CancelAfterEveryEditLeavesTheWorkAsItWas)
{
    CTask &work = *at(2);
    work.percent1 = 40;
    work.remark = QStringLiteral("旧");
    const auto before = storedMembers(work);
    const bool keyChange = state.Project->keyChange;
    // Queued before the dialog opens, because choosing the other kind asks its question while the
    // lambda is running.
    prompt.answerNext(Prompt::AnswerYes);
    const bool accepted = open([&](frmWorkInfo &d) {
        retype(d, "txtName", QStringLiteral("新名"));
        retype(d, "txtWknum", QStringLiteral("7"));
        retype(d, "txtPercent1", QStringLiteral("80"));
        // The radio button lies on another page, which must be in front for the mouse click to
        // reach it.
        child<QTabWidget>(d, "")->setCurrentIndex(2);
        QTest::mouseClick(child<QRadioButton>(d, "Option2_1"), Qt::LeftButton);
        child<QTabWidget>(d, "")->setCurrentIndex(0);
        picker(d, "mv1_0")->setDate(QDate(2026, 2, 2));
        picker(d, "mv1_1")->setDate(QDate(2026, 2, 20));
        actualPicker(d, "mv1_2")->setDate(QDate(2026, 1, 6));
        actualPicker(d, "mv1_3")->setDate(QDate(2026, 1, 9));
        child<QPlainTextEdit>(d, "txtMemo")->setPlainText(QStringLiteral("新"));
        child<QTabWidget>(d, "")->setCurrentIndex(2);
        // The kind comes after the dates, since a milestone no longer shows the plan's end picker.
        choose(child<QComboBox>(d, "cboKind"), QStringLiteral("里程碑"));
        click(d, "Command1_1");
    });
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("真要改变本工作的工作类型吗？")});
    EXPECT_EQ(prompt.shown()[0].defaultButton, Prompt::SecondButton) << "Enter keeps the kind";
    EXPECT_FALSE(accepted);
    EXPECT_EQ(storedMembers(work), before);
    // Cancel must leave the project's change mark alone too, not only the work.
    EXPECT_EQ(state.Project->keyChange, keyChange);
}

TEST_F(WorkInfoDialog, ShowsTheWorkWithItsRelationsAndLocksWhatMayNotBeEdited)
{
    // A relation reads as number, type and lag: "1SS2;" is work 1, start to start, lag 2. Without
    // a type, as in "3;", it is finish to start.
    at(2)->join = QStringLiteral("1SS2;");
    at(2)->join1 = QStringLiteral("3;");
    at(2)->readOnly = false;
    open([&](frmWorkInfo &d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtID")->text(), QStringLiteral("2"));
        EXPECT_EQ(child<QLabel>(d, "laJoin")->text(), QStringLiteral("紧前工作：1SS2;  紧后工作：3;"));
        auto *grid = child<QTableWidget>(d, "MGrid3");
        EXPECT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1 工作 1"));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("SS 开始 - 开始"));
        EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("2"));
        // A row of dashes parts the predecessors above from the successors below, so the one
        // successor stands in row 2.
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("---"));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("FS 完成 - 开始"));
        click(d, "Command1_1");
    });
    globals.AllowEdit = false;
    open([&](frmWorkInfo &d) {
        auto *tabs = child<QTabWidget>(d, "");
        EXPECT_FALSE(tabs->isTabVisible(2));
        EXPECT_FALSE(child<QLineEdit>(d, "txtPlanTime")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(d, "txtName")->isEnabled());
        // Without the right to edit, the plan's fields are locked but progress can still be
        // entered.
        EXPECT_TRUE(child<QLineEdit>(d, "txtPercent1")->isEnabled());
        click(d, "Command1_1");
    });
    at(2)->readOnly = true;
    // Called directly and not through open(), because a read-only work is turned away at once and
    // no dialog appears for a lambda to act on.
    EXPECT_FALSE(ShowWorkInfoDialog(state, state, globals, nullptr));
}

// Follows the entries all the way: into the work, through the calculation, and out of the store
// into a second state.
TEST_F(WorkInfoDialog, OkCalculatesSavesAndTheStoreKeepsWhatWasEntered)
{
    const bool accepted = open([&](frmWorkInfo &d) {
        retype(d, "txtName", QStringLiteral("浇筑"));
        retype(d, "txtPlanTime", QStringLiteral("4"));
        retype(d, "txtWknum", QStringLiteral("9"));
        retype(d, "txtPercent1", QStringLiteral("25.5"));
        actualPicker(d, "mv1_2")->setDate(QDate(2026, 1, 7));
        child<QPlainTextEdit>(d, "txtMemo")->setPlainText(QStringLiteral("夜间施工"));
        click(d, "Command1_0");
    });
    ASSERT_TRUE(accepted);
    // The calculation has run by the time OK returns: the finish lies the new 4 days after the
    // start.
    EXPECT_EQ(at(2)->TEF, at(2)->TES + 4);
    const std::unique_ptr<ControlState> reloaded = roundTrip();
    const CTaskPtr work = reloaded->Tasks->Item(QStringLiteral("2"));
    ASSERT_TRUE(work);
    EXPECT_EQ(storedMembers(*work), storedMembers(*at(2)));
    EXPECT_EQ(work->Name, QStringLiteral("浇筑"));
    EXPECT_EQ(work->wkerNum, 9);
    // 25.5 has an exact binary form, so it can be compared for equality after the round trip.
    EXPECT_EQ(work->percent1, 25.5f);
    EXPECT_EQ(work->factS, vb::toSerial(QDate(2026, 1, 7)));
    EXPECT_EQ(work->remark, QStringLiteral("夜间施工"));
}

} // namespace
} // namespace varo
