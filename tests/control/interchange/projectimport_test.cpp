/*
 * Builds project files in MSPDI, Microsoft Project's XML format, imports them into a control's
 * plan and checks the tasks, relations and calendar that come out. The small text builders nest:
 * link and other elements go into task, tasks and calendar days into document. The fixture writes
 * the text to disk, runs ImportProjectFile on the plan's state, and the tests then read that state
 * back. Tests with several cases import again and again into one plan, so they also check that an
 * import replaces what the one before it left.
 */
#include "planreplacement.h"

#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"
#include "interchange/projectimport.h"
#include "interchange/projectimportprogress.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace varo {

namespace {

double day(int y, int m, int d)
{
    return vb::toSerial(QDate(y, m, d));
}

// A serial of 0 stands for no date and becomes an empty text, so an unset date shows as an empty
// column or a failed comparison and not as a real day.
QString dateText(double serial)
{
    return serial == 0 ? QString() : vb::serialToDate(serial).toString(Qt::ISODate);
}

//! One task of an MSPDI document; \a more holds further elements (links, constraint, ...).
QString task(int uid, int level, const QString &start, const QString &duration = QStringLiteral("PT8H0M0S"),
             const QString &more = {})
{
    // The number serves as UID, ID, name and WBS at once, so a test that must tell UID from ID has
    // to write its own element. Finish is on the start day whatever the duration says. The last
    // three texts go in with a single arg call, which leaves any percent marker inside them alone.
    return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><WBS>%1</WBS><OutlineLevel>%2</OutlineLevel>"
                          "<Start>%3T08:00:00</Start><Finish>%3T17:00:00</Finish><Duration>%4</Duration>%5</Task>")
        .arg(uid)
        .arg(level)
        .arg(start, duration, more);
}

// The predecessor is named by its UID, not its ID. Types 0, 1, 2 and 3 come out as FF, FS, SF and
// SS, so the default is a plain finish-to-start relation. The lag is raw XML, elements and all.
QString link(int predecessor, int type = 1, const QString &lag = {})
{
    return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type>%3</PredecessorLink>")
        .arg(predecessor)
        .arg(type)
        .arg(lag);
}

//! An MSPDI document starting on \a start with \a tasks, a calendar resting on Saturday and Sunday, and \a more.
QString document(const QString &tasks, const QString &more = {}, const QString &start = QStringLiteral("2024-03-04"),
                 const QString &calendarMore = {})
{
    // DayType counts from 1 for Sunday to 7 for Saturday. The extra calendar text lands inside
    // WeekDays, so a caller that needs an Exceptions block closes WeekDays first and opens it
    // again afterwards to keep the XML well formed.
    return QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                          "<Title>Imported</Title><StartDate>%1T08:00:00</StartDate>"
                          "<FinishDate>2024-04-30T17:00:00</FinishDate><CalendarUID>1</CalendarUID>%2"
                          "<Calendars><Calendar><UID>1</UID><WeekDays>"
                          "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
                          "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>%3"
                          "</WeekDays></Calendar></Calendars><Tasks>%4</Tasks></Project>")
        .arg(start, more, calendarMore, tasks);
}

//! A day the calendar takes out of (\a working 0) or into (1) its week, as MSPDI writes one.
QString exceptionDay(const QString &date, int working)
{
    // DayType 0 marks a dated entry and not a weekday; the date range beside it says which day is
    // meant.
    return QStringLiteral("<WeekDay><DayType>0</DayType><DayWorking>%2</DayWorking><TimePeriod>"
                          "<FromDate>%1T00:00:00</FromDate><ToDate>%1T23:59:00</ToDate></TimePeriod></WeekDay>")
        .arg(date)
        .arg(working);
}

//! A control's plan to import into, and the file to import from.
struct ProjectImport : ::testing::Test
{
    PlanControl plan;

    QString file(const QString &text)
    {
        // The name is the same for each import in a test, and Truncate clears the earlier text, so
        // a shorter file leaves no tail of a longer one.
        const QString path = QDir(plan.dir.path()).filePath(QStringLiteral("project.xml"));
        QFile out(path);
        // An ASSERT cannot be used here, as it needs a function that returns void.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when the QFile goes out of scope on return, before the
        // importer opens the path.
        out.write(text.toUtf8());
        return path;
    }

    void import(const QString &text, bool ShowXH = false)
    {
        ProjectImportProgress quiet;
        ImportProjectFile(plan.state, file(text), ShowXH, quiet);
    }

    // Looks the work up by its id as text, which is the file's ID and not its UID. An id the plan
    // does not hold gives a null pointer, which the tests of left-out tasks rely on.
    CTaskPtr work(int id) const { return plan.state.Tasks->Item(QString::number(id)); }

    // Lists the days that differ from the weekly pattern, in the calendar's order. A Saturday
    // turned into a working day is listed just like a weekday off, so the list alone does not tell
    // which way a day was turned.
    QStringList restDays() const
    {
        QStringList days;
        for (const double d : plan.state.Calendar->RestDays())
            days << dateText(d);
        return days;
    }
};

QString expectedLine(const CTask &w)
{
    // The order of these columns is the order in the .expected file, separated by tabs. A column
    // added, dropped or moved here needs the same change in that file.
    return QStringList {QString::number(w.Id),
                        w.Name,
                        w.WBS,
                        QString::number(w.BLevel),
                        QString::number(w.childNum),
                        vb::singleText(w.PlanTime),
                        QString::number(int(w.kind)),
                        QString::number(w.forceType),
                        dateText(w.forceTime),
                        vb::singleText(w.percent1),
                        dateText(w.factS),
                        QString::number(w.power),
                        QString::number(w.drawNum),
                        w.join,
                        w.join1}
        .join(u'\t');
}

} // namespace

// A project file TaskJuggler wrote is read as the lines beside it say.
TEST_F(ProjectImport, TaskJugglerFileReads)
{
    QFile written(QStringLiteral(VARO_INTERCHANGE_DATA "/taskjuggler-site.xml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    import(QString::fromUtf8(written.readAll()));

    QFile expected(QStringLiteral(VARO_INTERCHANGE_DATA "/taskjuggler-site.expected"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList lines;
    // Empty lines and lines starting with # are skipped, so the data file can carry notes.
    // Comparing the whole lists checks the number and order of the works as well as their fields.
    for (const QString &line : QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#'))
            lines << line;
    QStringList read;
    for (const CTaskPtr &w : *plan.state.Tasks)
        read << expectedLine(*w);
    EXPECT_EQ(read, lines);

    const CProject &project = *plan.state.Project;
    // The imported copy is called project.xml, so this name can only come from inside the
    // document.
    EXPECT_EQ(project.Name, u"taskjuggler-site.xml");
    EXPECT_EQ(project.StartDate, day(2024, 3, 4));
    EXPECT_EQ(project.PlanRemark, u"mpp");
    EXPECT_EQ(work(2)->Parent(), work(1));
    EXPECT_EQ(work(1)->childTasks->Count(), 2);
    // The flags cover two weeks, with 0 and 7 for Sunday and 6 and 13 for Saturday.
    for (int16_t i = 0; i < 14; ++i)
        EXPECT_EQ(plan.state.Calendar->GetWeeklyRest(i), i % 7 == 0 || i % 7 == 6) << i;
    EXPECT_TRUE(restDays().isEmpty());
    EXPECT_TRUE(ProjectFileImported());
}

// The weekly pattern rests on the non-working weekdays in both weeks, and
// each day the project calendar turns over becomes an exception.
TEST_F(ProjectImport, WeeklyFlagsAndExceptionDays)
{
    // The 13th of March 2024 is a Wednesday taken off and the 16th a Saturday worked, so both are
    // exceptions. In the third case the later entry for DayType 1 overrides the one document
    // writes, which makes Sunday a working day. In the last, the run ends on Saturday the 6th of
    // April, which rests anyway and is not listed.
    const struct
    {
        QString weekDays;
        std::vector<int16_t> restFlags;
        QStringList restDays;
    } cases[] = {
        {{}, {0, 6, 7, 13}, {}},
        {exceptionDay(QStringLiteral("2024-03-13"), 0) + exceptionDay(QStringLiteral("2024-03-16"), 1),
         {0, 6, 7, 13},
         {QStringLiteral("2024-03-13"), QStringLiteral("2024-03-16")}},
        {QStringLiteral("<WeekDay><DayType>1</DayType><DayWorking>1</DayWorking></WeekDay>"
                        "<WeekDay><DayType>4</DayType><DayWorking>0</DayWorking></WeekDay>"),
         {3, 6, 10, 13},
         {}},
        // A run of days in the later form of the format.
        {QStringLiteral("</WeekDays><Exceptions><Exception><TimePeriod><FromDate>2024-04-04T00:00:00</FromDate>"
                        "<ToDate>2024-04-06T23:59:00</ToDate></TimePeriod><Type>1</Type><DayWorking>0</DayWorking>"
                        "</Exception></Exceptions><WeekDays>"),
         {0, 6, 7, 13},
         {QStringLiteral("2024-04-04"), QStringLiteral("2024-04-05")}},
    };
    // The case after the one with exceptions expects none, so days left over from an earlier
    // import would show up here.
    for (const auto &c : cases) {
        import(document(task(1, 1, QStringLiteral("2024-03-04")), {}, QStringLiteral("2024-03-04"), c.weekDays));
        std::vector<int16_t> flags;
        for (int16_t i = 0; i < 14; ++i)
            if (plan.state.Calendar->GetWeeklyRest(i))
                flags.push_back(i);
        EXPECT_EQ(flags, c.restFlags) << c.weekDays.toStdString();
        EXPECT_EQ(restDays(), c.restDays) << c.weekDays.toStdString();
    }
}

// The calendar is read from before the earliest start, whether a task's or the project's.
TEST_F(ProjectImport, ExceptionsBeforeTheProjectStartAreRead)
{
    import(document(task(1, 1, QStringLiteral("2024-02-26")), {}, QStringLiteral("2024-03-04"),
                    exceptionDay(QStringLiteral("2024-02-28"), 0)));
    // The task starts a week before the project's stated start, and the plan takes the earlier
    // date. The exception on the 28th lies between the two and would be lost if reading began at
    // the 4th of March.
    EXPECT_EQ(plan.state.Project->StartDate, day(2024, 2, 26));
    EXPECT_EQ(restDays(), QStringList {QStringLiteral("2024-02-28")});
}

// Tasks come as a flat list, and the outline follows from level and order alone. The tree here is
// 1 over 2, 3 and 4, then 5 over the chain 102 to 199 and over 9.
TEST_F(ProjectImport, OutlineSummariesAndMilestones)
{
    const QString day1 = QStringLiteral("2024-03-04");
    const QString none = QStringLiteral("PT0H0M0S");
    QString tasks = task(1, 1, day1, QStringLiteral("PT24H0M0S")) + task(2, 2, day1) + task(3, 2, day1)
        + task(4, 2, day1, none) + task(5, 1, day1, none);
    // Under 5, a chain down to level 99, whose child at level 100 is not imported.
    for (int level = 2; level <= 99; ++level)
        tasks += task(100 + level, level, day1);
    // 300 sits in the middle of two relations, 2 to 300 and 300 to 9, so leaving it out must clear
    // both the successor text of 2 and the predecessor text of 9.
    tasks += task(300, 100, day1, QStringLiteral("PT8H0M0S"), link(2)) + task(9, 2, day1, QStringLiteral("PT8H0M0S"), link(300));
    import(document(tasks), true);

    QStringList order;
    for (const CTaskPtr &w : *plan.state.Tasks)
        order << QString::number(w->Id);
    EXPECT_EQ(order.mid(0, 6).join(u' '), u"1 2 3 4 5 102");
    // Five works come before the chain of 98, so index 102 holds 199, the chain's last; 9 follows
    // directly, without 300.
    EXPECT_EQ(order.mid(102).join(u' '), u"199 9");
    EXPECT_EQ(work(1)->kind, 摘要工作);
    EXPECT_EQ(work(1)->childNum, 3);
    EXPECT_EQ(work(4)->kind, 里程碑);
    EXPECT_EQ(work(5)->kind, 里程碑) << "a summary of no duration is a milestone";
    EXPECT_EQ(work(199)->BLevel, 99);
    EXPECT_EQ(work(199)->childNum, 0) << "a task at level 99 comes without its children";
    EXPECT_FALSE(work(300));
    EXPECT_EQ(work(3)->Parent(), work(1));
    EXPECT_EQ(work(3)->drawNum, 1);
    EXPECT_EQ(work(1)->drawNum, 0);
    EXPECT_EQ(work(3)->PreviousTask(), work(2));
    // The previous task is the one before it under the same parent, not the line above: 5 follows
    // 1 although 4 stands between them, and 9 follows 102 although 199 does.
    EXPECT_EQ(work(5)->PreviousTask(), work(1));
    EXPECT_EQ(work(9)->Parent(), work(5));
    EXPECT_EQ(work(9)->PreviousTask(), work(102));
    EXPECT_EQ(work(2)->join1, u"") << "the relation to a task too deep to import is dropped";
    EXPECT_EQ(work(9)->join, u"");
    for (const CTaskPtr &w : *plan.state.Tasks)
        EXPECT_EQ(w->ContractID, QString::number(w->Id));
}

// A task with no task one level up above it is not imported, nor is what
// lies under it, nor its relations, even where it shares its id with a work.
TEST_F(ProjectImport, ATaskBelowNoParentIsLeftOut)
{
    const QString day1 = QStringLiteral("2024-03-04");
    // This task has UID 2 but ID 4, the ID of a task that is imported. It stands at level 3
    // straight after level 1, so it has no parent, and the level 4 task after it goes too. The
    // link of 6 names UID 2; matching it by ID would wrongly tie 6 to the real 4, which the empty
    // join texts at the end rule out.
    const QString leftOutAsFour = task(2, 3, day1).replace(QStringLiteral("<ID>2</ID>"), QStringLiteral("<ID>4</ID>"));
    import(document(task(1, 1, day1) + leftOutAsFour + task(3, 4, day1) + task(4, 2, day1) + task(5, 3, day1)
                    + task(6, 1, day1, QStringLiteral("PT8H0M0S"), link(2))));

    QStringList order;
    for (const CTaskPtr &w : *plan.state.Tasks)
        order << QString::number(w->Id);
    EXPECT_EQ(order.join(u' '), u"1 4 5 6");
    EXPECT_EQ(work(1)->childNum, 1);
    EXPECT_EQ(work(4)->Parent(), work(1));
    EXPECT_EQ(work(4)->childNum, 1);
    EXPECT_EQ(work(5)->Parent(), work(4));
    EXPECT_EQ(work(6)->PreviousTask(), work(1));
    EXPECT_EQ(work(4)->join1, u"");
    EXPECT_EQ(work(6)->join, u"");
}

// Lags come in tenths of a minute, shown in their format; the plan takes them in working days.
TEST_F(ProjectImport, LagsInWorkingDaysOfTheProject)
{
    // 9600 tenths are 960 minutes, 2 days of 480. Format 8 is elapsed time: 28800 is 2880 minutes,
    // or 2 days of 1440. Format 19 is a percentage, so 50 is half of the predecessor's 2 days.
    // With days of 600 minutes, 3000 tenths are 300 minutes, half a day.
    const struct
    {
        int minutesPerDay;
        int type;
        const char16_t *lag;
        const char16_t *join1;
    } cases[] = {
        {480, 1, u"", u"2;"},
        {480, 3, u"<LinkLag>9600</LinkLag><LagFormat>7</LagFormat>", u"2SS2;"},
        {480, 0, u"<LinkLag>-4800</LinkLag><LagFormat>5</LagFormat>", u"2FF-1;"},
        {480, 1, u"<LinkLag>24000</LinkLag><LagFormat>9</LagFormat>", u"2FS5;"},
        {480, 2, u"<LinkLag>28800</LinkLag><LagFormat>8</LagFormat>", u"2SF2;"},
        {480, 1, u"<LinkLag>50</LinkLag><LagFormat>19</LagFormat>", u"2FS1;"},
        {600, 1, u"<LinkLag>12000</LinkLag><LagFormat>7</LagFormat>", u"2FS2;"},
        {600, 1, u"<LinkLag>3000</LinkLag><LagFormat>5</LagFormat>", u"2FS0.5;"},
    };
    for (const auto &c : cases) {
        const QString minutes = QStringLiteral("<MinutesPerDay>%1</MinutesPerDay>").arg(c.minutesPerDay);
        // The first task always lasts two of the project's days, 16 hours at 480 minutes and 20 at
        // 600, so the percentage case has a fixed base.
        const QString twoDays = QStringLiteral("PT%1H0M0S").arg(c.minutesPerDay * 2 / 60);
        import(document(task(1, 1, QStringLiteral("2024-03-04"), twoDays)
                            + task(2, 1, QStringLiteral("2024-03-11"), QStringLiteral("PT8H0M0S"),
                                   link(1, c.type, QString::fromUtf16(c.lag))),
                        minutes));
        EXPECT_EQ(work(1)->PlanTime, 2.0f) << c.minutesPerDay;
        EXPECT_EQ(work(1)->join1, QString::fromUtf16(c.join1)) << QString::fromUtf16(c.lag).toStdString();
        // Both ends carry the same relation and differ only in the id in front: 2SS2; on the
        // predecessor is 1SS2; on the successor. Replacing one character is enough because both
        // ids have one digit.
        EXPECT_EQ(work(2)->join, QString(u'1' + QStringView(c.join1).mid(1))) << QString::fromUtf16(c.lag).toStdString();
    }
}

// A duration counts in the project's working days; an elapsed one in days round the clock.
TEST_F(ProjectImport, DurationsInWorkingDays)
{
    // 12 hours over days of 8 are 1.5, and 90 minutes over 480 are 0.1875, whether written as 90M
    // or 1H30M. Format 8 is elapsed, so 48 hours are 2 days. These values are exact in a float,
    // which allows the plain comparison below.
    const struct
    {
        int minutesPerDay;
        const char16_t *duration;
        int format;
        float days;
    } cases[] = {{480, u"PT12H0M0S", 7, 1.5f}, {600, u"PT10H0M0S", 7, 1},   {480, u"PT48H0M0S", 8, 2},
                 {480, u"PT90M", 3, 0.1875f},  {480, u"PT0H0M0S", 7, 0}, {480, u"PT1H30M0S", 5, 0.1875f}};
    for (const auto &c : cases) {
        import(document(task(1, 1, QStringLiteral("2024-03-04"), QString::fromUtf16(c.duration),
                             QStringLiteral("<DurationFormat>%1</DurationFormat>").arg(c.format)),
                        QStringLiteral("<MinutesPerDay>%1</MinutesPerDay>").arg(c.minutesPerDay)));
        EXPECT_EQ(work(1)->PlanTime, c.days) << QString::fromUtf16(c.duration).toStdString();
    }
}

// Every id of the file is the work's; later works take ids above the largest.
TEST_F(ProjectImport, IdCeilingCoversTheLargestId)
{
    import(document(QStringLiteral("<Task><UID>1</UID><ID>70000</ID><Name>A</Name><WBS>1</WBS><OutlineLevel>1"
                                   "</OutlineLevel><Start>2024-03-04T08:00:00</Start><Duration>PT8H0M0S</Duration>"
                                   "</Task>")));
    // The file gives UID 1 and ID 70000, so finding the work under 70000 shows that the ID is
    // kept. The number is also too large for 16 bits.
    EXPECT_TRUE(work(70000));
    EXPECT_GE(plan.state.Project->taskMaxID, 70000);
    EXPECT_GT(plan.state.Project->newMaxID(), 70000);
}

// A milestone Microsoft Project holds at the end of a day's work ("must start on" or "start no earlier than"
// at 17:00) stays on that day, and the work after it starts on the next working day, as the file has it.
TEST_F(ProjectImport, AMilestoneHeldAtTheEndOfADayKeepsItsSuccessorOnTheNextDay)
{
    // Unlike task, this takes full start and finish times, which the milestone needs to stand at
    // 17:00.
    const auto span = [](int uid, const QString &start, const QString &finish, const QString &duration,
                         const QString &more) {
        return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><WBS>%1</WBS><OutlineLevel>1</OutlineLevel>"
                              "<Start>%2</Start><Finish>%3</Finish><Duration>%4</Duration>%5</Task>")
            .arg(QString::number(uid), start, finish, duration, more);
    };
    for (const int constraintType : {2, 4}) {
        SCOPED_TRACE(constraintType);
        const QString held = QStringLiteral("<ConstraintType>%1</ConstraintType>"
                                            "<ConstraintDate>2027-07-15T17:00:00</ConstraintDate>")
                                 .arg(constraintType);
        import(document(span(1, u"2027-07-12T08:00:00"_qs, u"2027-07-14T17:00:00"_qs, u"PT24H0M0S"_qs, {})
                            + span(2, u"2027-07-15T17:00:00"_qs, u"2027-07-15T17:00:00"_qs, u"PT0H0M0S"_qs,
                                   u"<Milestone>1</Milestone>"_qs + held + link(1))
                            + span(3, u"2027-07-16T08:00:00"_qs, u"2027-07-19T17:00:00"_qs, u"PT16H0M0S"_qs,
                                   link(2)),
                        {}, QStringLiteral("2027-07-12")));
        // The 12th of July 2027 is a Monday. 24 hours fill Monday to Wednesday, the milestone
        // holds Thursday, and 16 hours fill Friday and the Monday after the resting weekend.
        const QStringList expected[] = {{u"2027-07-12"_qs, u"2027-07-14"_qs},
                                        {u"2027-07-15"_qs, u"2027-07-15"_qs},
                                        {u"2027-07-16"_qs, u"2027-07-19"_qs}};
        // Looks the works up afresh on each call, so the same check serves the plan as first
        // imported and as read back from the exported file.
        const auto expectDays = [&](const char *when) {
            for (int id = 1; id <= 3; ++id) {
                double first = 0;
                double last = 0;
                work(id)->getStartEnd(PlanDate, plan.state.Project->StartDate, first, last);
                EXPECT_EQ((QStringList {dateText(first), dateText(last)}), expected[id - 1]) << when << ' ' << id;
            }
        };
        expectDays("imported");

        // Written back, it is held at the end of the day's work, not some seconds before, and read back the same.
        const QString again = QDir(plan.dir.path()).filePath(QStringLiteral("again%1").arg(constraintType));
        ScriptedPrompt prompt;
        ProjectExportView quiet;
        ProjectExport exporter(*plan.state.Project, *plan.state.Calendar, *plan.state.Tasks, quiet);
        ASSERT_EQ(exporter.run(again), ProjectExport::Outcome::Done);
        prompt.texts();
        QFile written(ProjectExport::targetPath(again));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        EXPECT_TRUE(text.contains(u"<ConstraintDate>2027-07-15T17:00:00</ConstraintDate>"_qs)) << text.toStdString();
        import(text);
        expectDays("read back");
    }
}

// The calendar's exceptions are taken over the days the tasks run, whether the file states their finish or
// leaves it to their start and duration: a task over National Day waits it out.
TEST_F(ProjectImport, ExceptionsAreTakenWhetherOrNotTheFileStatesFinishes)
{
    // The 1st of October 2024 is a Tuesday, so the seven days include the weekend of the 5th and
    // 6th. Those rest already, which leaves five dates to list.
    const QString holiday = QStringLiteral(
        "</WeekDays><Exceptions><Exception><TimePeriod><FromDate>2024-10-01T00:00:00</FromDate>"
        "<ToDate>2024-10-07T23:59:00</ToDate></TimePeriod><Type>1</Type><DayWorking>0</DayWorking>"
        "</Exception></Exceptions><WeekDays>");
    const struct
    {
        const char *name;
        QString finish;        // the task's, empty for none
        QString projectFinish; // empty for none
    } cases[] = {
        {"both stated", u"<Finish>2024-10-18T17:00:00</Finish>"_qs, u"2024-10-18T17:00:00"_qs},
        {"only the project's", {}, u"2024-10-18T17:00:00"_qs},
        {"none", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 80 hours are 10 working days: the 30th of September, then the 8th to the 11th and the
        // 14th to the 18th of October. Without the holiday the task would end on the 11th.
        QString text = document(QStringLiteral("<Task><UID>1</UID><ID>1</ID><Name>T1</Name><OutlineLevel>1</OutlineLevel>"
                                               "<Start>2024-09-30T08:00:00</Start>%1<Duration>PT80H0M0S</Duration></Task>")
                                    .arg(c.finish),
                                {}, QStringLiteral("2024-09-30"), holiday);
        // Swaps out the finish date document always writes, which lies months before this task.
        // The text must match document's to the letter, as a replace that finds nothing changes
        // nothing and reports nothing.
        text.replace(u"<FinishDate>2024-04-30T17:00:00</FinishDate>"_qs,
                     c.projectFinish.isEmpty() ? QString() : u"<FinishDate>"_qs + c.projectFinish + u"</FinishDate>"_qs);
        import(text);
        EXPECT_EQ(restDays(), (QStringList {u"2024-10-01"_qs, u"2024-10-02"_qs, u"2024-10-03"_qs, u"2024-10-04"_qs,
                                            u"2024-10-07"_qs}));
        double first = 0;
        double last = 0;
        work(1)->getStartEnd(PlanDate, plan.state.Project->StartDate, first, last);
        EXPECT_EQ(dateText(last), u"2024-10-18"_qs);
    }
}

// A file starting before the days the plan's calendar counts is refused with its date and the range; one
// starting on them is read, the calendar's days before them left alone.
TEST_F(ProjectImport, AStartBeforeTheCountedDaysIsRefusedWithTheDateAndTheRange)
{
    // 1900-01-06 is the day just before the range, so it pins the lower end.
    const struct
    {
        QString start;
        QString refusal; // empty when read
    } cases[] = {
        {u"1900-01-01"_qs, u"Project文件的开始日期1900-01-01不在 1900-01-07 到 9999-12-31 之间，无法读入。"_qs},
        {u"1900-01-06"_qs, u"Project文件的开始日期1900-01-06不在 1900-01-07 到 9999-12-31 之间，无法读入。"_qs},
        {u"1900-01-09"_qs, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        // Stays empty when nothing is thrown, so one comparison catches a missing refusal, an
        // unexpected one and a wrong text.
        QString refusal;
        try {
            import(document(task(1, 1, c.start), {}, c.start));
        } catch (const VbError &error) {
            refusal = error.description();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(dateText(plan.state.Project->StartDate), c.start);
        }
    }
}

// A file that cannot be read leaves the plan, its calendar and its works table as they were, and says why.
TEST_F(ProjectImport, FailingImportKeepsThePlan)
{
    import(document(task(1, 1, QStringLiteral("2024-03-04")) + task(2, 1, QStringLiteral("2024-03-05"), QStringLiteral("PT8H0M0S"), link(1)),
                    {}, QStringLiteral("2024-03-04"), exceptionDay(QStringLiteral("2024-03-13"), 0)));
    // The plan holds two linked works and an exception day, so the picture has relations and a
    // calendar to lose as well as tasks.
    const PlanPicture before = PlanPicture::of(plan.state);
    const QString good = task(1, 1, QStringLiteral("2024-03-04"));
    // Most cases put a good task ahead of the bad part, so the fault is met once reading is under
    // way. The faults are a start that is no date, a duration not in ISO form, a link to the
    // unknown UID 7, a link type above 3, two tasks with ID 1, an exception of Type 9 and an
    // external entity.
    const QString cases[] = {
        QStringLiteral("not xml"),
        QStringLiteral("<Plan/>"),
        document(good + QStringLiteral("<Task><UID>2</UID><ID>2</ID><Start>someday</Start></Task>")),
        document(good + task(2, 1, QStringLiteral("2024-03-04"), QStringLiteral("2 days"))),
        document(good + task(2, 1, QStringLiteral("2024-03-04"), QStringLiteral("PT8H0M0S"), link(7))),
        document(good + task(2, 1, QStringLiteral("2024-03-04"), QStringLiteral("PT8H0M0S"), link(1, 6))),
        document(good + QString(good).replace(QStringLiteral("<UID>1</UID>"), QStringLiteral("<UID>2</UID>"))),
        document(good, {}, QStringLiteral("2024-03-04"),
                 QStringLiteral("</WeekDays><Exceptions><Exception><TimePeriod><FromDate>2024-04-04T00:00:00</FromDate>"
                                "<ToDate>2024-12-06T23:59:00</ToDate></TimePeriod><Type>9</Type></Exception>"
                                "</Exceptions><WeekDays>")),
        QStringLiteral("<!DOCTYPE Project [<!ENTITY e SYSTEM \"/etc/passwd\">]><Project>&e;</Project>"),
    };
    for (const QString &text : cases) {
        try {
            import(text);
            // Reached only when the import accepted the file; the picture is compared in either
            // case.
            ADD_FAILURE() << text.toStdString();
        } catch (const VbError &error) {
            EXPECT_EQ(error.number(), VbError::InvalidArgument) << text.toStdString();
            EXPECT_FALSE(error.description().isEmpty()) << text.toStdString();
        }
        // One picture serves the whole loop, because no case may change the plan; a change made by
        // one would also fail those after it.
        EXPECT_EQ(PlanPicture::of(plan.state), before) << text.toStdString() << firstDifference(PlanPicture::of(plan.state), before).toStdString();
    }
}

} // namespace varo
