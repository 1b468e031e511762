/*
 * Pins down how CCalendar turns working days into calendar days and back. A pattern of fourteen
 * flags gives the basic answer for a day, and a list of single dates inverts it; the day counts
 * then walk over the combined result. The tests build a calendar with restOn or weekends, change
 * it, and compare offsets counted from one fixed Monday. Later groups cover copying, answering on
 * several threads, and the errors raised when a walk leaves the date range or finds no working
 * day.
 */
#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/ccalendar.h"
#include "model/ctask.h"
#include "scriptedprompt.h"
#include "vberrortesting.h"

#include <QDate>
#include <gtest/gtest.h>
#include <initializer_list>
#include <thread>
#include <vector>

namespace varo {

namespace {

// Monday 8 January 2024; the two-week cycle starts on Sunday 7 January 2024.
const double monday = vb::toSerial(QDate(2024, 1, 8));
// Serial 45298, and saturday is 45304. Both derive from monday, which is computed at start-up, so
// they must stay below it: constants in one file are initialised in the order they are written.
const double sunday = monday - 1;
const double saturday = monday + 5;
const double hour = 1.0 / 24;

CCalendar restOn(std::initializer_list<int16_t> flags)
{
    CCalendar calendar;
    for (int16_t i : flags)
        calendar.SetWeeklyRest(i, true);
    return calendar;
}

// Each week of the cycle needs its own flags: 0 and 7 are the Sundays, 6 and 13 the Saturdays.
// With 0 and 6 alone, every second weekend would be worked.
CCalendar weekends()
{
    return restOn({0, 6, 7, 13});
}

TEST(CCalendarPattern, TwoWeekCycleIsAnchoredOnSundaySevenJanuary1900)
{
    // 45298 - 8 is exactly 3235 cycles of 14 days, so sunday has index 0 and the Sunday after it
    // index 7.
    const CCalendar secondSunday = restOn({7});
    EXPECT_FALSE(secondSunday.IsWeeklyRest(sunday));
    EXPECT_TRUE(secondSunday.IsWeeklyRest(sunday + 7));
    EXPECT_FALSE(secondSunday.IsWeeklyRest(sunday + 14));
    EXPECT_TRUE(restOn({0}).IsWeeklyRest(8)); // Sunday 7 January 1900
    EXPECT_EQ(weekends().WeeklyRestCount(), 4);
}

TEST(CCalendarPattern, ATimeOfDayReadsThePatternOfTheRoundedSerialAndTheExceptionOfItsOwnDay)
{
    CCalendar tuesdays = restOn({2, 9});
    // Flags 2 and 9 are the Tuesdays. Monday 11:00 rounds down to Monday, a working day; 13:00
    // rounds up to Tuesday, a rest day.
    EXPECT_FALSE(tuesdays.IsRest(monday + 11 * hour));
    EXPECT_TRUE(tuesdays.IsRest(monday + 13 * hour));
    // Exactly noon goes to the even serial: Monday 8 January 2024 is serial 45299 (odd).
    ASSERT_EQ(int(monday) % 2, 1);
    EXPECT_TRUE(tuesdays.IsRest(monday + 0.5));
    EXPECT_FALSE(tuesdays.IsRest(sunday + 0.5)); // an even serial reads its own day
    // The exception belongs to the day before rounding. At 13:00 Tuesday's rest is inverted to
    // work by Monday's entry; at 11:00 Monday's work is inverted to rest.
    tuesdays.AddRestDay(monday);
    EXPECT_FALSE(tuesdays.IsRest(monday + 13 * hour));
    EXPECT_TRUE(tuesdays.IsRest(monday + 11 * hour));
}

TEST(CCalendarPattern, BadIndicesAndDatesRaise)
{
    CCalendar calendar;
    EXPECT_EQ(errorNumberOf([&] { calendar.GetWeeklyRest(15); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { calendar.SetWeeklyRest(-1, true); }), VbError::SubscriptOutOfRange);
    // Serial 8 has index 0, so 5 lies three days before the anchor and has no index, and 7.4
    // rounds to 7, one day before it. Serial -6 is 14 days before the anchor and lands on index 0
    // again.
    EXPECT_EQ(errorNumberOf([&] { calendar.IsRest(5); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { calendar.IsWeeklyRest(7.4); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { calendar.IsRest(-6); }), 0); // a whole cycle before the anchor
    EXPECT_EQ(errorNumberOf([&] { calendar.IsRest(vb::toSerial(QDate(9999, 12, 31)) + 1); }), VbError::Overflow);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(qQNaN(), 1); }), VbError::Overflow);
}

TEST(CCalendarPattern, FlagFourteenIsKeptButNeverUsed)
{
    CCalendar calendar;
    calendar.SetWeeklyRest(14, true);
    EXPECT_TRUE(calendar.GetWeeklyRest(14));
    EXPECT_EQ(calendar.WeeklyRestCount(), 0);
    for (int day = 0; day < 14; ++day)
        EXPECT_FALSE(calendar.IsRest(monday + day));
    // Copy passes flag 14 by in both directions: a set flag is not carried over, and one already
    // set in the target is not cleared.
    CCalendar target;
    target.Copy(calendar);
    EXPECT_FALSE(target.GetWeeklyRest(14));
    target.SetWeeklyRest(14, true);
    target.Copy(CCalendar());
    EXPECT_TRUE(target.GetWeeklyRest(14));
}

TEST(CCalendarExceptions, OneEntryPerCalendarDayInvertingThePattern)
{
    CCalendar calendar = weekends();
    calendar.AddRestDay(saturday + 9 * hour);
    // The same calendar day as the entry before, so nothing is added and the 09:00 value stays the
    // stored one.
    calendar.AddRestDay(saturday + 15 * hour);
    calendar.AddRestDay(monday + 2); // a holiday on Wednesday
    ASSERT_EQ(calendar.RestDays().count(), 2);
    EXPECT_EQ(calendar.RestDays().at(1), saturday + 9 * hour);
    EXPECT_TRUE(calendar.IsRestDay(saturday + 20 * hour));
    EXPECT_FALSE(calendar.IsRestDay(sunday + 7));
    EXPECT_FALSE(calendar.IsRest(saturday));
    EXPECT_TRUE(calendar.IsRest(monday + 2));

    calendar.RemoveRestDay(monday + 3); // nothing there
    // Matching goes by calendar day, so 23:00 removes the entry stored as 09:00.
    calendar.RemoveRestDay(saturday + 23 * hour);
    EXPECT_EQ(calendar.RestDays().count(), 1);
    EXPECT_TRUE(calendar.IsRest(saturday));
}

TEST(CCalendarExceptions, EveryChangeReachesTheArithmetic)
{
    CCalendar calendar = weekends();
    // Six working days are Monday to Friday and the next Monday, whose end is 8 days on. Asking
    // the same question after each edit shows up an answer kept from before the change.
    EXPECT_EQ(calendar.GetDays(monday, 6), 8);
    calendar.AddRestDay(saturday);
    EXPECT_EQ(calendar.GetDays(monday, 6), 6);
    calendar.RemoveRestDay(saturday);
    EXPECT_EQ(calendar.GetDays(monday, 6), 8);
    calendar.SetWeeklyRest(6, false);
    EXPECT_EQ(calendar.GetDays(monday, 6), 6);

    KeyedCollection<double> holidays;
    holidays.add(QStringLiteral("own key"), monday + 1);
    // Saturday is worked by now and Tuesday rests: Monday, Wednesday to Saturday and the next
    // Monday make six days, ending 8 days on. The entry is found by its date although the caller
    // chose the key.
    calendar.setRestDays(holidays);
    EXPECT_EQ(calendar.GetDays(monday, 6), 8);
    EXPECT_TRUE(calendar.IsRestDay(monday + 1));
    calendar.setRestDays({});
    EXPECT_EQ(calendar.GetDays(monday, 6), 6);
}

TEST(CCalendarExceptions, CopyTakesThePatternAndTheListInOrder)
{
    CCalendar source = weekends();
    source.AddRestDay(monday + 3);
    source.AddRestDay(saturday);
    // The target starts with a flag and a date that the source lacks, so a Copy that merged
    // instead of replacing would fail here.
    CCalendar target = restOn({3});
    target.AddRestDay(monday + 30);
    target.Copy(source);
    EXPECT_EQ(target.WeeklyRestCount(), 4);
    EXPECT_FALSE(target.GetWeeklyRest(3));
    ASSERT_EQ(target.RestDays().count(), 2);
    EXPECT_EQ(target.RestDays().at(1), monday + 3);
    EXPECT_EQ(target.RestDays().at(2), saturday);
    EXPECT_EQ(target.GetDays(monday, 6), 8);

    // Emptying the target before reading the source would lose both entries when the two are the
    // same object.
    target.Copy(target);
    EXPECT_EQ(target.RestDays().count(), 2);
}

TEST(CCalendarExceptions, CopyingLeavesTheCalendarCopiedAsItWas)
{
    CCalendar source = weekends();
    for (int day = 1; day <= 3; ++day)
        source.AddRestDay(monday + day);
    source.RemoveRestDay(monday + 1);
    // Where the list keeps its second entry: reading the list by position
    // or in a loop would pack it, and move that entry.
    const double *kept = nullptr;
    source.RestDays().forEachValue([&](const double &day) {
        if (!kept)
            kept = &day;
    });
    ASSERT_EQ(*kept, monday + 2);

    const CCalendar &copied = source;
    CCalendar byCopy;
    byCopy.Copy(copied);
    const CCalendar constructed(copied);
    CCalendar assigned;
    assigned = copied;
    EXPECT_EQ(*kept, monday + 2);
    for (const CCalendar *copy : std::initializer_list<const CCalendar *> {&byCopy, &constructed, &assigned}) {
        EXPECT_EQ(copy->RestDays().count(), 2);
        // Wednesday and Thursday rest, so the six days are Monday, Tuesday, Friday and the next
        // Monday to Wednesday.
        EXPECT_EQ(copy->GetDays(monday, 6), 10);
    }
}

// A calendar grows its table of working days as it answers. Copies taken
// from one calendar answer on their own threads while it answers on this
// one: each must build its own table, or the threads would grow one table
// together.
TEST(CCalendarExceptions, CopiesAnswerOnOtherThreadsWhileTheCalendarCopiedAnswers)
{
    CCalendar source = weekends();
    source.AddRestDay(monday + 2);
    source.AddRestDay(monday + 40);
    source.RemoveRestDay(monday + 2);
    // Filled from a fresh copy per date before a thread starts, and only read afterwards, so it
    // needs no lock.
    std::vector<float> expected;
    for (int i = 0; i < 400; ++i)
        expected.push_back(CCalendar(source).GetDays(monday + i * 173.0, 40, true));
    (void)source.GetDays(monday, 5); // the source's table exists before it is copied
    auto answers = [&expected](const CCalendar &calendar, int first) {
        for (int k = 0; k < 400; ++k) {
            // 7 and 400 share no factor, so the 400 steps visit each index once; first only shifts
            // where a thread begins.
            const int i = (first + k * 7) % 400;
            ASSERT_EQ(calendar.GetDays(monday + i * 173.0, 40, true), expected[size_t(i)]) << i;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // t is captured by value because the loop goes on changing it. The copies are made inside
        // the thread, so that copying, too, can overlap with the source's own answers.
        threads.emplace_back([&, t] {
            const CCalendar constructed(source);
            CCalendar byCopy;
            byCopy.Copy(source);
            answers(constructed, t);
            answers(byCopy, t + 3);
        });
    }
    // A failed ASSERT_EQ returns from the lambda only, so the joins below are still reached;
    // destroying a thread that was not joined would end the program.
    answers(source, 11);
    for (std::thread &thread : threads)
        thread.join();
}

// expected is the number of calendar days from sd to the end of n working days. With bnS set, an
// end that meets rest days moves on to the next working day: five days from Monday give 5 without
// it and 7 with it.
struct DaysCase
{
    double sd;
    float n;
    bool bnS;
    float expected;
};

TEST(CCalendarArithmetic, WeekendsOffFromAMonday)
{
    const DaysCase cases[] = {
        {monday, 5, false, 5},        {monday, 5, true, 7},     {monday, 6, false, 8},
        {saturday, 0, false, 2},      {monday, -1, false, -3},  {monday, 0, true, 0},
        {monday + 0.5, 1, false, 1},  {monday + 0.5, 1, true, 1}, // Tuesday noon is no day boundary
        {monday + 4.5, 1, false, 3},  {monday + 4.5, 0.5, true, 2.5},
        {monday + 0.25, -0.5, false, -2.5}, // six hours of Monday, six of Friday
        {saturday, 1, false, 3},      {saturday, 1, true, 3},   {monday + 4, 1, true, 3},
    };
    const CCalendar calendar = weekends();
    for (const DaysCase &c : cases)
        EXPECT_EQ(calendar.GetDays(c.sd, c.n, c.bnS), c.expected) << c.sd - monday << " " << c.n << " " << c.bnS;
    EXPECT_EQ(calendar.GetWorkDate(monday, 5, true), monday + 7);
    EXPECT_EQ(calendar.GetWorkDate(monday, 5), monday + 5);
    EXPECT_EQ(calendar.GetWorkDays(monday, sunday + 7), 5);
    EXPECT_EQ(calendar.GetWorkDays(monday, monday - 1), 0);
    // Only 0.75 of a day lies between the two times; the end day is counted as included, which
    // adds one.
    EXPECT_FLOAT_EQ(calendar.GetWorkDays(monday + 0.5, monday + 1.25), 1.75f);
}

TEST(CCalendarArithmetic, HolidayAndWorkedRestDay)
{
    CCalendar calendar = weekends();
    calendar.AddRestDay(monday + 2);
    EXPECT_EQ(calendar.GetDays(monday, 5), 8);
    EXPECT_EQ(calendar.GetWorkDays(monday, sunday + 7), 4);
    calendar.AddRestDay(saturday);
    EXPECT_EQ(calendar.GetDays(monday, 5), 6);
    // Going back from the second Monday, Sunday rests, the worked Saturday is the first day and
    // Friday the second, so the walk ends 3 days earlier.
    EXPECT_EQ(calendar.GetDays(monday + 7, -2), -3);
}

TEST(CCalendarArithmetic, ANewCalendarWorksEveryDay)
{
    const CCalendar calendar;
    for (float n : {0.25f, 1.0f, 3.5f, 17.0f, 400.0f})
        EXPECT_EQ(calendar.GetDays(monday, n, true), n);
    EXPECT_EQ(calendar.GetDays(monday, -3), -3);
    EXPECT_EQ(calendar.WeeklyRestCount(), 0);
}

// planTime is put into the work, not passed as the duration. With 0 there the result is 0,
// although the same walk with 5 meets two rest days.
struct RestDaysCase
{
    double sd;
    float SngT;
    bool blnS;
    float planTime;
    int16_t expected;
};

TEST(CCalendarRestDays, CountsTheRestDaysMetAlongAWork)
{
    const RestDaysCase cases[] = {
        {monday, 5, false, 5, 0},     {monday, 5, true, 5, 2},     {monday, 5, true, 0, 0},
        {monday, 6, false, 6, 2},     {monday + 3, 2.1f, false, 3, 2}, // a tenth and a bit is a whole day
        {monday + 3, 2.05f, false, 3, 0}, {monday, 0, false, 0, 0}, {monday, -0.5f, true, 1, 0},
        {saturday, 1, false, 1, 2},   {saturday, 0, true, 1, 2},
    };
    ScriptedPrompt prompt;
    const CCalendar calendar = weekends();
    CTask work;
    for (const RestDaysCase &c : cases) {
        work.PlanTime = c.planTime;
        EXPECT_EQ(calendar.GetRestDays(c.sd, c.SngT, c.blnS, work), c.expected) << c.sd - monday << " " << c.SngT;
    }
    // Even the duration of -0.5 passes without a message, unlike the -1 in the next test.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(CCalendarRestDays, ReportsABadDurationAgainstTheWork)
{
    ScriptedPrompt prompt;
    CTask work;
    work.Name = QStringLiteral("基础开挖");
    EXPECT_EQ(weekends().GetRestDays(monday, -1, false, work), 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"工作:基础开挖有关工期参数错误!请检查修改。");
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Warning);
    EXPECT_EQ(prompt.shown()[0].title, u"提示");

    // Without a working day the count ends in a message and 0, where GetDays raises an error. The
    // next call fails on size: 90000 working days are 18000 weeks with 17999 weekends between
    // them, 35998 rest days.
    EXPECT_EQ(restOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}).GetRestDays(monday, 1, false, work), 0);
    EXPECT_EQ(weekends().GetRestDays(monday, 90000, false, work), 0); // more than 32767 rest days
    EXPECT_EQ(prompt.shown().size(), 3);
}

TEST(CCalendarBounds, APatternWithoutWorkingDaysRaisesInsteadOfLooping)
{
    CCalendar calendar = restOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // Zero days are tried as well because they also look for the next working day, as the case
    // starting on a Saturday shows.
    for (float n : {1.0f, 0.0f}) {
        try {
            calendar.GetDays(monday, n);
            ADD_FAILURE() << "no error for " << n;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::Overflow);
            EXPECT_TRUE(e.description().contains(u"没有工作日")) << e.description().toStdString();
        }
    }
    EXPECT_EQ(errorNumberOf([&] { calendar.GetWorkDate(monday, 3, true); }), VbError::Overflow);
    // A backward walk runs out of valid indices before the anchor, hence the different error
    // number.
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(monday, -1); }), VbError::SubscriptOutOfRange);

    calendar.AddRestDay(monday + 10); // one worked day ahead
    EXPECT_EQ(calendar.GetDays(monday, 1), 11);
    EXPECT_EQ(calendar.GetDays(monday, 0), 10);
    // Going back, the result is the start of the worked day, monday + 10; going forward from
    // monday it was that day's end, 11.
    EXPECT_EQ(calendar.GetDays(monday + 20, -1), -10);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(monday, 2); }), VbError::Overflow);
}

TEST(CCalendarBounds, WalksStopAtTheEndsOfTheDateRange)
{
    const CCalendar calendar = weekends();
    const double last = vb::toSerial(QDate(9999, 12, 31)); // a Friday
    // A count of 1 can still be returned, while GetWorkDate would need the day after the last
    // date, and bnS a further working day.
    EXPECT_EQ(calendar.GetDays(last, 1), 1);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetWorkDate(last, 1); }), VbError::Overflow);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(last, 1, true); }), VbError::Overflow);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(last - 3, 5); }), VbError::Overflow);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(monday, 3e6f); }), VbError::Overflow);

    // Serial 22 is a Sunday. Ten working days back end on Monday, serial 9; an eleventh would have
    // to pass the anchor at 8 and reach 7, which has no index.
    EXPECT_EQ(calendar.GetDays(22, -10), -13);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetDays(22, -11); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { calendar.GetWorkDays(5, 30); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(CCalendar().GetDays(-6, 0.5f), 0.5f); // its own day has an index, the next has none
    EXPECT_EQ(errorNumberOf([] { CCalendar().GetDays(-6, 2); }), VbError::SubscriptOutOfRange);
}

} // namespace

} // namespace varo
