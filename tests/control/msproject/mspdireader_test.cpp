#include "msproject/mspdireader.h"
#include "msproject/mspproject.h"
#include "xml/xmlelementstream.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace varo;

namespace {

//! A document of one task (UID 1) holding \a taskFields, in a project holding \a projectFields.
QString document(const QString &taskFields, const QString &projectFields = {})
{
    return QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">%1"
                          "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Dig</Name>%2</Task></Tasks></Project>")
        .arg(projectFields, taskFields);
}

double day(int month, int d)
{
    return vb::toSerial(QDate(2024, month, d));
}

} // namespace

// Values in the forms files write and in the other forms a file may hold
// read alike, and a value of neither kind, or a per cent done outside 0 to
// 100, is refused naming its element and the value as written.
TEST(MspdiReader, ValuesInEveryFormAndBadValuesNamed)
{
    const struct
    {
        const char *name;
        QString text;
        std::function<void(const MspProject &, const MspTask &)> check;
        const char16_t *refused;
    } cases[] = {
        {"as files write them",
         document(QStringLiteral("<Start>2024-03-04T08:30:00</Start><Duration>PT8H30M30S</Duration>"
                                 "<Priority>-7</Priority><PredecessorLink><PredecessorUID>1</PredecessorUID>"
                                 "<LinkLag>-4800.5</LinkLag><LagFormat>5</LagFormat></PredecessorLink>")),
         [](const MspProject &, const MspTask &task) {
             EXPECT_EQ(task.Start, day(3, 4) + 8.5 / 24);
             EXPECT_EQ(task.Duration, 510.5);
             EXPECT_EQ(task.Priority, -7);
             ASSERT_EQ(task.successors.size(), 1);
             EXPECT_DOUBLE_EQ(task.successors.front().lag, -4800.5 / 600);
         },
         nullptr},
        {"in other forms",
         document(QStringLiteral("<Start> 2024-03-04\n</Start><Duration>P1DT2H</Duration><Priority>+700</Priority>"
                                 "<Milestone> true </Milestone>"),
                  QStringLiteral("<MinutesPerDay>\u00a0450\u00a0</MinutesPerDay><MinutesPerWeek>2.25e3</MinutesPerWeek>")),
         [](const MspProject &project, const MspTask &task) {
             EXPECT_EQ(task.Start, day(3, 4));
             EXPECT_EQ(task.Duration, 26 * 60);
             EXPECT_EQ(task.Priority, 700);
             EXPECT_TRUE(task.Milestone);
             EXPECT_EQ(project.MinutesPerDay, 450);
             EXPECT_EQ(project.MinutesPerWeek, 2250);
         },
         nullptr},
        {"a date", document(QStringLiteral("<Start>someday</Start>")), {}, u"“Start”的值“someday”无法识别。"},
        {"a number in other digits", document(QStringLiteral("<Priority>５００</Priority>")), {},
         u"“Priority”的值“５００”无法识别。"},
        {"a decimal", document({}, QStringLiteral("<MinutesPerDay>4 80</MinutesPerDay>")), {},
         u"“MinutesPerDay”的值“4 80”无法识别。"},
        {"a duration", document(QStringLiteral("<Duration>PT8H0M0SX</Duration>")), {},
         u"“Duration”的值“PT8H0M0SX”无法识别。"},
        {"more than all done", document(QStringLiteral("<PercentComplete>150</PercentComplete>")), {},
         u"“PercentComplete”的值“150”无法识别。"},
        {"less than nothing done", document(QStringLiteral("<PercentComplete>-8</PercentComplete>")), {},
         u"“PercentComplete”的值“-8”无法识别。"},
    };
    for (const auto &c : cases) {
        MspProject project;
        XmlElementStream in(c.text);
        try {
            ReadMspdi(in, project);
            ASSERT_FALSE(c.refused) << c.name;
            ASSERT_EQ(project.Tasks().Count(), 1) << c.name;
            c.check(project, project.Tasks().Item(1));
        } catch (const VbError &error) {
            ASSERT_TRUE(c.refused) << c.name << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().endsWith(QString::fromUtf16(c.refused)))
                << c.name << ": " << error.description().toStdString();
        }
    }
}

namespace {

//! A project from 1 March to 31 December 2024 on calendar 1, Monday to Friday, with \a exceptions.
QString calendarDocument(const QString &exceptions, const QString &projectCalendar = QStringLiteral("1"),
                         const QString &taskFields = {})
{
    return document(QStringLiteral("<Start>2024-03-01T08:00:00</Start><Finish>2024-03-01T17:00:00</Finish>")
                        + taskFields,
                    QStringLiteral("<StartDate>2024-03-01T08:00:00</StartDate><FinishDate>2024-12-31T17:00:00</FinishDate>"
                                   "<CalendarUID>%1</CalendarUID><Calendars>"
                                   "<Calendar><UID>5</UID><Name>Night</Name><BaseCalendarUID>1</BaseCalendarUID></Calendar>"
                                   "<Calendar><UID>1</UID><Name>Standard</Name><WeekDays>"
                                   "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
                                   "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay></WeekDays>"
                                   "<Exceptions>%2</Exceptions></Calendar></Calendars>")
                        .arg(projectCalendar, exceptions));
}

//! A repeating exception of the days from \a from to \a to, its further fields \a fields.
QString repeat(int type, const QString &from, const QString &to, const QString &fields, int working = 0)
{
    return QStringLiteral("<Exception><TimePeriod><FromDate>%1T00:00:00</FromDate><ToDate>%2T23:59:00</ToDate>"
                          "</TimePeriod><Type>%3</Type>%4<DayWorking>%5</DayWorking></Exception>")
        .arg(from, to)
        .arg(type)
        .arg(fields)
        .arg(working);
}

//! The days of 2024 the calendar of \a project takes out of its Monday-to-Friday week, or into it.
QStringList daysOutOfTheWeek(const MspProject &project)
{
    QStringList days;
    for (double d = vb::toSerial(QDate(2024, 1, 1)); d < vb::toSerial(QDate(2025, 1, 1)); ++d) {
        const int weekday = MspCalendar::weekDayOf(d);
        if (project.Calendar().dayWorking(d) != (weekday != 1 && weekday != 7))
            days << vb::serialToDate(d).toString(QStringLiteral("MM-dd"));
    }
    return days;
}

} // namespace

// Repeating calendar exceptions are taken over the project's span as the
// days they name, each within its dates and its count of occurrences.
TEST(MspdiReader, RepeatingExceptionsBecomeTheirDays)
{
    const struct
    {
        const char *name;
        QString exceptions;
        const char *days;
    } cases[] = {
        {"a run of days", repeat(1, QStringLiteral("2024-04-04"), QStringLiteral("2024-04-05"), {}), "04-04 04-05"},
        {"every third day, four times", repeat(1, QStringLiteral("2024-05-06"), QStringLiteral("2024-12-31"),
                                               QStringLiteral("<Occurrences>4</Occurrences><Period>3</Period>")),
         "05-06 05-09 05-15"}, // the third falls on a Sunday
        {"weekly on Mondays and Wednesdays, every other week",
         repeat(6, QStringLiteral("2024-06-03"), QStringLiteral("2024-06-20"),
                QStringLiteral("<Period>2</Period><DaysOfWeek>10</DaysOfWeek>")),
         "06-03 06-05 06-17 06-19"},
        {"a working Saturday each month", repeat(5, QStringLiteral("2024-07-01"), QStringLiteral("2024-09-30"),
                                                 QStringLiteral("<MonthItem>9</MonthItem><MonthPosition>0</MonthPosition>"),
                                                 1),
         "07-06 08-03 09-07"},
        {"the 31st of each month, the last day where a month is shorter",
         repeat(4, QStringLiteral("2024-09-01"), QStringLiteral("2024-12-31"),
                QStringLiteral("<MonthDay>31</MonthDay><Occurrences>3</Occurrences>")),
         "09-30 10-31"}, // November's falls on a Saturday
        {"a yearly holiday", repeat(2, QStringLiteral("2000-10-01"), QStringLiteral("2049-10-01"),
                                    QStringLiteral("<Month>9</Month><MonthDay>1</MonthDay><Occurrences>50</Occurrences>")),
         "10-01"},
        {"the last Thursday of November, yearly",
         repeat(3, QStringLiteral("2020-11-26"), QStringLiteral("2030-11-28"),
                QStringLiteral("<Month>10</Month><MonthItem>7</MonthItem><MonthPosition>4</MonthPosition>")),
         "11-28"},
        {"a yearly holiday that ended before", repeat(2, QStringLiteral("2010-05-01"), QStringLiteral("2020-05-01"),
                                                      QStringLiteral("<Month>4</Month><MonthDay>1</MonthDay>")),
         ""},
        {"a holiday of several days, written as one occurrence",
         repeat(1, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-03"), QStringLiteral("<Occurrences>1</Occurrences>")),
         "04-01 04-02 04-03"},
        // Repeats that began long before the project are counted up to its span, not taken.
        {"weekly on Mondays and Wednesdays from a year before, 120 times",
         repeat(6, QStringLiteral("2023-01-02"), QStringLiteral("2025-12-31"),
                QStringLiteral("<Occurrences>120</Occurrences><DaysOfWeek>10</DaysOfWeek>")),
         "01-31 02-05 02-07 02-12 02-14 02-19 02-21"},
        {"the first Monday of each month from a year before, 15 times",
         repeat(5, QStringLiteral("2023-01-02"), QStringLiteral("2025-12-31"),
                QStringLiteral("<MonthItem>4</MonthItem><MonthPosition>0</MonthPosition><Occurrences>15</Occurrences>")),
         "02-05 03-04"},
        {"a yearly holiday since the year 1", repeat(2, QStringLiteral("0001-10-01"), QStringLiteral("9999-10-01"),
                                                     QStringLiteral("<Month>9</Month><MonthDay>1</MonthDay>")),
         "10-01"},
    };
    for (const auto &c : cases) {
        MspProject project;
        XmlElementStream in(calendarDocument(c.exceptions));
        ReadMspdi(in, project);
        EXPECT_EQ(daysOutOfTheWeek(project).join(u' '), QString::fromLatin1(c.days)) << c.name;
        EXPECT_TRUE(project.warnings.isEmpty()) << c.name;
    }
}

// A project or task naming a calendar the file lacks is read on the
// project's calendar (the file's standard one for the project) and told.
TEST(MspdiReader, AMissingCalendarIsToldAndTheStandardOneTaken)
{
    const QString holiday = repeat(1, QStringLiteral("2024-04-04"), QStringLiteral("2024-04-04"), {});
    MspProject project;
    XmlElementStream in(calendarDocument(holiday, QStringLiteral("3"), QStringLiteral("<CalendarUID>8</CalendarUID>")));
    ReadMspdi(in, project);
    EXPECT_EQ(daysOutOfTheWeek(project), QStringList {QStringLiteral("04-04")});
    EXPECT_EQ(project.warnings, (QStringList {QStringLiteral("项目的日历3在文件中没有，按文件的标准日历读入。"),
                                              QStringLiteral("以下工作的日历在文件中没有，按项目日历计算：“Dig”（日历8）")}));
}

namespace {

//! A project from 1 January of the year 1 to the last day of 9999 whose calendar holds \a exceptions.
QString endlessProject(const QString &exceptions)
{
    return document(QStringLiteral("<Start>2024-03-01T08:00:00</Start><Finish>2024-03-01T17:00:00</Finish>"),
                    QStringLiteral("<StartDate>0001-01-01T08:00:00</StartDate><FinishDate>9999-12-31T17:00:00</FinishDate>"
                                   "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID>"
                                   "<Exceptions>%1</Exceptions></Calendar></Calendars>")
                        .arg(exceptions));
}

} // namespace

// A repeat over a span of millennia is taken only over the days a plan
// counts, its days at once where they follow one another; one that would
// still give far more days than a plan of the file's size holds refuses
// the file, at once, instead of filling memory.
TEST(MspdiReader, RepeatsOverLongSpansAreBounded)
{
    MspProject project;
    XmlElementStream daily(endlessProject(repeat(1, QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"), {})));
    ReadMspdi(daily, project);
    EXPECT_EQ(project.Calendar().exceptions(),
              (QList<MspException> {{vb::toSerial(QDate(1900, 1, 7)), vb::toSerial(QDate(9999, 12, 31)), false}}));

    MspProject refused;
    XmlElementStream everyOtherDay(endlessProject(repeat(1, QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"),
                                                         QStringLiteral("<Period>2</Period>"))));
    try {
        ReadMspdi(everyOtherDay, refused);
        ADD_FAILURE() << "a repeat of 1.5 million days was taken";
    } catch (const VbError &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("日历的例外日期重复得太多"))) << error.description().toStdString();
    }
}

// An element's text is kept as far as a plan keeps a text; one longer
// refuses the file naming the element, however long, while the text of an
// element the reader passes over is let go.
TEST(MspdiReader, ATextLongerThanAPlanKeepsIsRefusedNamingIt)
{
    const QString longest(65535, u'名');
    MspProject project;
    XmlElementStream in(document(QStringLiteral("<Notes>%1</Notes>").arg(QString(1 << 20, u'n')))
                            .replace(QStringLiteral("Dig"), longest));
    ReadMspdi(in, project);
    EXPECT_EQ(project.Tasks().Item(1).Name(), longest);

    for (const QString &text : {document({}).replace(QStringLiteral("Dig"), longest + u'名'),
                                document(QStringLiteral("<Start>%1</Start>").arg(QString(1 << 20, u' ')))}) {
        MspProject refused;
        XmlElementStream tooLong(text);
        try {
            ReadMspdi(tooLong, refused);
            ADD_FAILURE() << "a text too long was taken";
        } catch (const VbError &error) {
            EXPECT_TRUE(error.description().endsWith(QStringLiteral("的值长于65535个字。")))
                << error.description().toStdString();
        }
    }
}
