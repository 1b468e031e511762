#include "msproject/mspproject.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <gtest/gtest.h>

using namespace varo;

namespace {

struct EntryCase
{
    const char *name;
    const char16_t *entry;
    MspLink link;
    const char16_t *shown;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.name;
}

class SuccessorEntry : public testing::TestWithParam<EntryCase>
{
};

TEST_P(SuccessorEntry, ReadsAndShowsWithItsUnit)
{
    const EntryCase &c = GetParam();
    const auto link = MspLink::parse(QStringView(c.entry), MspLink::Days);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(*link, c.link);
    EXPECT_EQ(link->text(), QString::fromUtf16(c.shown));
    EXPECT_EQ(MspLink::parse(link->text(), MspLink::Days), link);
}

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
    for (const char16_t *bad : {u"", u"FS", u"5X", u"5FS2x", u"5FS+", u"5FS+2 parsecs", u"99999999999", u"5FS+-2"})
        EXPECT_FALSE(MspLink::parse(QStringView(bad), MspLink::Days).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(SuccessorText, ABadEntryChangesNothing)
{
    MspProject project;
    MspTask &task = project.Tasks().Add(QStringLiteral("a"));
    ASSERT_TRUE(task.setSuccessors(u" 3,10SS2"));
    EXPECT_EQ(task.Successors(), QStringLiteral("3,10SS+2 days"));
    EXPECT_FALSE(task.setSuccessors(u"4,5XX"));
    EXPECT_EQ(task.Successors(), QStringLiteral("3,10SS+2 days"));
    project.setDefaultDurationUnits(MspLink::Hours);
    ASSERT_TRUE(task.setSuccessors(u"4FS3"));
    EXPECT_EQ(task.successors.front().lagFormat, MspLink::Hours);
}

TEST(MspCalendarDays, ExceptionsOverrideTheWeekLatestFirst)
{
    MspCalendar calendar;
    calendar.setWeekDayWorking(1, false); // Sundays
    const double sunday = vb::toSerial(QDate(2026, 3, 1));
    EXPECT_FALSE(calendar.dayWorking(sunday + 0.75));
    EXPECT_TRUE(calendar.dayWorking(sunday + 1));
    calendar.setPeriodWorking(sunday + 2.5, sunday + 4, false);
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

TEST(MspTaskOutline, IndentStopsOneBelowTheTaskAbove)
{
    MspProject project;
    MspTasks &tasks = project.Tasks();
    MspTask &first = tasks.Add(QStringLiteral("1"));
    first.OutlineIndent();
    EXPECT_EQ(first.OutlineLevel(), 1);
    MspTask &second = tasks.Add(QStringLiteral("2"));
    second.OutlineIndent();
    second.OutlineIndent();
    EXPECT_EQ(second.OutlineLevel(), 2);
    MspTask &third = tasks.Add(QStringLiteral("3"));
    EXPECT_EQ(third.OutlineLevel(), 2) << "a new task takes the level of the task above";
    third.OutlineIndent();
    MspTask &fourth = tasks.Add(QStringLiteral("4"));
    fourth.OutlineOutdent();
    fourth.OutlineOutdent();
    fourth.OutlineOutdent();
    EXPECT_EQ(fourth.OutlineLevel(), 1);
    EXPECT_EQ(first.OutlineChildren(), QList<MspTask *>({&second}));
    EXPECT_EQ(second.OutlineChildren(), QList<MspTask *>({&third}));
    EXPECT_TRUE(fourth.OutlineChildren().isEmpty());
}

TEST(MspTaskLookup, FindsByNameIdAndUidAfterChanges)
{
    MspProject project;
    MspTasks &tasks = project.Tasks();
    MspTask &a = tasks.Add(QStringLiteral("12"));
    EXPECT_EQ(tasks.Item(QStringLiteral("12")), &a);
    MspTask &b = tasks.Add(QStringLiteral("15"));
    EXPECT_EQ(tasks.Item(QStringLiteral("15")), &b) << "a task added after a lookup is found";
    EXPECT_EQ(b.ID(), 2);
    EXPECT_EQ(b.UID(), 2);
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
    EXPECT_THROW(tasks.Item(4), VbError);
}

} // namespace
