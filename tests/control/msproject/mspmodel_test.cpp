/*
 * Checks the project model: link texts and their stored lags, the date and duration texts of the
 * XML format, working days and work time, and the outline and lookup of tasks. The parameterized
 * suites take each link from text or number and back again, so reading and writing have to agree.
 * The calendar and work time tests instead compare the model with a slow, plain count over
 * pseudo-random runs. Each test builds its own project or calendar, so no state passes between
 * them.
 */
#include "msproject/mspditext.h"
#include "msproject/mspproject.h"
#include "msproject/mspworktime.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace varo;

namespace {

// One typed entry, the link it must give, and the normal form in which that link is shown again.
// The two texts often differ: "5SS-1d" comes back as "5SS-1 day".
struct EntryCase
{
    const char *name;
    const char16_t *entry;
    MspLink link;
    const char16_t *shown;
};

// Googletest finds this overload by argument type and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.name;
}

// The instantiated suite runs as "Texts/SuccessorEntry", so the plain TEST further down can use
// the name SuccessorEntry without a clash.
class SuccessorEntry : public testing::TestWithParam<EntryCase>
{
};

TEST_P(SuccessorEntry, ReadsAndShowsWithItsUnit)
{
    const EntryCase &c = GetParam();
    // The second argument is the unit for a lag typed without one: "10SS2" becomes a lag of 2
    // days.
    const auto link = MspLink::parse(QStringView(c.entry), MspLink::Days);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(*link, c.link);
    EXPECT_EQ(link->text(), QString::fromUtf16(c.shown));
    // What is shown must itself be a valid entry for the same link, or editing a displayed text
    // would alter the link.
    EXPECT_EQ(MspLink::parse(link->text(), MspLink::Days), link);
}

// FS is left out of the shown text only when there is no lag: "5" but "5FS+2 days". A lag of one
// day either way takes the singular, as in "-1 day". The case names become part of the test names,
// so they must be unique and hold only characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Texts, SuccessorEntry,
    testing::Values(EntryCase {"Plain", u"5", {5, MspLink::FS, 0, MspLink::Days}, u"5"},
                    EntryCase {"LeadingBlanks", u"   3", {3, MspLink::FS, 0, MspLink::Days}, u"3"},
                    EntryCase {"StartStart", u"5SS", {5, MspLink::SS, 0, MspLink::Days}, u"5SS"},
                    EntryCase {"LowerCaseType", u"5ff", {5, MspLink::FF, 0, MspLink::Days}, u"5FF"},
                    EntryCase {"BareLag", u"10SS2", {10, MspLink::SS, 2, MspLink::Days}, u"10SS+2 days"},
                    EntryCase {"Days", u"5FS+2 days", {5, MspLink::FS, 2, MspLink::Days}, u"5FS+2 days"},
                    EntryCase {"OneDayBack", u"5SS-1d", {5, MspLink::SS, -1, MspLink::Days}, u"5SS-1 day"},
                    EntryCase {"Fraction", u"7SF+1.5", {7, MspLink::SF, 1.5, MspLink::Days}, u"7SF+1.5 days"},
                    EntryCase {"Weeks", u"3FS+3 wks", {3, MspLink::FS, 3, MspLink::Weeks}, u"3FS+3 wks"},
                    EntryCase {"Hours", u"3FS+4h", {3, MspLink::FS, 4, MspLink::Hours}, u"3FS+4 hrs"},
                    EntryCase {"Minutes", u"3FS+30 mins", {3, MspLink::FS, 30, MspLink::Minutes}, u"3FS+30 mins"},
                    EntryCase {"ElapsedDays", u"3FS+2 edays", {3, MspLink::FS, 2, MspLink::ElapsedDays}, u"3FS+2 edays"},
                    EntryCase {"Percent", u"4FS+50%", {4, MspLink::FS, 50, MspLink::Percent}, u"4FS+50%"}),
    [](const testing::TestParamInfo<EntryCase> &info) { return std::string(info.param.name); });

TEST(SuccessorEntry, RefusesWhatIsNoEntry)
{
    // In turn: nothing, a type without a task number, an unknown type, an unknown unit, a sign
    // without a number, another unknown unit, a number beyond 32 bits, and two signs.
    for (const char16_t *bad : {u"", u"FS", u"5X", u"5FS2x", u"5FS+", u"5FS+2 parsecs", u"99999999999", u"5FS+-2"})
        EXPECT_FALSE(MspLink::parse(QStringView(bad), MspLink::Days).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(SuccessorText, ABadEntryChangesNothing)
{
    MspProject project;
    MspTask &task = project.Tasks().Add(QStringLiteral("a"));
    ASSERT_TRUE(task.setSuccessors(u" 3,10SS2"));
    EXPECT_EQ(task.Successors(), QStringLiteral("3,10SS+2 days"));
    // The 4 is a good entry, but 5XX spoils the list, so the 4 must not be stored either.
    EXPECT_FALSE(task.setSuccessors(u"4,5XX"));
    EXPECT_EQ(task.Successors(), QStringLiteral("3,10SS+2 days"));
    // The project's default unit now applies to the bare 3 in "4FS3", which is read as hours.
    project.setDefaultDurationUnits(MspLink::Hours);
    ASSERT_TRUE(task.setSuccessors(u"4FS3"));
    EXPECT_EQ(task.successors.front().lagFormat, MspLink::Hours);
}

// LinkLag is the stored number: tenths of a minute for units of time, the plain percentage for
// Percent.
struct LagCase
{
    const char *name;
    MspLink link;
    double LinkLag;
};

void PrintTo(const LagCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkLagUnits : public testing::TestWithParam<LagCase>
{
};

// A project whose day has 7.5 hours and whose week 5 of them.
TEST_P(LinkLagUnits, TenthsOfMinutesBothWays)
{
    MspProject project;
    // A day other than 480 minutes shows up any fixed 8-hour day: 2 days are 2 x 450 x 10 = 9000,
    // not 9600. A month is 21 x 450 x 10 = 94500. Elapsed units ignore these settings: 2 elapsed
    // days are 2 x 1440 x 10 = 28800.
    project.MinutesPerDay = 450;
    project.MinutesPerWeek = 2250;
    project.DaysPerMonth = 21;
    const LagCase &c = GetParam();
    EXPECT_DOUBLE_EQ(c.link.linkLag(project), c.LinkLag);
    // Starts with no lag and in days, so that both the lag and its unit have to come from
    // setLinkLag.
    MspLink back {c.link.id, c.link.type, 0, MspLink::Days};
    ASSERT_TRUE(back.setLinkLag(c.LinkLag, c.link.lagFormat, project));
    EXPECT_DOUBLE_EQ(back.lag, c.link.lag);
    EXPECT_EQ(back.lagFormat, c.link.lagFormat);
}

INSTANTIATE_TEST_SUITE_P(
    Units, LinkLagUnits,
    testing::Values(LagCase {"Days", {1, MspLink::FS, 2, MspLink::Days}, 9000},
                    LagCase {"BackOneDay", {1, MspLink::SS, -1, MspLink::Days}, -4500},
                    LagCase {"ElapsedDays", {1, MspLink::FS, 2, MspLink::ElapsedDays}, 28800},
                    LagCase {"Hours", {1, MspLink::FS, 3, MspLink::Hours}, 1800},
                    LagCase {"Minutes", {1, MspLink::FS, 30, MspLink::Minutes}, 300},
                    LagCase {"Weeks", {1, MspLink::FS, 2, MspLink::Weeks}, 45000},
                    LagCase {"Months", {1, MspLink::FS, 1, MspLink::Months}, 94500},
                    LagCase {"ElapsedWeeks", {1, MspLink::FS, 1, MspLink::ElapsedWeeks}, 100800},
                    LagCase {"Percent", {1, MspLink::FS, 50, MspLink::Percent}, 50}),
    [](const testing::TestParamInfo<LagCase> &info) { return std::string(info.param.name); });

TEST(LinkLagUnits, RefusesAnUnknownUnitOrADayWithoutMinutes)
{
    MspProject project;
    MspLink link {1, MspLink::FS, 2, MspLink::Days};
    EXPECT_FALSE(link.setLinkLag(100, 2, project));
    EXPECT_FALSE(link.setLinkLag(100, 21, project));
    // Turning a stored lag back into days divides by the minutes of a day, so zero has to be
    // refused.
    project.MinutesPerDay = 0;
    EXPECT_FALSE(link.setLinkLag(100, MspLink::Days, project));
    // None of the three refused calls may leave a partial change in the link.
    EXPECT_EQ(link, (MspLink {1, MspLink::FS, 2, MspLink::Days}));
}

TEST(MspdiText, DatesAndDurations)
{
    MspdiTextBuffer buffer;
    const double day = vb::toSerial(QDate(2026, 3, 2));
    EXPECT_EQ(mspdiDateText(day, buffer), "2026-03-02T00:00:00");
    EXPECT_EQ(mspdiDateText(day + 17.0 / 24, buffer), "2026-03-02T17:00:00");
    // Less than a thousandth of a second before midnight rounds up, and the carry must reach the
    // date rather than give hour 24 or the old day.
    EXPECT_EQ(mspdiDateText(day + 1 - 1e-9, buffer), "2026-03-03T00:00:00");
    EXPECT_EQ(mspdiDate(u"2026-03-02T17:00:00"), day + 17.0 / 24);
    EXPECT_EQ(mspdiDate(u"2026-03-02"), day);
    for (const char16_t *bad : {u"", u"2026-13-02T00:00:00", u"2026-03-02 08:00", u"02.03.2026", u"2026-03-02T25:00:00"})
        EXPECT_FALSE(mspdiDate(QStringView(bad)).has_value()) << QString::fromUtf16(bad).toStdString();

    EXPECT_EQ(mspdiDurationText(480, buffer), "PT8H0M0S");
    EXPECT_EQ(mspdiDurationText(0, buffer), "PT0H0M0S");
    // Hours are not carried into days: 48,000,000 minutes are written as 800000 hours.
    EXPECT_EQ(mspdiDurationText(480.0 * 100'000, buffer), "PT800000H0M0S");
    EXPECT_EQ(mspdiDurationText(90.5, buffer), "PT1H30M30S");
    EXPECT_EQ(mspdiDurationMinutes(u"PT8H0M0S"), 480);
    EXPECT_EQ(mspdiDurationMinutes(u"PT1.5H"), 90);
    // A day in a duration is 24 hours, not a working day: 2 x 1440 + 4 x 60 + 30 = 3150 minutes.
    EXPECT_EQ(mspdiDurationMinutes(u"P2DT4H30M"), 2 * 1440 + 270);
    EXPECT_EQ(mspdiDurationMinutes(u"-PT30M"), -30);
    // Years and weeks are refused, as are a number without its letter and hours without the T
    // before them.
    for (const char16_t *bad : {u"", u"P", u"PT", u"8H", u"PT8", u"P1Y", u"P2W", u"PT8X", u"P8H"})
        EXPECT_FALSE(mspdiDurationMinutes(QStringView(bad)).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(MspCalendarDays, ExceptionsOverrideTheWeekLatestFirst)
{
    MspCalendar calendar;
    // Week days count from 1 for Sunday to 7 for Saturday; 0 and 8 throw, as checked below.
    calendar.setWeekDayWorking(1, false); // Sundays
    const double sunday = vb::toSerial(QDate(2026, 3, 1));
    EXPECT_FALSE(calendar.dayWorking(sunday + 0.75));
    EXPECT_TRUE(calendar.dayWorking(sunday + 1));
    // The fraction of 2.5 is dropped and the last day belongs to the run, so it covers days 2, 3
    // and 4 whole; 4.9 is still inside.
    calendar.setPeriodWorking(sunday + 2.5, sunday + 4, false);
    // A run that starts and ends on the same day covers that one day, and being set later it wins
    // over the longer run around it.
    calendar.setPeriodWorking(sunday + 3, sunday + 3, true);
    EXPECT_TRUE(calendar.dayWorking(sunday + 1));
    EXPECT_FALSE(calendar.dayWorking(sunday + 2));
    EXPECT_TRUE(calendar.dayWorking(sunday + 3));
    EXPECT_FALSE(calendar.dayWorking(sunday + 4.9));
    EXPECT_FALSE(calendar.dayWorking(sunday + 7));
    EXPECT_EQ(calendar.exceptions().front(), (MspException {sunday + 2, sunday + 4, false}));
    EXPECT_THROW(calendar.weekDayWorking(8), VbError);
    EXPECT_THROW(calendar.setWeekDayWorking(0, true), VbError);
}

// Runs of every length laid over one another, some ending before they start:
// each day is what the latest run holding it says, as a scan from the last
// run set finds it.
TEST(MspCalendarDays, ADayAmongManyRunsIsTheLatestRunsWord)
{
    MspCalendar calendar;
    calendar.setWeekDayWorking(1, false);
    calendar.setWeekDayWorking(7, false);
    const double start = vb::toSerial(QDate(2026, 1, 1));
    constexpr int kDays = 1500;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        // A linear congruential generator with a fixed seed; the unsigned product wraps modulo
        // 2^32. The low bits of such a generator repeat quickly, hence the shift before the
        // remainder.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int i = 0; i < 2000; ++i) {
        const double first = start + next(kDays) + 0.5;
        // Every fiftieth run ends three days before it starts and so holds no day. Of the others,
        // every seventh lasts up to 199 days more than its first, the rest up to 5, which gives
        // both long covers and small patches.
        const double last = first + (i % 50 == 0 ? -3.0 : double(next(i % 7 == 0 ? 200 : 6)));
        calendar.setPeriodWorking(first, last, next(2) == 1);
    }
    const auto scanned = [&calendar](double day) {
        const QList<MspException> &runs = calendar.exceptions();
        for (auto it = runs.crbegin(); it != runs.crend(); ++it)
            if (it->first <= day && day <= it->last)
                return it->working;
        // Serial 1 was a Sunday, so the remainder plus 1 is the week day: 2026-03-01 is serial
        // 46082, and 46081 divides by 7, giving 1.
        const int weekDay = int(std::fmod(day - 1, 7)) + 1;
        return weekDay != 1 && weekDay != 7;
    };
    // The range goes past the last day a run can reach (1499 + 199 after the start), so plain
    // weeks are checked on both sides too.
    for (double day = start - 10; day < start + kDays + 220; ++day)
        ASSERT_EQ(calendar.dayWorking(day + 0.25), scanned(day)) << vb::serialToDate(day).toString(Qt::ISODate).toStdString();
}

// Work time counted day by day, as a planner would over the calendar.
double scannedMinutes(const MspCalendar &calendar, const MspWorkTime::WeekTimes &times, double start, double finish)
{
    double minutes = 0;
    // Begins at the day's midnight so that a first day entered part way through is counted; each
    // shift is then cut to the span.
    for (double day = std::floor(start); day < finish; ++day) {
        if (!calendar.dayWorking(day))
            continue;
        // The second fmod keeps the index within 0 to 6 for negative serials: day -40 gives -6,
        // then 1. Within a day, a span from 10:00 to 14:00 over shifts 8-12 and 13-17 adds 120 +
        // 60 minutes.
        for (const auto &[open, close] : times[size_t(std::fmod(std::fmod(day - 1, 7) + 7, 7))])
            minutes += std::max(0.0, std::min(finish, day + close) - std::max(start, day + open)) * 24 * 60;
    }
    // Times are fractions of a day, so sums miss whole minutes by tiny amounts; rounding lets the
    // results be compared exactly.
    return std::round(minutes);
}

// Spans from part of a day to decades, starting and ending inside and
// outside runs, in a calendar of weekends, short Fridays and overlapping
// runs: the whole days summed per week and per run give what the count
// day by day gives.
TEST(MspWorkTimes, SpansOfAnyLengthCountAsDayByDay)
{
    MspCalendar calendar;
    calendar.setWeekDayWorking(1, false);
    calendar.setWeekDayWorking(7, false);
    MspWorkTime::WeekTimes times;
    // Weekends get hours as well, since a run can turn a Saturday or Sunday into a working day.
    for (size_t day = 0; day < 7; ++day)
        times[day] = {{8.0 / 24, 12.0 / 24}, {13.0 / 24, 17.0 / 24}};
    // Index 0 is Sunday, so this is Friday, with 4.5 hours.
    times[5] = {{8.0 / 24, 12.5 / 24}};
    const double start = vb::toSerial(QDate(2026, 1, 1));
    uint32_t seed = 777;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int i = 0; i < 300; ++i) {
        const double first = start + next(4000);
        calendar.setPeriodWorking(first, first + next(i % 5 == 0 ? 90 : 4), next(2) == 1);
    }
    const MspWorkTime workTime(calendar, times);
    for (int i = 0; i < 400; ++i) {
        // Starts fall on quarter hours (1/96 of a day), from 30 days before the earliest possible
        // run.
        const double from = start - 30 + next(4100) + next(96) / 96.0;
        // Every tenth span lasts about 40 years, far past the last run; of the others, every third
        // is shorter than six hours and may be empty.
        const double length = i % 10 == 0 ? 366.0 * 40 : i % 3 == 0 ? next(24) / 96.0 : next(400) + next(96) / 96.0;
        ASSERT_EQ(workTime.minutes(from, from + length), scannedMinutes(calendar, times, from, from + length))
            << "from " << from << " for " << length << " days";
    }
    EXPECT_EQ(workTime.minutes(start + 5, start + 5), 0);
    // A span that ends before it starts counts as 0, not as negative time.
    EXPECT_EQ(workTime.minutes(start + 5, start + 1), 0);
    // Before day serial 1 the weeks count backwards alike.
    EXPECT_EQ(workTime.minutes(-40.25, 20.5), scannedMinutes(calendar, times, -40.25, 20.5));
}

TEST(MspTaskOutline, IndentStopsOneBelowTheTaskAbove)
{
    MspProject project;
    MspTasks &tasks = project.Tasks();
    MspTask &first = tasks.Add(QStringLiteral("1"));
    // With no task above, the first task cannot leave level 1.
    first.OutlineIndent();
    EXPECT_EQ(first.OutlineLevel(), 1);
    MspTask &second = tasks.Add(QStringLiteral("2"));
    second.OutlineIndent();
    second.OutlineIndent();
    EXPECT_EQ(second.OutlineLevel(), 2);
    MspTask &third = tasks.Add(QStringLiteral("3"));
    EXPECT_EQ(third.OutlineLevel(), 2) << "a new task takes the level of the task above";
    third.OutlineIndent();
    EXPECT_EQ(third.OutlineLevel(), 3);
    MspTask &fourth = tasks.Add(QStringLiteral("4"));
    // Added at level 3, the task goes to 2, then 1, and the third call leaves it there.
    fourth.OutlineOutdent();
    fourth.OutlineOutdent();
    fourth.OutlineOutdent();
    EXPECT_EQ(fourth.OutlineLevel(), 1);
}

TEST(MspTaskLookup, FindsByNameIdAndUidAfterChanges)
{
    MspProject project;
    MspTasks &tasks = project.Tasks();
    // The name looks like a number, but Item with a text searches names, not IDs. The references
    // are compared after later additions, so tasks must keep their addresses as the list grows.
    MspTask &a = tasks.Add(QStringLiteral("12"));
    EXPECT_EQ(tasks.Item(QStringLiteral("12")), &a);
    MspTask &b = tasks.Add(QStringLiteral("15"));
    EXPECT_EQ(tasks.Item(QStringLiteral("15")), &b) << "a task added after a lookup is found";
    EXPECT_EQ(b.ID(), 2);
    EXPECT_EQ(b.UID(), 2);
    // Renaming after a lookup must drop the old name "12" as well as make the new one findable.
    a.setName(QStringLiteral("Dig"));
    b.setName(QStringLiteral("Dig"));
    EXPECT_EQ(tasks.Item(QStringLiteral("12")), nullptr);
    EXPECT_EQ(tasks.Item(QStringLiteral("Dig")), &a) << "the first of a name";
    b.setId(40);
    b.setUid(7);
    EXPECT_EQ(tasks.byId(40), &b);
    EXPECT_EQ(tasks.byId(2), nullptr);
    EXPECT_EQ(tasks.byUid(7), &b);
    EXPECT_EQ(tasks.Add(QStringLiteral("c")).UID(), 8) << "UIDs go on above any a file gave";
    EXPECT_EQ(&tasks.Item(1), &a);
    // With three tasks, a number past the end throws, whereas an unknown name or ID gives a null
    // pointer.
    EXPECT_THROW(tasks.Item(4), VbError);
}

} // namespace
