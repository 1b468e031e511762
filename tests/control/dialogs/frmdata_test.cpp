/*
 * Drives the plan calendar dialog with simulated mouse and key events and checks what it shows,
 * what it asks and what it leaves in the plan. A test prepares state, hands open() a callback that
 * works the dialog while it is up, and checks the plan, the prompts or the colour requests once
 * open() has returned. Edits show at once in the dialog's grids and labels, but reach
 * state.Calendar and state.printSet through cmdOK; cmdCancel drops them. Answers to questions and
 * colour choices are scripted, so they have to be queued before the event that asks for them.
 */
#include "base/dayserial.h"
#include "dialogs/dialogopeners.h"
#include "dialogs/frmdata.h"
#include "dialogtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>

namespace varo {
namespace {

// The plan has two linked tasks and starts on Friday 15 March 2024. Slots 0 and 7 of the
// fourteen-slot weekly pattern rest, which together makes the Sundays rest days; the expected day
// counts below depend on this.
class CalendarDialog : public DialogTest
{
protected:
    CalendarDialog()
    {
        build({{1, 0}, {2, 0}});
        link(1, 2);
        save();
        state.Project->StartDate = vb::toSerial(QDate(2024, 3, 15));
        state.Calendar->SetWeeklyRest(0, true);
        state.Calendar->SetWeeklyRest(7, true);
    }

    // The callback has to end by closing the dialog, as those here do with cmdOK or cmdCancel,
    // because the checks after open() rely on the opener having finished, recalculation included.
    void open(const std::function<void(frmData &)> &user)
    {
        withDialog<frmData>([&] { EditCalendarAndRecalc(state, state, state.services()); }, user);
    }

    static QString label(frmData &d, const char *name) { return child<QLabel>(d, name)->text(); }
    // visualRect() gives viewport coordinates, so the click goes to the viewport; sent to the grid
    // itself it would be shifted by any frame or header.
    static void clickCell(QTableWidget *grid, int row, int column)
    {
        const QRect place = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, place.center());
    }
    //! Row and column of day \a day in the month grid; (-1, -1) when it is not there.
    static std::pair<int, int> placeOf(QTableWidget *grid, int day)
    {
        // Row 0 holds the weekday names, so the search starts at row 1 and covers the six week
        // rows a month can need. Cells without an item are passed over.
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (grid->item(r, c) && grid->item(r, c)->text() == QString::number(day))
                    return {r, c};
        return {-1, -1};
    }
    // A rest day is told by its pure red text. The cell must hold an item, so a (-1, -1) from
    // placeOf() must not be passed on to here.
    static bool red(QTableWidget *grid, int row, int column)
    {
        return grid->item(row, column)->foreground().color() == QColor(255, 0, 0);
    }
};

TEST_F(CalendarDialog, ShowsTheMonthAndTheWeeklyPattern)
{
    open([&](frmData &d) {
        auto *list = child<QListWidget>(d, "List1");
        // 156 rows are 13 years of 12 months, and the list begins two years before the plan's
        // start year.
        EXPECT_EQ(list->count(), 156);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("  2022 年 1 月 "));
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("  2024 年 3 月 "));
        auto *month = child<QTableWidget>(d, "msh1");
        EXPECT_EQ(month->item(0, 0)->text(), QStringLiteral("日"));
        // 1 March 2024 is a Friday; its Sundays are rest days.
        EXPECT_EQ(placeOf(month, 1), std::pair(1, 5));
        // Day 1 stands in column 5, so day 31 lies 5 + 30 = 35 cells after the first Sunday cell:
        // five full weeks down from row 1, which is row 6, column 0.
        EXPECT_EQ(placeOf(month, 31), std::pair(6, 0));
        EXPECT_TRUE(red(month, 6, 0));
        EXPECT_FALSE(red(month, 1, 5));
        // The Sundays fall on 3, 10, 17, 24 and 31 March, leaving 31 - 5 = 26 working days.
        EXPECT_EQ(label(d, "lblworkmonth"), QStringLiteral("26"));
        EXPECT_EQ(label(d, "lblworkweek"), QStringLiteral("6"));
        EXPECT_EQ(label(d, "lblworkday"), QStringLiteral("8"));

        auto *weekly = child<QTableWidget>(d, "msh2");
        EXPECT_TRUE(red(weekly, 0, 0));
        EXPECT_TRUE(red(weekly, 1, 7));
        EXPECT_FALSE(red(weekly, 0, 6));
        // Both rows of a column show the same slot, so a click in row 1 reddens row 0 too. Three
        // of fourteen slots now rest, giving (14 - 3) / 2 = 5.5 days a week against (14 - 2) / 2 =
        // 6 before.
        clickCell(weekly, 1, 6);
        EXPECT_TRUE(red(weekly, 0, 6));
        EXPECT_EQ(label(d, "lblworkweek"), QStringLiteral("5.5"));
        int working = 0;
        // Counting the cells that are not red checks the label against the grid itself. March has
        // 31 days, so placeOf() finds a cell for each of them.
        for (int day = 1; day <= 31; ++day) {
            const auto [r, c] = placeOf(month, day);
            working += red(month, r, c) ? 0 : 1;
        }
        EXPECT_EQ(label(d, "lblworkmonth"), QString::number(working));
        EXPECT_LT(working, 26);
        clickCell(weekly, 0, 6);
        EXPECT_EQ(label(d, "lblworkmonth"), QStringLiteral("26"));

        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("  2024 年 4 月 "));
        // 1 April 2024 is a Monday, and April has no 31st, so a cell left over from March would be
        // noticed.
        EXPECT_EQ(placeOf(month, 1), std::pair(1, 1));
        EXPECT_EQ(placeOf(month, 31), std::pair(-1, -1));
        click(d, "cmdCancel");
    });
}

// A plan ending on the last or the last but one day of the calendar: the dialog opens without a message, its
// month list ends with the last month, and the shown month stands clear of any scroll bar.
TEST_F(CalendarDialog, APlanEndingOnTheLastDaysShowsItsMonth)
{
    // With 2 December as day 0, a length of 29 ends at the start of the 31st, making the 30th the
    // last day; a length of 30 ends where the year 10000 would begin.
    for (const int lastDay : {30, 31}) {
        SCOPED_TRACE(lastDay);
        state.Project->StartDate = vb::toSerial(QDate(9999, 12, 2));
        // The drawn length ends at the start of the day after the plan's last day.
        state.Project->restTime = float(lastDay - 1);
        // Without this flag the test would pass if the opener returned without showing the dialog,
        // since no expectation in the callback would run.
        bool opened = false;
        open([&](frmData &d) {
            opened = true;
            auto *list = child<QListWidget>(d, "List1");
            EXPECT_EQ(list->item(list->count() - 1)->text(), QStringLiteral("  9999 年 12 月 "));
            ASSERT_NE(list->currentItem(), nullptr);
            EXPECT_EQ(list->currentItem()->text(), QStringLiteral("  9999 年 12 月 "));
            const QRect shown = list->visualItemRect(list->currentItem());
            // A width of one pixel limits the check to the line's left edge and full height; a
            // text wider than the list does not fail it.
            EXPECT_TRUE(list->viewport()->rect().contains(QRect(shown.topLeft(), QSize(1, shown.height()))))
                << "the month's line lies outside the list's visible part";
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
            EXPECT_NE(placeOf(child<QTableWidget>(d, "msh1"), 31), std::pair(-1, -1));
            click(d, "cmdCancel");
        });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    }
}

// A plan starting in the calendar's first month: the month list starts there, and the days before the calendar's
// first day, which no pattern day names, show as working days and stay so when clicked.
TEST_F(CalendarDialog, APlanInTheFirstMonthShowsTheDaysBeforeTheCalendarAsWorking)
{
    state.Project->StartDate = vb::toSerial(QDate(1900, 1, 8));
    bool opened = false;
    open([&](frmData &d) {
        opened = true;
        auto *list = child<QListWidget>(d, "List1");
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("  1900 年 1 月 "));
        EXPECT_EQ(list->currentRow(), 0);
        auto *month = child<QTableWidget>(d, "msh1");
        // Day 6 is the last one before the calendar begins on 7 January, so the click tests the
        // day right at the boundary.
        const auto [r, c] = placeOf(month, 6);
        clickCell(month, r, c);
        EXPECT_FALSE(red(month, r, c));
        EXPECT_TRUE(red(month, placeOf(month, 7).first, placeOf(month, 7).second)) << "the first Sunday rests";
        // 7 to 31 January 1900: 25 days, four of them Sundays.
        EXPECT_EQ(label(d, "lblworkmonth"), QStringLiteral("21"));
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

// A single day can be set against the weekly pattern in both directions: a working Friday becomes
// a rest day and a resting Sunday a working day, while the pattern's own Sunday slot stays set.
TEST_F(CalendarDialog, RestDaysToggleAndOkWritesThePlanCalendar)
{
    const double friday = vb::toSerial(QDate(2024, 3, 15));
    const double sunday = vb::toSerial(QDate(2024, 3, 17));
    open([&](frmData &d) {
        auto *month = child<QTableWidget>(d, "msh1");
        const auto [r, c] = placeOf(month, 15);
        clickCell(month, r, c);
        EXPECT_TRUE(red(month, r, c));
        clickCell(month, r, c);
        EXPECT_FALSE(red(month, r, c));
        // The third click leaves the Friday at rest, since an odd number of toggles reverses the
        // day's first state.
        clickCell(month, r, c);
        const auto [sr, sc] = placeOf(month, 17);
        clickCell(month, sr, sc);
        EXPECT_FALSE(red(month, sr, sc));
        // The plan's calendar must still be unchanged here, although the grid already shows the
        // new rest day.
        EXPECT_FALSE(state.Calendar->IsRest(friday));
        click(d, "cmdOK");
    });
    EXPECT_TRUE(state.Calendar->IsRest(friday));
    EXPECT_FALSE(state.Calendar->IsRest(sunday));
    EXPECT_TRUE(state.Calendar->GetWeeklyRest(0));
}

// The same clearing is done twice with different endings. The cancelled pass must leave the Sunday
// slot set, or the second pass would prove nothing about cmdOK.
TEST_F(CalendarDialog, ClearThenOkOrCancel)
{
    open([&](frmData &d) {
        click(d, "cmdReturn");
        EXPECT_FALSE(red(child<QTableWidget>(d, "msh2"), 0, 0));
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(state.Calendar->GetWeeklyRest(0));
    open([&](frmData &d) {
        click(d, "cmdReturn");
        click(d, "cmdOK");
    });
    EXPECT_EQ(state.Calendar->WeeklyRestCount(), 0);
    EXPECT_EQ(state.Calendar->RestDays().count(), 0);
}

TEST_F(CalendarDialog, YearEntry)
{
    open([&](frmData &d) {
        auto *list = child<QListWidget>(d, "List1");
        auto *year = child<QLineEdit>(d, "txtyear");
        // A double click on the month list opens the year field, and cmdOK stays disabled until
        // the entry is finished or given up.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
        EXPECT_TRUE(year->isVisible());
        EXPECT_FALSE(child<QAbstractButton>(d, "cmdOK")->isEnabled());
        type(year, QStringLiteral("20a"));
        EXPECT_EQ(year->text(), QString());
        type(year, QStringLiteral("2040"));
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_TRUE(year->isVisible());
        EXPECT_EQ(year->text(), QString());
        type(year, QStringLiteral("2025"));
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_FALSE(year->isVisible());
        EXPECT_TRUE(child<QAbstractButton>(d, "cmdOK")->isEnabled());
        // A year in range keeps the month that was selected: March 2024 becomes March 2025, whose
        // first day is a Saturday, hence column 6.
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("  2025 年 3 月 "));
        EXPECT_EQ(placeOf(child<QTableWidget>(d, "msh1"), 1), std::pair(1, 6));

        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
        // Return with no year typed asks whether to leave the entry. The answer No keeps the field
        // open, so the same key can ask again and get Yes.
        prompt.answerNext(Prompt::AnswerNo);
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_TRUE(year->isVisible());
        prompt.answerNext(Prompt::AnswerYes);
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_FALSE(year->isVisible());
        click(d, "cmdCancel");
    });
    const QList<ScriptedPrompt::Shown> shown = prompt.shown();
    // Two rejected entries and two questions make four prompts; the assertion also guards the
    // indexes used below.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].text, QStringLiteral("年份中不应包含数字以外的其它类型!请重新输入."));
    EXPECT_EQ(shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(shown[1].text, QStringLiteral("输入的年份超出范围!请重新输入!"));
    EXPECT_EQ(shown[2].text, QStringLiteral("是否退出年份输入?"));
    EXPECT_EQ(shown[2].title, QStringLiteral("年份"));
    EXPECT_EQ(shown[3].buttons, Prompt::YesNo);
}

// A rejected hour is either emptied, as 25 is, or replaced, as 1a is by 13. A band from 18 to 20
// raises the day's hours from 8 to 8 + 2 = 10.
TEST_F(CalendarDialog, TimeBandsCheckTheirValuesAndCountTheHours)
{
    open([&](frmData &d) {
        retype(d, "Text3", QStringLiteral("25"));
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QString());
        retype(d, "Text3", QStringLiteral("1a"));
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QStringLiteral("13"));
        retype(d, "Text5", QStringLiteral("18"));
        retype(d, "Text6", QStringLiteral("20"));
        QTest::keyClick(child<QLineEdit>(d, "Text6"), Qt::Key_Return);
        EXPECT_EQ(label(d, "lblworkday"), QStringLiteral("10"));
        retype(d, "Text2", QStringLiteral("7"));
        QTest::keyClick(child<QLineEdit>(d, "Text2"), Qt::Key_Return);
        click(d, "cmdOK");
    });
    EXPECT_EQ(prompt.texts(),
              (QStringList {QStringLiteral("时间带在0--24之间."), QStringLiteral("起止时间的数据类型不正确!请重新输入."),
                            QStringLiteral("起始时间应小于截止时间!"), QStringLiteral("起始时间应小于截止时间!")}));
}

// Three passes separate the ways a colour can end: chooser left without an answer, colour chosen
// but dialog cancelled, and colour chosen and confirmed. The last one alone changes the print
// settings.
TEST_F(CalendarDialog, RestColourIsKeptUnlessOneIsChosen)
{
    state.printSet->RestDataColor = 0;
    open([&](frmData &d) {
        auto *swatch = child<QLabel>(d, "laColor");
        EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(Qt::black));
        QTest::mouseClick(swatch, Qt::LeftButton);
        click(d, "cmdOK");
    });
    EXPECT_EQ(colours->shownCount(), 1);
    EXPECT_EQ(state.printSet->RestDataColor, 0);
    colours->answerNext(0x0000FF);
    open([&](frmData &d) {
        QTest::mouseClick(child<QLabel>(d, "laColor"), Qt::LeftButton);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(state.printSet->RestDataColor, 0);
    colours->answerNext(0x0000FF);
    open([&](frmData &d) {
        QTest::mouseClick(child<QLabel>(d, "laColor"), Qt::LeftButton);
        click(d, "cmdOK");
    });
    EXPECT_EQ(state.printSet->RestDataColor, 0x0000FF);
}

// With the Friday as day 0, the 16th, 17th and 18th rest, so the second task starts on Tuesday the
// 19th, day 4. Slots 6 and 13 are both set because one alone would not rest all Saturdays.
TEST_F(CalendarDialog, OkRecalculatesAndTheStoreKeepsTheCalendar)
{
    state.Project->StartDate = vb::toSerial(QDate(2024, 3, 15));
    open([&](frmData &d) {
        clickCell(child<QTableWidget>(d, "msh2"), 0, 6);
        clickCell(child<QTableWidget>(d, "msh2"), 0, 13);
        auto *month = child<QTableWidget>(d, "msh1");
        const auto [r, c] = placeOf(month, 18);
        clickCell(month, r, c);
        click(d, "cmdOK");
    });
    // Friday 15 works; the weekend rests and Monday 18 became a rest day.
    EXPECT_EQ(at(2)->drwES, 4);
    // Checking the 19th beside the 18th shows that the reloaded rest day was not shifted or spread
    // to its neighbour.
    const std::unique_ptr<ControlState> reloaded = roundTrip();
    EXPECT_TRUE(reloaded->Calendar->GetWeeklyRest(6));
    EXPECT_TRUE(reloaded->Calendar->GetWeeklyRest(13));
    EXPECT_TRUE(reloaded->Calendar->IsRest(vb::toSerial(QDate(2024, 3, 18))));
    EXPECT_FALSE(reloaded->Calendar->IsRest(vb::toSerial(QDate(2024, 3, 19))));
}

} // namespace
} // namespace varo
