/*
 * Feeds small XER texts through XerFile::parse and ReadXerProject and checks the project that
 * comes out, or the message of the error raised instead. The bodies are put together from shared
 * table headers and rows written with "|" for the tab. read() is the way into the reader for the
 * tests here, and related() builds on it for the relation types. The parameterised suites cover
 * relation types, hours per day and refusals, and a single test covers the choice of project.
 */
#include "p3/xerfile.h"
#include "p3/xerprojectreader.h"

#include "qstringprinter.h"
#include "xertext.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// Neither row names a calendar, so durations read with this table count 8 hours to a day. The
// header constants end without a line break, so whoever joins them to more text must add one.
const QString projects = u"%T|PROJECT\n%F|proj_id|proj_short_name|clndr_id\n%R|1|Site|\n%R|2|OTHER|"_qs;
const QString taskFields = u"%T|TASK\n%F|task_id|proj_id|task_code|task_name|target_drtn_hr_cnt|phys_complete_pct"_qs;
// task_id is the successor and pred_task_id the one before it: the row 20|10 puts activity 20
// after activity 10.
const QString relationFields = u"%T|TASKPRED\n%F|task_id|pred_task_id|pred_type|lag_hr_cnt"_qs;

P3Project read(const QString &body, const QString &code = u"Site"_qs)
{
    return ReadXerProject(XerFile::parse(XerText(body)), code);
}

//! Two activities of project 1, 20 after 10, related by \a type with a lag of 12 hours.
P3Project related(const QString &type)
{
    return read(projects + u'\n' + taskFields + u"\n%R|10|1|A|甲|8|0\n%R|20|1|B|乙|8|0\n"_qs + relationFields +
                u"\n%R|20|10|"_qs + type + u"|12"_qs);
}

struct TypeCase
{
    const char16_t *type;
    // 0 stands for a type the reader does not know.
    int RelationshipType;
};

// GoogleTest finds this through the argument's namespace and uses it to show the parameter when a
// test fails.
void PrintTo(const TypeCase &c, std::ostream *out)
{
    *out << QString::fromUtf16(c.type).toStdString() << " " << c.RelationshipType;
}

class XerRelationType : public testing::TestWithParam<TypeCase>
{
};

// A relation is read on both sides: a predecessor of its successor, a successor of its predecessor.
TEST_P(XerRelationType, IsReadOnBothSides)
{
    const P3Project project = related(QString::fromUtf16(GetParam().type));
    // An ASSERT ends the test here, so the indexing below cannot run past a shorter list.
    ASSERT_EQ(project.activities.size(), 2u);
    const P3Activity &from = project.activities[0];
    const P3Activity &to = project.activities[1];
    ASSERT_EQ(to.Predecessors.size(), 1u);
    ASSERT_EQ(from.Successors.size(), 1u);
    EXPECT_TRUE(from.Predecessors.empty());
    EXPECT_TRUE(to.Successors.empty());
    // The second member of each pair is the expected index into project.activities, not a task_id:
    // activity 10 is at 0 and activity 20 at 1.
    for (const auto &[relation, other] : {std::pair {to.Predecessors[0], 0}, std::pair {from.Successors[0], 1}}) {
        EXPECT_EQ(relation.activity, other);
        EXPECT_EQ(relation.RelationshipType, GetParam().RelationshipType);
        // 12 hours at 8 hours a day are 1.5 days, which a float holds exactly, so plain equality
        // will do.
        EXPECT_EQ(relation.RelationshipLag, 1.5f);
        EXPECT_EQ(relation.typeName, QString::fromUtf16(GetParam().type));
    }
}

// Codes are matched with their case, so pr_fs is as unknown as PR_XX. An unknown code still keeps
// its relation, with type 0 and the text as read in typeName.
INSTANTIATE_TEST_SUITE_P(Cases, XerRelationType,
                         testing::Values(TypeCase {u"PR_SS", 1}, TypeCase {u"PR_FS", 2}, TypeCase {u"PR_FF", 3},
                                         TypeCase {u"PR_SF", 4}, TypeCase {u"PR_XX", 0}, TypeCase {u"pr_fs", 0},
                                         TypeCase {u"", 0}));

// The project is found whatever the case of its short name; activities and relations of another project stay out.
TEST(XerProjectReader, ReadsTheProjectAskedForAlone)
{
    // Only the first of the four relations has both ends in project 1. The others have a successor
    // in project 2, a predecessor in project 2, and a predecessor 99 that no task row has.
    const P3Project project =
        read(projects + u'\n' + taskFields +
                 u"\n%R|10|1|A1000|开工|0|100\n%R|11|2|X|别的工程|8|0\n%R|20|1|A1010|基础|40|37.5\n"_qs + relationFields +
                 u"\n%R|20|10|PR_FS|0\n%R|11|10|PR_FS|0\n%R|20|11|PR_FS|0\n%R|20|99|PR_FS|0"_qs,
             u"SITE"_qs);
    // The name comes back as the file spells it, not as the caller asked for it.
    EXPECT_EQ(project.shortName, u"Site"_qs);
    ASSERT_EQ(project.activities.size(), 2u);
    const P3Activity &first = project.activities[0];
    const P3Activity &second = project.activities[1];
    EXPECT_EQ(first.ActivityID, u"A1000"_qs);
    EXPECT_EQ(first.Description, u"开工"_qs);
    EXPECT_EQ(first.OriginalDuration, 0);
    EXPECT_EQ(first.PercentComplete, 100);
    EXPECT_EQ(second.ActivityID, u"A1010"_qs);
    EXPECT_EQ(second.OriginalDuration, 5);
    EXPECT_EQ(second.PercentComplete, 37.5f);
    EXPECT_EQ(first.Successors.size(), 1u);
    ASSERT_EQ(second.Predecessors.size(), 1u);
    // Indices count the activities kept, so the dropped row of task 11 leaves no gap between the
    // two.
    EXPECT_EQ(second.Predecessors[0].activity, 0);
}

struct HoursCase
{
    const char *name;
    QString project;  // the PROJECT table
    QString calendar; // the CALENDAR table, or nothing
    float days;       // what 30 hours are
};

void PrintTo(const HoursCase &c, std::ostream *out)
{
    *out << c.name;
}

class XerHoursPerDay : public testing::TestWithParam<HoursCase>
{
};

// Durations and lags come in hours: working days are counted with the hours per day of the project's calendar.
TEST_P(XerHoursPerDay, TurnHoursIntoWorkingDays)
{
    const HoursCase &c = GetParam();
    // An empty calendar leaves a blank line between the tables, which the parser has to pass over.
    const P3Project project = read(c.project + u'\n' + c.calendar + u'\n' + taskFields +
                                   u"\n%R|10|1|A|甲|30|0\n%R|20|1|B|乙|0|0\n"_qs + relationFields + u"\n%R|20|10|PR_FS|30"_qs);
    EXPECT_EQ(project.activities[0].OriginalDuration, c.days);
    EXPECT_EQ(project.activities[1].Predecessors[0].RelationshipLag, c.days);
}

// Calendar 5 comes first and would make 30 hours 2.5 days, so taking the first row instead of the
// project's own calendar 6 (30 / 7.5 = 4) would show.
const QString calendars = u"%T|CALENDAR\n%F|clndr_id|day_hr_cnt\n%R|5|12\n%R|6|7.5"_qs;

// Without a usable calendar the day has 8 hours, and 30 / 8 = 3.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, XerHoursPerDay,
    testing::Values(
        HoursCase {"NoCalendarTable", projects, QString(), 3.75f},
        HoursCase {"TheProjectsCalendar", u"%T|PROJECT\n%F|proj_id|proj_short_name|clndr_id\n%R|1|Site|6"_qs, calendars, 4},
        HoursCase {"ACalendarTheFileLacks", u"%T|PROJECT\n%F|proj_id|proj_short_name|clndr_id\n%R|1|Site|8"_qs, calendars,
                   3.75f},
        HoursCase {"NoCalendarField", u"%T|PROJECT\n%F|proj_id|proj_short_name\n%R|1|Site"_qs, calendars, 3.75f}),
    [](const testing::TestParamInfo<HoursCase> &info) { return std::string(info.param.name); });

struct Refusal
{
    const char *name;
    QString body;
    QString message;
};

void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class XerProjectRefusal : public testing::TestWithParam<Refusal>
{
};

TEST_P(XerProjectRefusal, SaysWhy)
{
    // RefusalOf gives "(none)" when nothing is raised and a bare number for another kind of
    // VbError, so either one fails the comparison.
    EXPECT_EQ(RefusalOf([&] { read(GetParam().body); }), GetParam().message);
}

// The project asked for is "Site", so "Sites" also shows that a longer name does not match. Rows
// in the messages count from 1 within their table. The lag 1e39 is refused as hours: divided by 8
// it would be 1.25e38, which a float could hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, XerProjectRefusal,
    testing::Values(
        Refusal {"NoProjectTable", taskFields, u"XER 文件中缺少表 PROJECT"_qs},
        Refusal {"NoSuchProject", u"%T|PROJECT\n%F|proj_id|proj_short_name\n%R|1|Sites\n"_qs + taskFields,
                 u"XER 文件中没有工程“Site”"_qs},
        Refusal {"NoTaskTable", projects, u"XER 文件中缺少表 TASK"_qs},
        Refusal {"ATaskFieldMissing", projects + u"\n%T|TASK\n%F|task_id|proj_id|task_code|task_name|target_drtn_hr_cnt"_qs,
                 u"XER 文件的表 TASK 中缺少字段 phys_complete_pct"_qs},
        Refusal {"ARelationFieldMissing",
                 projects + u'\n' + taskFields + u"\n%T|TASKPRED\n%F|task_id|pred_task_id|pred_type"_qs,
                 u"XER 文件的表 TASKPRED 中缺少字段 lag_hr_cnt"_qs},
        Refusal {"ADurationThatIsNoNumber", projects + u'\n' + taskFields + u"\n%R|10|1|A|甲|8,5|0"_qs,
                 u"XER 文件的表 TASK 第 1 行中 target_drtn_hr_cnt 的值“8,5”无效"_qs},
        Refusal {"ALagBeyondASingle",
                 projects + u'\n' + taskFields + u"\n%R|10|1|A|甲|8|0\n"_qs + relationFields + u"\n%R|10|10|PR_FS|1e39"_qs,
                 u"XER 文件的表 TASKPRED 第 1 行中 lag_hr_cnt 的值“1e39”无效"_qs},
        Refusal {"OneActivityIdTwice", projects + u'\n' + taskFields + u"\n%R|10|1|A|甲|8|0\n%R|10|1|B|乙|8|0"_qs,
                 u"XER 文件中有两个作业的 task_id 都是 10"_qs},
        Refusal {"NoHoursInADay",
                 u"%T|PROJECT\n%F|proj_id|proj_short_name|clndr_id\n%R|1|Site|5\n%T|CALENDAR\n%F|clndr_id|day_hr_cnt\n%R|5|0\n"_qs +
                     taskFields,
                 u"XER 文件中日历 5 每天的工时“0”无效"_qs}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace

} // namespace varo
