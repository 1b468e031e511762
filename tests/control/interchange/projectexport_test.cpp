/*
 * Builds small plans in memory, exports them to a temporary folder and checks three results: the
 * project model the export filled, the file it wrote and the messages it showed. Drawn positions
 * are day offsets from the project start, and expected dates are the start's serial plus a day and
 * an hour. Tests that look into the model run the export themselves, while those interested only
 * in outcome and messages go through a helper. The prompt is scripted, so questions are answered
 * in advance and every text shown can be read back afterwards.
 */
#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"

#include "base/dayserial.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "readonlyfolder.h"
#include "scriptedprompt.h"
#include "worktree.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

using namespace varo;

namespace {

// Separates the lines within one message.
const QString lineBreak = QStringLiteral("\r\n");

//! A plan starting on Monday 2 March 2026 with Saturdays and Sundays off.
struct ExportPlan
{
    CProject project;
    CCalendar calendar;
    CTasks tasks;

    ExportPlan()
    {
        project.Name = QStringLiteral("Hall");
        project.StartDate = start();
        // Sets how far the calendar is scanned: from day -200 to day restTime + 199, here 213,
        // which makes the 414 days that the stop test counts on.
        project.restTime = 14;
        // Index 0 to 6 is the first week of the pattern from Sunday, 7 to 13 the second: 0 and 7
        // are the Sundays, 6 and 13 the Saturdays.
        for (int16_t weekly : {0, 6, 7, 13})
            calendar.SetWeeklyRest(weekly, true);
    }

    static double start() { return vb::toSerial(QDate(2026, 3, 2)); }

    // Adds a work drawn from offset drwPS up to but not including drwPF: 0 to 3 covers days 0, 1
    // and 2. A parent of 0 puts it at the top level; any other parent has to be added before its
    // children. The work is returned so that a test can set further members before exporting.
    CTaskPtr work(int32_t id, const QString &name, int32_t parent, float drwPS, float drwPF, float planTime,
                  const QString &join1 = QString())
    {
        CTaskPtr task = CTask::create();
        task->Id = id;
        task->Name = name;
        task->drwPS = drwPS;
        task->drwPF = drwPF;
        // Worked before it: what places a milestone drawn on a day boundary at the end of the day before.
        task->TES = drwPS;
        task->PlanTime = planTime;
        task->join1 = join1;
        fileWork(tasks, task, parent);
        return task;
    }
};

struct Exported
{
    ProjectExport::Outcome outcome;
    // Every text the prompt has shown so far, not just those of this run: a prompt used for
    // several exports keeps adding to it.
    QStringList shown;
};

//! Exports \a plan into \a path with no one watching.
Exported exportPlan(const ExportPlan &plan, const QString &path, ScriptedPrompt &prompt)
{
    ProjectExportView view;
    // Lives only as long as this call, so a test that needs the exported model has to create its
    // own.
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    const auto outcome = run.run(path);
    return {outcome, prompt.texts()};
}

struct Row
{
    QString name;
    int32_t level;
    double start;
    double finish;
    // In minutes, 480 to a working day.
    double duration;
    bool milestone;
    QString successors;
    friend bool operator==(const Row &, const Row &) = default;
};

// Found by googletest through the argument's type, so a failed comparison prints readable rows
// instead of raw bytes.
void PrintTo(const Row &r, std::ostream *os)
{
    *os << r.name.toStdString() << " L" << r.level << " " << r.start << "-" << r.finish << " " << r.duration
        << (r.milestone ? " M " : " ") << r.successors.toStdString();
}

//! \a serial to the minute, as files hold it.
double toMinute(double serial)
{
    // An hour such as 8/24 has no exact binary form, so sums made in a different order may differ
    // in the last bits. Expected and exported times both pass through this rounding and can then
    // be compared with ==.
    return std::round(serial * 24 * 60) / (24 * 60);
}

QList<Row> rowsOf(const MspProject &project)
{
    QList<Row> rows;
    for (const MspTask &task : project.Tasks())
        rows.append({task.Name(), task.OutlineLevel(), toMinute(task.Start), toMinute(task.Finish), task.Duration,
                     task.Milestone, task.Successors()});
    return rows;
}

class ProjectExportTest : public testing::Test
{
protected:
    // Given without extension; the export adds it, which leads to the path below.
    QString target() const { return m_dir.filePath(QStringLiteral("hall")); }
    QString written() const { return m_dir.filePath(QStringLiteral("hall.xml")); }

    ExportPlan plan;
    ScriptedPrompt prompt;
    QTemporaryDir m_dir;
};

TEST_F(ProjectExportTest, TasksFollowTheOutlineWithDatesAndRenumberedSuccessors)
{
    const double S = ExportPlan::start();
    // Its duration is the plan time of 9 days, not the 12 days it is drawn over.
    plan.work(10, QStringLiteral("Site"), 0, 0, 12, 9, QStringLiteral("40;"));
    CTaskPtr dig = plan.work(20, QStringLiteral("Dig"), 10, 0, 3, 3, QStringLiteral("30SS2;"));
    dig->percent1 = 40.5f;
    dig->factS = S + 1;
    plan.work(30, QStringLiteral("Pour"), 10, 7, 12, 4, QStringLiteral("40FS-1;50;"));
    plan.work(40, QStringLiteral("Handover"), 0, 14, 14, 0);
    // A Flow of 99 keeps this work out of the export, and its child with it, although the child's
    // own Flow is not set.
    plan.work(50, QStringLiteral("Not drawn"), 0, 0, 1, 1, QStringLiteral("20;"))->Flow = 99;
    plan.work(60, QStringLiteral("Below not drawn"), 50, 0, 1, 1);

    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    EXPECT_EQ(run.run(target()), ProjectExport::Outcome::Done);
    EXPECT_TRUE(prompt.texts().isEmpty()) << "a relation to a work not drawn is left out on purpose";
    EXPECT_TRUE(QFile::exists(written()));

    const MspProject &project = run.project();
    EXPECT_EQ(project.name, QStringLiteral("Hall----VARO系统"));
    EXPECT_EQ(project.ProjectStart, S);
    EXPECT_TRUE(project.DefaultEffortDriven);
    // Starts at eight, finishes at five; the milestone at the end of the day before its offset.
    const auto at = [S](double day, double hour) { return toMinute(S + day + hour / 24); };
    // Relations name tasks by their place in the export: works 10, 20, 30 and 40 become 1 to 4, so
    // "30SS2;" turns into 3SS+2 days and "40FS-1;50;" into 4FS-1 day, without the entry for work
    // 50. A finish offset is exclusive, so Pour, drawn up to 12, ends at five on day 11. Handover
    // sits at offset 14 and so falls on the evening of day 13.
    EXPECT_EQ(rowsOf(project), (QList<Row> {{QStringLiteral("Site"), 1, at(0, 8), at(11, 17), 9 * 480, false, QStringLiteral("4")},
                                            {QStringLiteral("Dig"), 2, at(0, 8), at(2, 17), 3 * 480, false, QStringLiteral("3SS")
                                                                                                  + QStringLiteral("+2 days")},
                                            {QStringLiteral("Pour"), 2, at(7, 8), at(11, 17), 4 * 480, false,
                                             QStringLiteral("4FS-1 day")},
                                            {QStringLiteral("Handover"), 1, at(13, 17), at(13, 17), 0, true, QString()}}));
    // Item counts from 1, so this is Dig; its 40.5 percent comes out as a whole number that is not
    // rounded up.
    EXPECT_EQ(project.Tasks().Item(2).PercentComplete, 40);
    EXPECT_EQ(project.Tasks().Item(2).ActualStart, S + 1);
    EXPECT_EQ(project.Tasks().Item(3).ActualStart, std::nullopt);
    for (const MspTask &task : project.Tasks()) {
        EXPECT_EQ(task.Type, 1);
        // Text1 keeps the work's own id next to the new number: task 3 is work 30.
        EXPECT_EQ(task.Text1, QString::number(10 * (task.ID() == 4 ? 4 : task.ID())));
    }
}

struct MapCase
{
    const char *name;
    int16_t forceType;
    任务类型 kind;
    int16_t power;
    float planTime;
    int32_t constraintType;
    //! Days from the project start; none where no date is written.
    std::optional<double> constraintDay;
    // For a power of 1 to 7 this is 900 - 100 * power, so 1 gives 800 and 7 gives 200; 0 and 8 lie
    // outside that range and give 0.
    int32_t priority;
};

void PrintTo(const MapCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each case runs on a fresh fixture, so it has an empty folder and a plan holding only its own
// work.
class ConstraintAndPriority : public ProjectExportTest, public testing::WithParamInterface<MapCase>
{
};

// The work is drawn from day 3; its constraint date, where it has one, is day 5.
TEST_P(ConstraintAndPriority, FollowTheWork)
{
    const MapCase &c = GetParam();
    const double S = ExportPlan::start();
    CTaskPtr work = plan.work(10, QStringLiteral("A"), 0, 3, 6, c.planTime);
    work->forceType = c.forceType;
    // Set in every case, also where no date is expected, so that the cases without a constraint
    // show that forceType decides and not the presence of a date.
    work->forceTime = S + 5;
    work->kind = c.kind;
    work->power = c.power;
    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    ASSERT_EQ(run.run(target()), ProjectExport::Outcome::Done);
    const MspTask &task = run.project().Tasks().Item(1);
    EXPECT_EQ(task.ConstraintType, c.constraintType);
    // Only the day is compared; flooring drops whatever hour the date carries.
    const std::optional<double> day = task.ConstraintDate ? std::optional<double>(std::floor(*task.ConstraintDate)) : std::nullopt;
    EXPECT_EQ(day, c.constraintDay ? std::optional<double>(S + *c.constraintDay) : std::nullopt);
    EXPECT_EQ(task.Priority, c.priority);
    // A master plan's window ends on its last drawn day.
    EXPECT_EQ(task.Deadline ? std::optional<double>(toMinute(*task.Deadline)) : std::nullopt,
              c.kind == 工作计划 ? std::optional<double>(toMinute(S + 5 + 17.0 / 24)) : std::nullopt);
}

// forceType 1 gives constraint 4 and 2 gives 7, both on day 5; 0 and 3 give none. The master plan
// has forceType 2 as well, yet gets constraint 4 on day 3: its kind goes before its forceType, and
// its date is the drawn start. A plan time of 0 does not take the constraint away.
INSTANTIATE_TEST_SUITE_P(
    Maps, ConstraintAndPriority,
    testing::Values(MapCase {"NoConstraint", 0, 一般工作, 0, 3, 0, std::nullopt, 0},
                    MapCase {"StartNoEarlier", 1, 一般工作, 1, 3, 4, 5, 800},
                    MapCase {"FinishNoLater", 2, 一般工作, 2, 3, 7, 5, 700},
                    MapCase {"OtherForceType", 3, 一般工作, 3, 3, 0, std::nullopt, 600},
                    MapCase {"MilestoneKeepsItsConstraint", 1, 一般工作, 4, 0, 4, 5, 500},
                    MapCase {"MasterPlanStartsAtItsDrawnStart", 2, 工作计划, 5, 3, 4, 3, 400},
                    MapCase {"Power6", 0, 一般工作, 6, 3, 0, std::nullopt, 300},
                    MapCase {"Power7", 0, 一般工作, 7, 3, 0, std::nullopt, 200},
                    MapCase {"Power8", 0, 一般工作, 8, 3, 0, std::nullopt, 0}),
    [](const testing::TestParamInfo<MapCase> &info) { return std::string(info.param.name); });

// Weekdays resting in both weeks of the pattern go out as non-working
// weekdays; only the days that differ from them are exceptions, rest days
// beyond the scan too.
TEST_F(ProjectExportTest, WeeklyRestGoesAsWeekdaysAndOnlyOtherDaysAsExceptions)
{
    const double S = ExportPlan::start();
    // The scan runs from day -200 (a Thursday) to day 209 (a Sunday).
    plan.project.restTime = 10;
    for (int day : {-201, -200, -199, 2, 400})
        plan.calendar.AddRestDay(S + day); // Wednesday to Friday before the scan's start, Wednesdays
    // On a day that already rests by the weekly pattern, AddRestDay makes a working day, hence the
    // exception marked true below.
    plan.calendar.AddRestDay(S + 5);       // a working Saturday
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);

    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    ASSERT_EQ(run.run(target()), ProjectExport::Outcome::Done);
    const MspCalendar &calendar = run.project().Calendar();
    // Weekdays count from 1 for Sunday to 7 for Saturday, unlike the pattern's indexes, which
    // start at 0.
    for (int day = 1; day <= MspCalendar::WeekDaysCount; ++day)
        EXPECT_EQ(calendar.weekDayWorking(day), day != 1 && day != 7) << day;
    // Neighbouring days of the same sort join into one range, as -200 and -199 do. Day -201
    // touches them but lies before the scan, so it stands alone; days outside the scan come after
    // those found by it, not in order of date.
    EXPECT_EQ(calendar.exceptions(), (QList<MspException> {{S - 200, S - 199, false},
                                                           {S + 2, S + 2, false},
                                                           {S + 5, S + 5, true},
                                                           {S - 201, S - 201, false},
                                                           {S + 400, S + 400, false}}));
}

// A pattern whose weeks differ keeps its rest days: the weekday rests where
// both weeks rest, and the other week's rest days are exceptions.
TEST_F(ProjectExportTest, ATwoWeekPatternComesOutDayForDay)
{
    const double S = ExportPlan::start();
    plan.calendar.SetWeeklyRest(13, false); // every other Saturday works
    plan.project.restTime = 30;
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);
    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    ASSERT_EQ(run.run(target()), ProjectExport::Outcome::Done);
    const MspCalendar &calendar = run.project().Calendar();
    EXPECT_FALSE(calendar.weekDayWorking(1));
    // Saturday still rests in one of the two weeks, but a weekday goes out as non-working only
    // when both rest, so those Saturdays have to appear as exceptions.
    EXPECT_TRUE(calendar.weekDayWorking(7));
    // With a restTime of 30 the scan ends on day 229, so this loop covers exactly the scanned
    // days.
    for (double d = S - 200; d < S + 230; ++d)
        ASSERT_EQ(calendar.dayWorking(d), !plan.calendar.IsRest(d)) << d - S;
}

// What a week and a month of work come to follows the weekdays the
// calendar works: Microsoft Project's standard for five days, six eight-hour
// days give 2880 minutes a week and 26 days a month.
TEST_F(ProjectExportTest, TheWeekAndMonthFollowTheWorkingWeekdays)
{
    // Minutes are working weekdays times 480: 5 give 2400, 6 give 2880 and 7 give 3360.
    const struct
    {
        const char *week;
        std::vector<int16_t> working;
        int32_t minutesPerWeek;
        int32_t daysPerMonth;
    } weeks[] = {{"five days", {}, 2400, 20}, {"six days", {6, 13}, 2880, 26}, {"seven days", {0, 6, 7, 13}, 3360, 30}};
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);
    // The flags cleared for one entry stay cleared for the next, so the entries must go from fewer
    // working days to more.
    for (const auto &w : weeks) {
        for (const int16_t weekly : w.working)
            plan.calendar.SetWeeklyRest(weekly, false);
        ProjectExportView view;
        ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
        ASSERT_EQ(run.run(target()), ProjectExport::Outcome::Done) << w.week;
        EXPECT_EQ(run.project().MinutesPerWeek, w.minutesPerWeek) << w.week;
        EXPECT_EQ(run.project().DaysPerMonth, w.daysPerMonth) << w.week;
        // A file left behind would make the next export ask whether to overwrite it, and no answer
        // is scripted.
        ASSERT_TRUE(QFile::remove(written()));
    }
}

// A one-day work starts at the first working hour and ends at the last of
// the same day; a milestone after a Friday finish is on that Friday evening.
TEST_F(ProjectExportTest, DatesCarryTheWorkingHoursAndAMilestoneEndsTheDayBefore)
{
    const double S = ExportPlan::start();
    plan.work(10, QStringLiteral("Day"), 0, 0, 1, 1);
    plan.work(20, QStringLiteral("Week"), 0, 0, 5, 5);
    plan.work(30, QStringLiteral("Done"), 0, 5, 5, 0);
    // Nothing comes before offset 0, so this milestone stays at eight on the first morning instead
    // of moving to an evening before the project.
    plan.work(40, QStringLiteral("Kick-off"), 0, 0, 0, 0);
    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    ASSERT_EQ(run.run(target()), ProjectExport::Outcome::Done);
    const auto at = [S](double day, double hour) { return toMinute(S + day + hour / 24); };
    const QList<Row> rows = rowsOf(run.project());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(std::pair(rows[0].start, rows[0].finish), std::pair(at(0, 8), at(0, 17)));
    EXPECT_EQ(std::pair(rows[1].start, rows[1].finish), std::pair(at(0, 8), at(4, 17)));
    EXPECT_EQ(std::pair(rows[2].start, rows[2].finish), std::pair(at(4, 17), at(4, 17)));
    EXPECT_EQ(std::pair(rows[3].start, rows[3].finish), std::pair(at(0, 8), at(0, 8)));
    QFile file(written());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read as well, since the model's serials do not show how a date is written: local
    // time to the second, without a zone.
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<Start>2026-03-02T08:00:00</Start>"));
    EXPECT_TRUE(text.contains("<Finish>2026-03-02T17:00:00</Finish>"));
}

// A plan read from a file the control wrote carries the mark already.
TEST_F(ProjectExportTest, TheNameIsMarkedOnce)
{
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);
    for (const QString &name : {QStringLiteral("Hall"), QStringLiteral("Hall----VARO系统")}) {
        plan.project.Name = name;
        ProjectExportView view;
        ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
        // The path changes with the name, so the second export does not meet the file of the
        // first.
        EXPECT_EQ(run.run(m_dir.filePath(name)), ProjectExport::Outcome::Done);
        EXPECT_EQ(run.project().name, QStringLiteral("Hall----VARO系统"));
    }
}

TEST_F(ProjectExportTest, WorksWithTheSameDrawnStartAndFinishAreReportedOnce)
{
    // Start and finish coincide although the plan time is a day, so this is no milestone. A and B
    // share one message, a line each; C is drawn over a day and is not named, and the outcome is
    // still Done.
    plan.work(10, QStringLiteral("A"), 0, 2, 2, 1);
    plan.work(20, QStringLiteral("B"), 0, 3, 3, 1);
    plan.work(30, QStringLiteral("C"), 0, 3, 4, 1);
    const Exported exported = exportPlan(plan, target(), prompt);
    EXPECT_EQ(exported.outcome, ProjectExport::Outcome::Done);
    EXPECT_EQ(exported.shown, QStringList {QStringLiteral("error") + lineBreak + QStringLiteral("工作[-A-]") + lineBreak
                                           + QStringLiteral("工作[-B-]")});
}

TEST_F(ProjectExportTest, WhatCannotBeExportedIsLeftOutAndSaid)
{
    plan.work(10, QStringLiteral("Site"), 0, 0, 4, 4);
    // Five million days are more than 13,000 years, too far for a date in the file. A float still
    // holds both 5e6 and 5e6 + 2 exactly, so start and finish stay different.
    plan.work(20, QStringLiteral("Far"), 10, 5e6f, 5e6f + 2, 2);
    plan.work(30, QStringLiteral("Under far"), 20, 0, 2, 2);
    // Work 30 exists but is lost along with its parent Far, and 77 does not exist; both entries
    // are reported. Work 50 is exported third, after Site and Near, so its entry becomes 3.
    plan.work(40, QStringLiteral("Near"), 10, 0, 2, 2, QStringLiteral("30;77;50;"));
    plan.work(50, QStringLiteral("Next"), 0, 2, 4, 2);
    ProjectExportView view;
    ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
    // Incomplete still means a written file, and all that was left out is gathered in a single
    // message.
    EXPECT_EQ(run.run(target()), ProjectExport::Outcome::Incomplete);
    const QStringList shown = prompt.texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("以下内容未能转换，生成的Project文件不完整：")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("工作[-Far-]：")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("工作[-Near-]的搭接关系“30”")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("工作[-Near-]的搭接关系“77”")));
    const QList<Row> rows = rowsOf(run.project());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].name, QStringLiteral("Near")) << "a sibling after a failed work is exported";
    EXPECT_EQ(rows[1].level, 2);
    EXPECT_EQ(rows[1].successors, QStringLiteral("3")) << "the entries that can be exported are";
    EXPECT_TRUE(QFile::exists(written()));
}

TEST_F(ProjectExportTest, AStopEndsWithoutWriting)
{
    struct StopAfter : ProjectExportView
    {
        int left;
        explicit StopAfter(int checks) : left(checks) {}
        // Lets the given number of checks pass and stops at the one after: with 0 left the very
        // first call already returns true.
        bool ExitTranslate() override { return --left < 0; }
    };
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);
    // 414 days of the calendar are checked, then the work, its successors and its name.
    for (const int checks : {0, 250, 414, 415, 416}) {
        // The values stop at the first day, within the calendar, at the work, at its successors
        // and at its name, in that order.
        StopAfter view(checks);
        ProjectExport run(plan.project, plan.calendar, plan.tasks, view);
        EXPECT_EQ(run.run(target()), ProjectExport::Outcome::Stopped) << checks;
        EXPECT_FALSE(QFile::exists(written())) << checks;
    }
    // 414 days and three checks for the work make 417, so none is left to stop at.
    StopAfter late(417);
    EXPECT_EQ(ProjectExport(plan.project, plan.calendar, plan.tasks, late).run(target()), ProjectExport::Outcome::Done);
}

TEST_F(ProjectExportTest, MasterPlansWithSubworksAreWarnedOfAfterSaving)
{
    plan.work(10, QStringLiteral("Master"), 0, 0, 3, 3)->kind = 工作计划;
    plan.work(20, QStringLiteral("Lone master"), 0, 0, 3, 3)->kind = 工作计划;
    plan.work(30, QStringLiteral("Part"), 10, 0, 3, 3);
    // Set once more after the child has been filed, so that the export surely meets a master plan
    // with a subwork.
    plan.tasks.Item(QStringLiteral("10"))->kind = 工作计划;
    const Exported exported = exportPlan(plan, target(), prompt);
    EXPECT_EQ(exported.outcome, ProjectExport::Outcome::Done);
    EXPECT_EQ(exported.shown, QStringList {QStringLiteral(
                                  "由于Project不支持总控计划类型的工作，转化时当做一般工作或摘要工作（有子工作时）处理，工期可能有变化，请注意！")});
}

TEST(ProjectExportPath, AddsTheExtensionUnlessTheNameEndsWithItTwice)
{
    EXPECT_EQ(ProjectExport::targetPath(QStringLiteral("plan")), QStringLiteral("plan.xml"));
    EXPECT_EQ(ProjectExport::targetPath(QStringLiteral("plan.xml")), QStringLiteral("plan.xml"));
    // The ending is compared with regard to case, so .XML does not count as the extension.
    EXPECT_EQ(ProjectExport::targetPath(QStringLiteral("plan.XML")), QStringLiteral("plan.XML.xml"));
}

TEST_F(ProjectExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSoAndWhole)
{
    plan.work(10, QStringLiteral("A"), 0, 0, 3, 3);
    const QByteArray old("old plan");
    {
        // The inner block closes the file before an export tries to replace it.
        QFile file(written());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const auto content = [&] {
        QFile file(written());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString question = QStringLiteral("文件") + written() + QStringLiteral("已存在") + lineBreak
                             + QStringLiteral("       是否覆盖?");

    // Answers are queued ahead, one for each question an export will ask.
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_EQ(exportPlan(plan, target(), prompt).outcome, ProjectExport::Outcome::Declined);
    EXPECT_EQ(content(), old);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, question);
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::YesNo);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::NoIcon);

    {
        // Its scope ends before the last export, which must be able to write to the folder again.
        ReadOnlyFolder readOnly(m_dir.path());
        // Where the folder could not be made read-only the failure cannot be provoked, so this
        // step is skipped.
        if (readOnly.done()) {
            prompt.answerNext(Prompt::AnswerYes);
            const Exported failed = exportPlan(plan, target(), prompt);
            EXPECT_EQ(failed.outcome, ProjectExport::Outcome::Failed);
            // The prompt remembers the earlier run too: the declined question, this run's question
            // and then the failure, which names the file.
            ASSERT_EQ(failed.shown.size(), 3);
            EXPECT_TRUE(failed.shown[2].contains(written())) << failed.shown[2].toStdString();
            // A failed export must leave the old content whole, neither emptied nor partly
            // overwritten.
            EXPECT_EQ(content(), old);
        }
    }

    prompt.answerNext(Prompt::AnswerYes);
    EXPECT_EQ(exportPlan(plan, target(), prompt).outcome, ProjectExport::Outcome::Done);
    EXPECT_TRUE(content().contains("<Name>A</Name>"));
}

} // namespace
