/*
 * Checks two jobs of CProject: handing out task ids in steps of ten, and CalDrwTime, which turns
 * the working-day times of the tasks into calendar-day positions for drawing. Plan supplies a
 * project with a task list and a calendar; a test adds tasks through work, adjusts their fields,
 * calls CalDrwTime and reads the results from the same task objects. The last tests fix what
 * happens with an empty list, a missing object or a calendar error.
 */
#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/cproject.h"
#include "vberrortesting.h"

#include <QDate>
#include <gtest/gtest.h>
#include <initializer_list>

namespace varo {

namespace {

const double monday = vb::toSerial(QDate(2024, 1, 8));

CCalendarPtr restOn(std::initializer_list<int16_t> flags)
{
    auto calendar = std::make_shared<CCalendar>();
    for (int16_t i : flags)
        calendar->SetWeeklyRest(i, true);
    return calendar;
}

// A project over one work list, on a calendar with Saturdays and Sundays off.
struct Plan
{
    explicit Plan(double start = monday)
    {
        project.StartDate = start;
        project.Tasks = std::make_shared<CTasks>();
        project.Calendar = restOn({0, 6, 7, 13});
    }

    // The tests read drawn times through the returned reference, so they rely on Tasks keeping
    // this very object alive. Late times start equal to the early ones; a test that needs float
    // changes them afterwards.
    CTask &work(int32_t id, float tes, float planTime)
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->BLevel = 1;
        task->TES = task->TLS = tes;
        task->PlanTime = planTime;
        task->TEF = task->TLF = tes + planTime;
        project.Tasks->Add(task);
        return *task;
    }

    CProject project;
};

TEST(CProject, StartsWithItsOwnRecordsAndNothingElse)
{
    CProject project;
    EXPECT_NE(project.FareRate, nullptr);
    EXPECT_NE(project.PlanCheck, nullptr);
    EXPECT_NE(project.DoCheck, nullptr);
    // Two separate records: with a shared one, a change to one check would show in the other.
    EXPECT_NE(project.PlanCheck, project.DoCheck);
    EXPECT_EQ(project.Tasks, nullptr);
    EXPECT_EQ(project.Calendar, nullptr);
    EXPECT_EQ(project.StartDate, 0);
    EXPECT_FALSE(project.keyChange);
    EXPECT_TRUE(project.Name.isEmpty());
    EXPECT_EQ(project.FareRate->wkRate, 0);
    EXPECT_FALSE(project.PlanCheck->bnPass);
}

TEST(CProject, NewMaxIdTakesTheNextMultipleOfTenStrictlyAbove)
{
    struct Case
    {
        int32_t before;
        int32_t after;
    };
    for (const Case c : {Case {0, 10}, {25, 30}, {30, 40}, {9, 10}, {-5, 0}}) {
        CProject project;
        project.taskMaxID = c.before;
        EXPECT_EQ(project.newMaxID(), c.after) << c.before;
        EXPECT_EQ(project.taskMaxID, c.after);
        EXPECT_EQ(project.oldMaxID(), c.before);
    }
    // Two calls go from 0 to 10 to 20, and oldMaxID follows the latest call, not the first.
    CProject project;
    project.newMaxID();
    EXPECT_EQ(project.newMaxID(), 20);
    EXPECT_EQ(project.oldMaxID(), 10);
}

TEST(CProject, NewMaxIdBeyondThirtyTwoBitsRaisesOverflowAndKeepsTheIds)
{
    CProject project;
    // The next multiple of ten would be 2147483650, above the 32-bit limit of 2147483647.
    project.taskMaxID = 2147483640;
    EXPECT_EQ(errorNumberOf([&] { project.newMaxID(); }), VbError::Overflow);
    EXPECT_EQ(project.taskMaxID, 2147483640);
    EXPECT_EQ(project.oldMaxID(), 0);
}

TEST(CProjectDrawingTimes, WorkingDaysBecomeCalendarDaysFromTheStartDay)
{
    // With tes 5 and planTime 2 the start skips the weekend to day 7 and the end is 9. With
    // planTime 0 the same task stays at 5, the end of Friday.
    struct Case
    {
        float tes;
        float planTime;
        float drwES;
        float drwEF;
    };
    // StartDate is a Monday; the weekend after the fifth working day is skipped.
    for (const Case c : {Case {5, 2, 7, 9}, {5, 0, 5, 5}, {0, 5, 0, 5}, {4, 2, 4, 8}, {0.5f, 1, 0.5f, 1.5f}}) {
        Plan plan;
        CTask &task = plan.work(1, c.tes, c.planTime);
        plan.project.CalDrwTime();
        EXPECT_EQ(task.drwES, c.drwES) << c.tes << " " << c.planTime;
        EXPECT_EQ(task.drwEF, c.drwEF) << c.tes << " " << c.planTime;
        EXPECT_EQ(task.drwPS, task.drwES);
        EXPECT_EQ(task.drwPF, task.drwEF);
        EXPECT_EQ(task.drwLS, task.drwES);
        EXPECT_EQ(task.drwLF, task.drwEF);
        EXPECT_EQ(task.drwCF, -1);
    }
}

TEST(CProjectDrawingTimes, APlanStartingOnASaturdayBeginsOnMonday)
{
    Plan plan(monday + 5);
    CTask &task = plan.work(1, 0, 1);
    plan.project.CalDrwTime();
    EXPECT_EQ(task.drwES, 2);
    EXPECT_EQ(task.drwEF, 3);
    // Equals the drawn finish, so it includes the two rest days before the work begins.
    EXPECT_EQ(plan.project.restTime, 3);
}

TEST(CProjectDrawingTimes, LateTimesAndFreeFloatAreDrawnFromTheirOwnDays)
{
    Plan plan;
    CTask &task = plan.work(1, 0, 3);
    task.TLS = 4;
    task.TLF = 7;
    task.FF = 2;
    plan.project.CalDrwTime();
    EXPECT_EQ(task.drwES, 0);
    EXPECT_EQ(task.drwEF, 3);
    EXPECT_EQ(task.drwLS, 4);
    EXPECT_EQ(task.drwLF, 9); // Friday, Monday and Tuesday
    EXPECT_EQ(task.drwFF, 2); // Thursday and Friday
    // Taken from the early finish of 3; the late finish of 9 does not extend it.
    EXPECT_EQ(plan.project.restTime, 3);
}

TEST(CProjectDrawingTimes, AFixedWindowWithoutRelationsIsDrawnOverItsWindow)
{
    // The quarter day separates the two ways of counting. The window runs from 2 - 0.25 = 1.75 to
    // 9 - 0.25 + 1 = 9.75, its last day included, while the other tasks get whole numbers counted
    // from the start of Monday.
    Plan plan(monday + 0.25);
    CTask &window = plan.work(1, 0, 5);
    window.kind = 工作计划;
    window.forceTime1 = monday + 2;
    window.forceTime = monday + 9;
    CTask &related = plan.work(2, 0, 5);
    related.kind = 工作计划;
    related.forceTime1 = monday + 2;
    related.forceTime = monday + 9;
    // A single relation is enough to ignore the window and draw the task from its working-day
    // times.
    related.join1 = QStringLiteral("1;");
    CTask &dateless = plan.work(3, 5, 1);
    dateless.kind = 工作计划;
    plan.project.CalDrwTime();
    EXPECT_EQ(window.drwES, 1.75f); // counted from StartDate itself
    EXPECT_EQ(window.drwEF, 9.75f);
    EXPECT_EQ(window.drwLS, 1.75f);
    EXPECT_EQ(window.drwLF, 9.75f);
    EXPECT_EQ(related.drwES, 0);
    EXPECT_EQ(related.drwEF, 5);
    EXPECT_EQ(dateless.drwES, 7);
    EXPECT_EQ(dateless.drwEF, 8);
    EXPECT_EQ(plan.project.restTime, 9.75f);
}

TEST(CProjectDrawingTimes, ProgressIsDrawnInWholeCalendarDays)
{
    struct Case
    {
        float percent;
        float waitTime1;
        float drwCF;
    };
    // Three working days from Thursday span five calendar days.
    for (const Case c : {Case {50, 2, 5}, {0, 0, -1}, {100, 5, 8}, {10, 0, -1}}) {
        Plan plan;
        CTask &task = plan.work(1, 3, 3);
        // The share is taken of the five calendar days drawn: 50 percent is 2.5 and becomes 2, so
        // progress ends at 3 + 2 = 5. 10 percent is 0.5, becomes 0 and is drawn as -1, like no
        // progress.
        task.percent1 = c.percent;
        plan.project.CalDrwTime();
        EXPECT_EQ(task.drwEF, 8);
        EXPECT_EQ(task.waitTime1, c.waitTime1) << c.percent;
        EXPECT_EQ(task.drwCF, c.drwCF) << c.percent;
    }
}

TEST(CProjectDrawingTimes, AnEmptyListDrawsNothingAndAMissingListOrCalendarRaises)
{
    Plan plan;
    plan.project.restTime = 12;
    plan.project.CalDrwTime();
    // The earlier 12 is replaced even though there is no task to draw.
    EXPECT_EQ(plan.project.restTime, 0);
    plan.project.Calendar.reset();
    // The calendar is required even when the list is empty.
    EXPECT_EQ(errorNumberOf([&] { plan.project.CalDrwTime(); }), VbError::ObjectNotSet);
    CProject bare;
    bare.Calendar = restOn({});
    EXPECT_EQ(errorNumberOf([&] { bare.CalDrwTime(); }), VbError::ObjectNotSet);
}

TEST(CProjectDrawingTimes, ACalendarErrorLeavesEveryWorkAsItWas)
{
    Plan plan;
    CTask &first = plan.work(1, 0, 0);
    CTask &second = plan.work(2, 3, 2);
    // Values set beforehand, as is the 17 below, so that a result written before the error is
    // raised would show.
    first.drwES = second.drwES = 42;
    plan.project.restTime = 17;
    plan.project.Calendar = restOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_EQ(errorNumberOf([&] { plan.project.CalDrwTime(); }), VbError::Overflow);
    EXPECT_EQ(first.drwES, 42);
    EXPECT_EQ(second.drwES, 42);
    EXPECT_EQ(plan.project.restTime, 17);
}

} // namespace

} // namespace varo
