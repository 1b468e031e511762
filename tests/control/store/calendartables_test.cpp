/*
 * Saves a plan's calendar, fourteen weekly flags and a list of dates, into the tables 周休日历 and
 * 休息日历 and loads it back. Tests set a calendar with fill, write it with SaveCalendar or alter the
 * rows by SQL, and turn what LoadCalendar yields into comparable values with patternOf and
 * exceptionsOf. The fixture saves from plan and loads into a separate reader, so a match there can
 * come only through the database. Calendars are filled with another plan's data before a load,
 * which exposes what the load fails to replace.
 */
#include "liveplan.h"
#include "vberrortesting.h"

#include "store/calendartables.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace varo {
namespace {

using Pattern = std::array<bool, 14>;

Pattern patternOf(const CCalendar &calendar)
{
    Pattern flags {};
    for (int16_t day = 0; day < 14; ++day)
        flags[size_t(day)] = calendar.GetWeeklyRest(day);
    return flags;
}

// Keeps the order in which the calendar holds the dates, so comparisons with the result check
// order too.
std::vector<double> exceptionsOf(const CCalendar &calendar)
{
    return {calendar.RestDays().begin(), calendar.RestDays().end()};
}

void fill(CCalendar &calendar, const Pattern &flags, const std::vector<double> &dates)
{
    for (int16_t day = 0; day < 14; ++day)
        calendar.SetWeeklyRest(day, flags[size_t(day)]);
    calendar.setRestDays({});
    for (const double date : dates)
        calendar.AddRestDay(date);
}

// Another plan's calendar, in the reading control before the read.
const Pattern otherPattern = {true,  false, false, false, false, false, true,
                              true,  false, false, false, false, false, true};
// Neither date is expected by a test here, nor does an expected pattern equal the one above, so
// leftovers show.
const std::vector<double> otherDates = {44000, 44010.5};

class CalendarTablesTest : public ::testing::Test
{
protected:
    //! What a control that held another plan's calendar reads from the plan file.
    CCalendar &readBack()
    {
        fill(*reader.Calendar, otherPattern, otherDates);
        LoadCalendar(reader, plan.db());
        return *reader.Calendar;
    }

    LivePlan plan;
    ControlState reader;
};

TEST_F(CalendarTablesTest, APlanCalendarComesBackAndReplacesTheOneBefore)
{
    struct Case
    {
        const char *name;
        Pattern flags;
        std::vector<double> dates;
    };
    const Case cases[] = {
        {"Saturdays of the first week and a holiday with its time", {false, false, false, false, false, false, true},
         {46020, 46003.75, 46100}},
        {"rest pattern without exceptions", {true, false, false, false, false, false, true, true}, {}},
        {"exceptions without rest pattern", {}, {46020}},
        {"no rest day at all", {}, {}},
    };
    for (const Case &c : cases) {
        fill(*plan.state.Calendar, c.flags, c.dates);
        SaveCalendar(plan.state);
        const CCalendar &loaded = readBack();
        // The cases share one plan, so a save must also clear what the case before stored: the
        // third expects no flag although the second had set days 0, 6 and 7.
        EXPECT_EQ(patternOf(loaded), c.flags) << c.name;
        EXPECT_EQ(exceptionsOf(loaded), c.dates) << c.name;
    }
}

TEST_F(CalendarTablesTest, DatesAndFlagsAreStoredTyped)
{
    Pattern flags {};
    flags[3] = true;
    fill(*plan.state.Calendar, flags, {46003.75});
    SaveCalendar(plan.state, &plan.db());
    // True is stored as -1, as in Visual Basic, not as 1.
    EXPECT_EQ(plan.value(QStringLiteral("SELECT 休息 FROM 周休日历 WHERE 日 = 3")).toInt(), -1);
    EXPECT_EQ(plan.value(QStringLiteral("SELECT 休息 FROM 周休日历 WHERE 日 = 4")).toInt(), 0);
    EXPECT_EQ(plan.value(QStringLiteral("SELECT typeof(日期) FROM 休息日历")).toString(), QStringLiteral("real"));
    EXPECT_EQ(plan.value(QStringLiteral("SELECT 日期 FROM 休息日历")).toDouble(), 46003.75);
}

TEST_F(CalendarTablesTest, AnotherDatabaseIsWrittenWhenGiven)
{
    LivePlan other;
    fill(*plan.state.Calendar, {true}, {46020});
    SaveCalendar(plan.state, &other.db());
    EXPECT_EQ(other.value(QStringLiteral("SELECT count(*) FROM 休息日历")).toInt(), 1);
    EXPECT_EQ(plan.value(QStringLiteral("SELECT count(*) FROM 休息日历")).toInt(), 0);
}

// What cannot be read counts as nothing stored: a worked day, no exception.
TEST_F(CalendarTablesTest, RowsThatDoNotFitReadAsNothingStored)
{
    struct Case
    {
        const char *name;
        const char16_t *sql;
        Pattern flags;
        std::vector<double> dates;
    };
    // Braces leave the flags not listed false, so {} means fourteen worked days. Where rows
    // compete the first one counts: day 4 keeps its stored 0 against the added -1, and 46020.5
    // keeps 46020.25 out because both fall on day 46020. A day of 2.5 is dropped, not rounded to
    // 2.
    const Case cases[] = {
        {"first week only", u"DELETE FROM 周休日历 WHERE 日 > 6; UPDATE 周休日历 SET 休息 = -1 WHERE 日 = 0",
         {true}, {}},
        {"Null and text flags", u"UPDATE 周休日历 SET 休息 = NULL WHERE 日 = 1; UPDATE 周休日历 SET 休息 = 'x' WHERE 日 = 2",
         {}, {}},
        {"a stored 1 is a rest day", u"UPDATE 周休日历 SET 休息 = 1 WHERE 日 = 5",
         {false, false, false, false, false, true}, {}},
        {"days outside the pattern", u"INSERT INTO 周休日历 (日, 休息) VALUES (14, -1), (-1, -1), (2.5, -1)", {}, {}},
        {"a second row of a day", u"INSERT INTO 周休日历 (日, 休息) VALUES (4, -1)", {}, {}},
        {"dates that are no dates",
         u"INSERT INTO 休息日历 (日期) VALUES (NULL), ('soon'), (1e12), (46020.5), (46020.25)", {}, {46020.5}},
        {"no pattern table", u"DROP TABLE 周休日历; INSERT INTO 休息日历 (日期) VALUES (46021)", {}, {46021}},
        {"no exception table", u"DROP TABLE 休息日历; UPDATE 周休日历 SET 休息 = -1 WHERE 日 = 13",
         {false, false, false, false, false, false, false, false, false, false, false, false, false, true}, {}},
    };
    for (const Case &c : cases) {
        // A fresh plan per case, since dropped tables and deleted rows would otherwise reach the
        // next one.
        LivePlan file;
        for (const QString &sql : QString::fromUtf16(c.sql).split(QStringLiteral("; ")))
            file.db().execute(sql);
        fill(*file.state.Calendar, otherPattern, otherDates);
        LoadCalendar(file.state, file.db());
        EXPECT_EQ(patternOf(*file.state.Calendar), c.flags) << c.name;
        EXPECT_EQ(exceptionsOf(*file.state.Calendar), c.dates) << c.name;
    }
}

TEST_F(CalendarTablesTest, ASaveGivesMissingDaysTheirRowOrFailsWhole)
{
    const Pattern saved = {false, true, false, false, false, false, false, false, true, false, false, false, true};
    // Takes away days 7 to 13, so the flags of days 8 and 12 can be kept only if the save inserts
    // rows.
    plan.db().execute(QStringLiteral("DELETE FROM 周休日历 WHERE 日 > 6"));
    fill(*plan.state.Calendar, saved, {});
    SaveCalendar(plan.state);
    EXPECT_EQ(patternOf(readBack()), saved);
    EXPECT_EQ(plan.value(QStringLiteral("SELECT count(*) FROM 周休日历")).toInt(), 14);

    plan.db().execute(QStringLiteral("DROP TABLE 休息日历"));
    fill(*plan.state.Calendar, {}, {});
    EXPECT_NE(errorNumberOf([&] { SaveCalendar(plan.state); }), 0);
    // Days 1, 8 and 12 still rest; had the all-false pattern been written before the failure and
    // left there, the count would be 0.
    EXPECT_EQ(plan.value(QStringLiteral("SELECT count(*) FROM 周休日历 WHERE 休息 <> 0")).toInt(), 3)
        << "the pattern changed though the save failed";
    ControlState closed;
    EXPECT_EQ(errorNumberOf([&] { SaveCalendar(closed); }), VbError::ObjectNotSet);
}

} // namespace
} // namespace varo
