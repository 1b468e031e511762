/*
 * Runs ScheduleCalc on plans built by hand and checks the works' times, relation lists, project
 * fields, message boxes and store calls it leaves behind. SchedulePlan holds one plan with its
 * tasks, project, calendar, prompt and in-memory store: work and link fill it, calc gives the
 * calculation, and state takes a snapshot that firstDifference compares after a run that must
 * change nothing. Such a snapshot has to be taken once the plan is built and before the
 * calculation. TES, TEF, TLS and TLF count working days from the project start with exclusive
 * finishes, so a five-day work runs from 0 to 5, while the drw fields and restTime count rest days
 * too.
 */
#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/drawingtimes.h"
#include "scheduleplan.h"
#include "vberrortesting.h"

#include <QDate>
#include <gtest/gtest.h>

namespace varo {

namespace {

// Entries with an unknown id are cut out of a work's own list during the calculation, but an entry
// a work merely inherits stays in its summary's list, because only the own lists are rewritten.
TEST(ScheduleCalc, EntriesNamingNoWorkLeaveTheWorksOwnListsOnly)
{
    SchedulePlan plan;
    plan.work(10, 3);
    plan.work(20, 2);
    plan.work(30, 0);
    plan.work(31, 1, 30);
    plan.link(10, 20);
    // One unknown entry is a bare id and the other carries a type and a lag, so both forms must be
    // dropped whole, leaving "10;".
    plan.at(20).join += QStringLiteral("99;98SS4;");
    plan.at(10).join1 += QStringLiteral("97FF1;");
    plan.at(30).join = QStringLiteral("96;");
    plan.at(31).join = QStringLiteral("10;");
    // The link from 10 to 31 is written by hand on both sides. Its entry comes after the unknown
    // 97, so the removal has to take an entry out of the middle of the list.
    plan.at(10).join1 += QStringLiteral("31;");
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false));
    EXPECT_EQ(plan.at(20).join, QStringLiteral("10;"));
    EXPECT_EQ(plan.at(10).join1, QStringLiteral("20;31;"));
    EXPECT_EQ(plan.at(30).join, QStringLiteral("96;")); // inherited by 31, kept by its summary
    EXPECT_EQ(plan.at(20).TES, 3);
    EXPECT_EQ(plan.at(31).TES, 3);
    // Both 20 and 31 start at 3, just where 10 ends, which leaves no free float; the dropped 97FF1
    // has no say in it.
    EXPECT_EQ(plan.at(10).FF, 0);
}

TEST(ScheduleCalc, TheFirstSuccessorIsTheFirstEntryNamingAWork)
{
    // The first successor sets the free float even above the room the
    // project leaves; an entry naming no work before it changes nothing.
    SchedulePlan plan;
    plan.work(30, 10);
    CTask &a = plan.work(10, 2);
    // A started work keeps the start it has, even a negative one: from -3 with two days it ends at
    // -1.
    a.percent1 = 50;
    a.TES = -3;
    plan.work(20, 1);
    plan.work(40, 8);
    plan.link(10, 20, QStringLiteral("SS"), -6);
    plan.link(20, 40);
    // The unknown 99 now holds the first place in the list, yet 20 must still count as the first
    // successor.
    a.join1.prepend(QStringLiteral("99;"));
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false));
    EXPECT_EQ(a.TEF, -1);
    // The backward pass starts from the 10 days of work 30: 40 must start by 2, so 20 by 1, and
    // the SS lag of -6 lets this work start by 1 + 6 = 7 and end by 9.
    EXPECT_EQ(a.TLF, 9);
    // Work 20 starts at 0 although its link would allow -3 - 6 = -9; the gap between the two is
    // the free float of 9.
    EXPECT_EQ(a.FF, 9);
    EXPECT_EQ(a.join1, QStringLiteral("20SS-6;"));
}

TEST(ScheduleCalc, AnUnmetFinishConstraintIsReportedOnceAndChangesNoTime)
{
    SchedulePlan plan;
    CTask &a = plan.work(10, 5);
    a.forceType = 2;
    a.forceTime = plan.project->StartDate + 2;
    plan.work(20, 5).forceType = 2;
    // Five days from the start date end on StartDate + 4, so 20 just meets its date, while 10,
    // equally long, misses StartDate + 2. Only 10 may be named in the message.
    plan.at(20).forceTime = plan.project->StartDate + 4;
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false));
    ASSERT_EQ(plan.prompt.shown().size(), 1);
    EXPECT_EQ(plan.prompt.shown()[0].text, QStringLiteral("工作10[W10]不满足强制约束时间!"));
    EXPECT_EQ(plan.prompt.shown()[0].icon, Prompt::Warning);
    EXPECT_TRUE(plan.prompt.shown()[0].title.isEmpty());
    // The constraint is only checked: the work is neither shortened nor moved to meet its date.
    EXPECT_EQ(a.TES, 0);
    EXPECT_EQ(a.TEF, 5);
}

// Works with a finish constraint but no date (forceTime 0) all miss it.
TEST(ScheduleCalc, WorksMissingTheirConstraintDatesAreToldInOneMessage)
{
    // The message names at most ten works and counts the others, so ten is the longest list
    // without a count, and 2500 works give ten names and 2500 - 10 = 2490 others.
    struct Case
    {
        int works;
        const char16_t *text;
    };
    const Case cases[] = {
        {1, u"工作1[W1]不满足强制约束时间!"},
        {3, u"工作1[W1]、工作2[W2]、工作3[W3]不满足强制约束时间!"},
        {10, u"工作1[W1]、工作2[W2]、工作3[W3]、工作4[W4]、工作5[W5]、工作6[W6]、工作7[W7]、工作8[W8]、工作9[W9]、"
             u"工作10[W10]不满足强制约束时间!"},
        {2500, u"工作1[W1]、工作2[W2]、工作3[W3]、工作4[W4]、工作5[W5]、工作6[W6]、工作7[W7]、工作8[W8]、工作9[W9]、"
               u"工作10[W10]及另外2490个工作不满足强制约束时间!"},
    };
    for (const Case &c : cases) {
        SchedulePlan plan;
        for (int32_t id = 1; id <= c.works; ++id)
            plan.work(id, 1).forceType = 2;
        ASSERT_TRUE(plan.calc().CalcKeyPath(true)) << c.works;
        // One box for the whole run, however many works miss their dates.
        ASSERT_EQ(plan.prompt.shown().size(), 1) << c.works;
        EXPECT_EQ(plan.prompt.shown()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(plan.prompt.shown()[0].icon, Prompt::Warning);
    }
}

// A host may edit the plan while a message box is open: the calculation
// shows its messages only once it let go of the works.
TEST(ScheduleCalc, AHostEmptyingThePlanInsideAMessageBoxFindsTheCalculationDone)
{
    struct Case
    {
        // Names the case in a failure message.
        const char *name;
        // Whether works 1 and 2 are linked into a loop, which makes the calculation fail before it
        // saves.
        bool cycle;
        const char16_t *text;
    };
    const Case cases[] = {
        {"unmet finish constraints", false, u"工作1[W1]、工作2[W2]、工作3[W3]不满足强制约束时间!"},
        {"a cycle", true, u"网络有回路！\n2[W2] → 1[W1] → 2[W2]"},
    };
    for (const Case &c : cases) {
        SchedulePlan plan;
        for (int32_t id = 1; id <= 3; ++id)
            plan.work(id, 2).forceType = 2;
        if (c.cycle) {
            plan.link(1, 2);
            plan.link(2, 1);
        }
        // The callback runs while the box is open and destroys the tasks under the calculation.
        // Any work the calculation still used after showing the message would be gone by then.
        plan.prompt.whenShown([&plan](const QString &) { plan.tasks->Destroy(); });
        const bool done = plan.calc().CalcKeyPath(true);
        EXPECT_EQ(done, !c.cycle) << c.name;
        EXPECT_EQ(plan.prompt.texts(), QStringList {QString::fromUtf16(c.text)}) << c.name;
        EXPECT_EQ(plan.tasks->Count(), 0) << c.name;
        // With unmet constraints the works have been written by the time the plan is emptied; a
        // cycle ends the run before the store is called at all.
        EXPECT_EQ(plan.store->calls().isEmpty(), c.cycle) << c.name;
    }
}

// Auxiliary works 1 and 20 of one day, each with a free float of 3 before
// work 3, around window 10 of 5 days whose children need 6.
TEST(ScheduleCalc, AWindowOverrunKeepsTheTimesOfThePassesButSavesNothing)
{
    SchedulePlan plan;
    // The given seven days do not last: the passes count an auxiliary work as one day, as work 20
    // shows below.
    plan.work(1, 7).kind = 辅助工作;
    plan.work(2, 4);
    plan.work(3, 1);
    CTask &window = plan.work(10, 1);
    window.kind = 工作计划;
    window.forceTime1 = plan.project->StartDate;
    // The last day counts, so StartDate to StartDate + 4 is a window of five days. The chain 11,
    // 12 needs 3 + 3 = 6 and overruns it by one.
    window.forceTime = plan.project->StartDate + 4;
    plan.work(11, 3, 10);
    plan.work(12, 3, 10);
    plan.work(20, 7).kind = 辅助工作;
    plan.link(1, 3);
    plan.link(2, 3);
    plan.link(20, 3);
    plan.link(11, 12);
    // An arbitrary mark: finding it again after the run shows that the end date was not written.
    plan.project->endDate = 123;
    EXPECT_FALSE(plan.calc().CalcKeyPath(true));
    ASSERT_EQ(plan.prompt.texts(), QStringList {QStringLiteral("工作10[W10]子工作的时间安排超出计划工期，请重新检查！")});
    EXPECT_EQ(plan.prompt.shown()[0].icon, Prompt::Warning);

    const CTask &before = plan.at(1); // had the last pass
    // The last pass stretches an auxiliary work over its free float, 1 + 3 = 4 days, which leaves
    // no free float. It goes through the works in list order and stops at window 10, so 1 has been
    // stretched and 20 has not. Changing the order in which the works are added changes these
    // values.
    EXPECT_EQ(before.PlanTime, 4);
    EXPECT_EQ(before.TEF, 4);
    EXPECT_EQ(before.FF, 0);
    EXPECT_EQ(before.FT, -1);
    const CTask &after = plan.at(20); // kept the values of the passes
    EXPECT_EQ(after.PlanTime, 1);
    EXPECT_EQ(after.TEF, 1);
    EXPECT_EQ(after.FF, 3);
    EXPECT_EQ(after.FT, 3);
    // The window's length replaces the one day the work was given.
    EXPECT_EQ(window.PlanTime, 5);
    EXPECT_EQ(window.drwEF, 5);
    EXPECT_EQ(plan.at(12).TES, 3);
    EXPECT_EQ(plan.at(12).TEF, 6);

    // Work 2 with four days and work 3 with one make the project time of 5; the children's finish
    // at 6 does not extend it.
    EXPECT_EQ(plan.project->pjtime, 5);
    EXPECT_EQ(plan.project->restTime, 5);
    EXPECT_EQ(plan.project->endDate, 123);
    // The failed run hands the project no task list, unlike a successful one, and keyChange stays
    // set because nothing was saved.
    EXPECT_EQ(plan.project->Tasks, nullptr);
    EXPECT_TRUE(plan.project->keyChange);
    EXPECT_TRUE(plan.store->calls().isEmpty());
}

// A large plan: 200 summaries of 99 one-day works, all in one chain, on a
// calendar with rest days. Calculated again with the last
// summary held by its works but left out of the list, so that a row is
// added for it along the way, its works take the same early times.
TEST(ScheduleCalc, ALargePlanGivesEveryWorkItsTimesAlsoWithARowAddedOnTheWay)
{
    constexpr int32_t summaries = 200;
    constexpr int32_t leaves = 99;
    SchedulePlan plan;
    int32_t previous = 0;
    for (int32_t summary = 1; summary <= summaries; ++summary) {
        plan.work(summary * 1000, 0);
        for (int32_t leaf = 1; leaf <= leaves; ++leaf) {
            plan.work(summary * 1000 + leaf, 1, summary * 1000);
            if (previous != 0)
                plan.link(previous, summary * 1000 + leaf);
            previous = summary * 1000 + leaf;
        }
    }
    // The start of a leaf is the number of one-day leaves before it: the first leaf of summary 2
    // starts at 1 * 99 + 0 = 99. The largest value, 19800, is a whole number a float holds
    // exactly, so the checks can compare for equality.
    const auto positionOf = [](int32_t summary, int32_t leaf) { return float((summary - 1) * leaves + leaf - 1); };
    plan.restOn({0, 6, 7, 13});
    // A single rest day on top of the repeating pattern, so the drawing times have to honour both
    // kinds.
    plan.calendar->AddRestDay(plan.project->StartDate + 30);

    ASSERT_TRUE(plan.calc().CalcKeyPath(false));
    for (int32_t summary = 1; summary <= summaries; ++summary) {
        for (int32_t leaf = 1; leaf <= leaves; ++leaf) {
            const CTask &work = plan.at(summary * 1000 + leaf);
            ASSERT_EQ(work.TES, positionOf(summary, leaf)) << work.Id;
            ASSERT_EQ(work.TLF, positionOf(summary, leaf) + 1) << work.Id;
            // In a single chain no work can slip, so total float is 0 throughout.
            ASSERT_EQ(work.FT, 0) << work.Id;
            // Drawing times computed afresh from the work's own stored times serve as the
            // reference, so a calculation that handles many works at once must agree with the one
            // for a single work.
            const DrawingTimes drawn = DrawingTimes::of(
                {work.PlanTime, work.TES, work.TEF, work.TLS, work.TLF, work.FF, work.percent1, false, 0, 0, 0},
                *plan.calendar, plan.project->StartDate);
            ASSERT_EQ(std::pair(work.drwES, work.drwEF), std::pair(drawn.drwES, drawn.drwEF)) << work.Id;
        }
        ASSERT_EQ(plan.at(summary * 1000).TES, positionOf(summary, 1)) << summary;
        ASSERT_EQ(plan.at(summary * 1000).TEF, positionOf(summary, leaves) + 1) << summary;
    }
    EXPECT_EQ(plan.project->pjtime, float(summaries * leaves));

    // This pointer has to be taken before the removal, since the list can no longer find the
    // summary by its id afterwards.
    const CTaskPtr outside = plan.tasks->Item(QString::number(summaries * 1000));
    plan.tasks->Remove(QString::number(summaries * 1000));
    // A mark that tells whether the calculation writes to the summary. It still takes part through
    // its children but is no longer in the list, so the 0 must survive.
    outside->TEF = 0;
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false));
    for (int32_t leaf = 1; leaf <= leaves; ++leaf)
        ASSERT_EQ(plan.at(summaries * 1000 + leaf).TES, positionOf(summaries, leaf)) << leaf;
    EXPECT_EQ(outside->TEF, 0);
}

// A cycle is found before any work is altered, and the message lists the loop with its first work
// repeated at the end.
TEST(ScheduleCalc, ACycleIsReportedWithItsWorksAndChangesNothing)
{
    SchedulePlan plan;
    // Work 10 leads into the loop without being part of it, so the message must not name it.
    plan.work(10, 1);
    plan.work(20, 2).Name = QStringLiteral("挖土");
    plan.work(30, 3);
    plan.link(10, 20);
    plan.link(20, 30);
    plan.link(30, 20);
    const PlanState before = plan.state();
    EXPECT_FALSE(plan.calc().CalcKeyPath(true));
    ASSERT_EQ(plan.prompt.shown().size(), 1);
    const QString text = plan.prompt.shown()[0].text;
    // Either work of the loop may come first, as both texts describe the same cycle.
    EXPECT_TRUE(text == QStringLiteral("网络有回路！\n20[挖土] → 30[W30] → 20[挖土]")
                || text == QStringLiteral("网络有回路！\n30[W30] → 20[挖土] → 30[W30]"))
        << text.toStdString();
    EXPECT_EQ(firstDifference(plan.state(), before), QString());
    EXPECT_TRUE(plan.store->calls().isEmpty());
}

// Cycles that a walk from the works without predecessors, or along the successor lists alone,
// would miss are found too, and a long loop is shortened in the message.
TEST(ScheduleCalc, CyclesAreFoundWhereverTheyAreAndLongOnesAreCut)
{
    SchedulePlan unreached; // both works have predecessors: no queue starts them
    unreached.work(10, 1);
    unreached.work(20, 1);
    unreached.link(10, 20);
    unreached.link(20, 10);
    EXPECT_FALSE(unreached.calc().CalcNetworkTimes(false));

    SchedulePlan oneSided; // only the predecessor lists close the loop
    oneSided.work(10, 1).join = QStringLiteral("20;");
    oneSided.work(20, 1).join = QStringLiteral("10;");
    EXPECT_FALSE(oneSided.calc().CalcNetworkTimes(false));

    // A work takes over the predecessors of its summary. With 11 preceding 10, work 11 becomes its
    // own predecessor, which closes the loop.
    SchedulePlan intoItsSummary;
    intoItsSummary.work(10, 0);
    intoItsSummary.work(11, 1, 10);
    intoItsSummary.link(11, 10);
    EXPECT_FALSE(intoItsSummary.calc().CalcNetworkTimes(false));

    SchedulePlan ring;
    for (int32_t id = 1; id <= 12; ++id)
        ring.work(id, 1);
    // The remainder closes the ring: 11 leads to 12, and 12 leads to 12 % 12 + 1 = 1.
    for (int32_t id = 1; id <= 12; ++id)
        ring.link(id, id % 12 + 1);
    EXPECT_FALSE(ring.calc().CalcNetworkTimes(false));
    ASSERT_EQ(ring.prompt.shown().size(), 1);
    // Each named work brings one opening bracket, so eight of the twelve are named before the
    // ellipsis.
    EXPECT_EQ(ring.prompt.shown()[0].text.count(u'['), 8);
    EXPECT_TRUE(ring.prompt.shown()[0].text.endsWith(QStringLiteral(" → …")));

    // Unlike the warnings about constraints and windows, the cycle message has no icon.
    for (const SchedulePlan *plan : {&unreached, &oneSided, &intoItsSummary}) {
        ASSERT_EQ(plan->prompt.shown().size(), 1);
        EXPECT_TRUE(plan->prompt.shown()[0].text.startsWith(QStringLiteral("网络有回路！\n")));
        EXPECT_EQ(plan->prompt.shown()[0].icon, Prompt::NoIcon);
    }
}

// Without works the calculation returns false silently: no message, no error, no store call, and
// the project keeps its end date and its mark as changed.
TEST(ScheduleCalc, AnEmptyPlanIsNoCalculation)
{
    SchedulePlan plan;
    plan.project->endDate = 5;
    EXPECT_FALSE(plan.calc().CalcKeyPath(true));
    EXPECT_TRUE(plan.project->keyChange);
    EXPECT_EQ(plan.project->endDate, 5);
    EXPECT_TRUE(plan.store->calls().isEmpty());
    EXPECT_TRUE(plan.prompt.shown().isEmpty());
}

// The whole plan is written between one begin and one commit. The order is that of the list, not
// of the network: 20 is saved first although 10 precedes it.
TEST(ScheduleCalc, SavingWritesEveryWorkInListOrderInOneBatch)
{
    SchedulePlan plan;
    plan.work(20, 2);
    plan.work(10, 3);
    plan.link(10, 20);
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(true));
    EXPECT_EQ(plan.store->calls(), (QStringList {QStringLiteral("begin"), QStringLiteral("save 20"), QStringLiteral("save 10"), QStringLiteral("commit")}));
    ASSERT_EQ(plan.store->committed().size(), 2);
    // The records carry the new times: 20 starts at 3, after the three days of 10, which in turn
    // must end by 3.
    EXPECT_EQ(plan.store->committed()[0].TES, 3);
    EXPECT_EQ(plan.store->committed()[1].TLF, 3);
}

// The save is all or nothing in memory as well as in the store: after the rollback the works hold
// the times they had before the run.
TEST(ScheduleCalc, AFailedSaveLeavesThePlanAndTheStoreAsTheyWere)
{
    for (const bool atCommit : {false, true}) {
        SchedulePlan plan;
        plan.work(10, 3);
        plan.work(20, 2);
        plan.link(10, 20);
        // With -1 no save fails, so the second round writes both works and fails only at the
        // commit, the latest point at which the plan can still have to be put back.
        plan.store->failAtSave = atCommit ? -1 : 1;
        plan.store->failAtCommit = atCommit;
        const PlanState before = plan.state();
        EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcKeyPath(true); }), VbError::InvalidArgument);
        EXPECT_EQ(firstDifference(plan.state(), before), QString()) << atCommit;
        EXPECT_EQ(plan.store->calls().last(), QStringLiteral("rollback"));
        EXPECT_TRUE(plan.store->committed().isEmpty());
    }
}

// An error raised by the calendar passes through to the caller, and neither the works nor the
// store have changed by then.
TEST(ScheduleCalc, ACalendarErrorEndsTheCalculationWithThePlanUnchanged)
{
    SchedulePlan plan;
    plan.work(10, 3);
    plan.work(20, 2);
    plan.link(10, 20);
    // All fourteen days of the pattern rest, so a search for the next working day finds none and
    // ends in an overflow.
    plan.restOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const PlanState before = plan.state();
    EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcKeyPath(true); }), VbError::Overflow);
    EXPECT_EQ(firstDifference(plan.state(), before), QString());
    EXPECT_TRUE(plan.store->calls().isEmpty()); // the drawing times fail before anything is written

    // CalcNetworkTimes sets no drawing times and so needs the calendar only to check a finish
    // constraint. Without this line the second call would not meet the error.
    plan.at(20).forceType = 2;
    EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcNetworkTimes(false); }), VbError::Overflow);
    EXPECT_EQ(firstDifference(plan.state(), before), QString());
}

// After a successful run the project holds its length in working days and in calendar days, its
// end date, and the task list and calendar that were used.
TEST(ScheduleCalc, CalcKeyPathSetsTheDrawingTimesAndTheProjectEnd)
{
    SchedulePlan plan;
    plan.restOn({0, 6, 7, 13});
    plan.work(10, 5);
    plan.work(20, 2);
    plan.link(10, 20);
    ASSERT_TRUE(plan.calc().CalcKeyPath(true));
    EXPECT_EQ(plan.project->pjtime, 7);
    // The seven working days span one weekend, so 7 + 2 = 9 calendar days. The exclusive finish 9
    // makes StartDate + 8 the last day.
    EXPECT_EQ(plan.project->restTime, 9);
    EXPECT_EQ(plan.project->endDate, plan.project->StartDate + 8);
    // Work 10 fills the five days up to the weekend, so 20 is drawn from day 7, after the two rest
    // days, and not from day 5.
    EXPECT_EQ(plan.at(20).drwES, 7);
    EXPECT_EQ(plan.project->Tasks, plan.tasks);
    EXPECT_EQ(plan.project->Calendar, plan.calendar);

    // A plan of no length still ends on a day, its start day, and the old end date 99 is
    // overwritten even without saving.
    SchedulePlan milestone;
    milestone.work(10, 0);
    milestone.project->endDate = 99;
    ASSERT_TRUE(milestone.calc().CalcKeyPath(false));
    EXPECT_EQ(milestone.project->endDate, milestone.project->StartDate);
}

// The end date is the day the last work ends on; drawn finishes are
// exclusive, so a whole finish ends the day before it, a fractional one its own day.
TEST(ScheduleCalc, TheProjectEndsOnTheDayItsLastWorkEnds)
{
    struct Case
    {
        float planTime;
        bool weekends; // Saturday and Sunday rest
        // Expected drawn finish in calendar days from the start, rest days included.
        float restTime;
        double lastDay; // days after the start day
    };
    // The last day is the drawn finish rounded up, less one, and never before the start: 5 gives
    // 4, 4.5 gives 5 - 1 = 4, 5.25 gives 5, and 0 stays 0. With weekends, 5 still ends on the
    // Friday, but 5.5 crosses the weekend to 7.5 and ends on day 7.
    const Case cases[] = {
        {5, false, 5, 4},   {4.5f, false, 4.5f, 4}, {5.25f, false, 5.25f, 5}, {1, false, 1, 0},
        {0.5f, false, 0.5f, 0}, {0, false, 0, 0},   {5, true, 5, 4},          {5.5f, true, 7.5f, 7},
    };
    for (const Case &c : cases) {
        SchedulePlan plan;
        if (c.weekends)
            plan.restOn({0, 6, 7, 13});
        plan.work(10, c.planTime);
        ASSERT_TRUE(plan.calc().CalcKeyPath(true)) << c.planTime;
        EXPECT_EQ(plan.project->restTime, c.restTime) << c.planTime;
        EXPECT_EQ(plan.project->endDate, plan.project->StartDate + c.lastDay) << c.planTime;

        // The date is wiped so that UpdateProjectEndDate must find it again from the works as they
        // stand, without another calculation, and agree with CalcKeyPath.
        plan.project->endDate = 0;
        plan.calc().UpdateProjectEndDate();
        EXPECT_EQ(plan.project->endDate, plan.project->StartDate + c.lastDay) << c.planTime;
    }
}

// A plan ending with the last day of the date range: a milestone right after
// a work ending there starts at the end of that day, which is no day of its own.
TEST(ScheduleCalc, AMilestoneAtTheEndOfTheLastDayIsCalculated)
{
    // A milestone not begun and one completed must both get by without a date for the day after
    // the range.
    for (const float percent : {0.0f, 100.0f}) {
        SchedulePlan plan;
        plan.project->StartDate = vb::toSerial(QDate(9999, 12, 31));
        plan.work(10, 1);
        plan.work(20, 0).percent1 = percent;
        plan.link(10, 20);
        // Work 10 uses up the only day left, so the milestone lies at 1, which would be the first
        // day of the year 10000.
        ASSERT_TRUE(plan.calc().CalcKeyPath(true)) << percent;
        EXPECT_EQ(plan.at(20).TES, 1) << percent;
        EXPECT_EQ(plan.at(20).drwES, 1) << percent;
        EXPECT_EQ(plan.at(20).drwCF, -1) << percent;
        EXPECT_EQ(plan.project->endDate, plan.project->StartDate) << percent;
    }
}

// Works on the last days of the date range are shown on them: a finish at the end of 31 December 9999 is
// drawn at the day after it, which no date holds, and a milestone before rest days that end the range never
// steps past them.
TEST(ScheduleCalc, WorksOnTheLastDaysOfTheRangeAreShownOnThem)
{
    struct Case
    {
        const char *name;
        QDate start;
        bool lastDayRests;
    };
    // In the second case the day after the work is a rest day and the last of the range, so moving
    // the milestone to the next working day would run out of dates.
    const Case cases[] = {
        {"a work on the last day", QDate(9999, 12, 31), false},
        {"a work before the last day, a rest day", QDate(9999, 12, 30), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SchedulePlan plan;
        const double start = vb::toSerial(c.start);
        plan.project->StartDate = start;
        if (c.lastDayRests)
            plan.calendar->AddRestDay(vb::toSerial(QDate(9999, 12, 31)));
        plan.work(10, 1);
        plan.work(20, 0);
        plan.link(10, 20);
        ASSERT_NO_THROW(ASSERT_TRUE(plan.calc().CalcKeyPath(true)));
        // The work and the milestone behind it are both shown on the start day: the milestone
        // belongs to the day its predecessor ends on.
        for (const int32_t id : {10, 20}) {
            double first = 0;
            double last = 0;
            ASSERT_NO_THROW(plan.at(id).getStartEnd(PlanDate, start, first, last)) << id;
            EXPECT_EQ(std::pair(first, last), std::pair(start, start)) << id;
        }
        EXPECT_EQ(plan.project->endDate, start);
    }
}

// The plan ends on the last day a work or milestone is shown on: a milestone its start-no-earlier date holds
// past the last finish ends it on that date, not on the day, or the rest day, before it.
TEST(ScheduleCalc, ThePlanEndsOnTheDayItsLastMilestoneIsShownOn)
{
    struct Case
    {
        const char *name;
        bool weekends; // Saturday and Sunday rest
        float before;  // working days of the work the milestone follows, from Monday 8 January 2024
        QDate constraint; // start no earlier than; none when null
        QDate end;
    };
    // The end is the later of the last finish day and the milestone's own date. Five days from
    // Monday the 8th end on Friday the 12th, so a constraint on the 15th moves the end to the
    // 15th, while one on the 10th is already passed and leaves the 12th.
    const Case cases[] = {
        {"held on a Monday after a Friday finish", true, 5, QDate(2024, 1, 15), QDate(2024, 1, 15)},
        {"held on a Thursday after a Wednesday finish", false, 3, QDate(2024, 1, 11), QDate(2024, 1, 11)},
        {"at a Friday finish", true, 5, QDate(), QDate(2024, 1, 12)},
        {"held on a day the finish passes", true, 5, QDate(2024, 1, 10), QDate(2024, 1, 12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SchedulePlan plan;
        if (c.weekends)
            plan.restOn({0, 6, 7, 13});
        plan.work(10, c.before);
        CTask &milestone = plan.work(20, 0);
        // A default QDate is invalid and stands for no constraint, so the milestone then keeps the
        // type and date it was created with.
        if (c.constraint.isValid()) {
            milestone.forceType = 1;
            milestone.forceTime = vb::toSerial(c.constraint);
        }
        plan.link(10, 20);
        ASSERT_TRUE(plan.calc().CalcKeyPath(true));
        double shown = 0;
        double shownEnd = 0;
        // The day the milestone is shown on and the project's end are checked against the same
        // date, so the two ways of getting it cannot drift apart.
        milestone.getStartEnd(PlanDate, plan.project->StartDate, shown, shownEnd);
        const auto day = [](double serial) { return vb::serialToDate(serial).toString(Qt::ISODate); };
        const QString end = c.end.toString(Qt::ISODate);
        EXPECT_EQ(day(shown), end);
        EXPECT_EQ(day(plan.project->endDate), end);
        plan.project->endDate = 0;
        plan.calc().UpdateProjectEndDate();
        EXPECT_EQ(day(plan.project->endDate), end);
    }
}

// With a start id the forward pass reaches only that work and what follows it; works elsewhere
// keep the early times they had. An id that names no work is an error, not an empty run.
TEST(ScheduleCalc, AStartIdStartsTheForwardPassFromThatWorkOnly)
{
    SchedulePlan plan;
    plan.work(10, 2);
    plan.work(20, 1);
    plan.link(10, 20);
    CTask &other = plan.work(30, 4);
    // Without the start id this unlinked work would be put back to 0, so a surviving 6 shows that
    // the pass did not visit it.
    other.TES = 6;
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false, 10));
    EXPECT_EQ(plan.at(20).TES, 2);
    EXPECT_EQ(other.TES, 6);
    EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcNetworkTimes(false, 77); }), VbError::InvalidArgument);
}

namespace {

// The relation lists of the cases below are set on a plan in which 10
// precedes 20 and the milestone summary 30, holding 31, precedes 20.
void giveList(SchedulePlan &plan, int32_t work, bool successors, const char16_t *list)
{
    plan.work(10, 3);
    plan.work(20, 2);
    plan.work(30, 0);
    plan.work(31, 1, 30);
    plan.link(10, 20);
    plan.link(30, 20);
    // The list replaces the one the links above built, and only on this side. A case must
    // therefore repeat the entries it wants to keep, while the entries on the other works stay in
    // place.
    CTask &listed = plan.at(work);
    (successors ? listed.join1 : listed.join) = QString::fromUtf16(list);
}

} // namespace

// Such an id is treated like that of an unknown work: the entry is removed and no error raised,
// even where its lag could not be stored either.
TEST(ScheduleCalc, AnEntryWhoseIdIsBeyondTheIdRangeNamesNoWorkAndIsDropped)
{
    struct Case
    {
        const char *name;
        int32_t work;
        bool successors;
        const char16_t *list;
        const char16_t *after; // the work's own list after the calculation
    };
    // The ids must lie between -2147483648 and 2147483647. The second case misses the lower bound
    // by one; the third writes its id with an exponent and must be dropped before the lag of 1e40
    // can raise an overflow.
    const Case cases[] = {
        {"an id beyond 32 bits", 20, false, u"10;99999999999SS2;", u"10;"},
        {"a negative id beyond 32 bits", 10, true, u"-2147483649;20;", u"20;"},
        {"an id and a lag both beyond range", 20, false, u"1e10FS1e40;10;", u"10;"},
        // Read as one text with the summary's list "20;", the unended entry
        // becomes 2147483720; the work's own list, rewritten without that
        // entry, keeps its entries only.
        {"run into the summary's list", 31, true, u"20;21474837", u"20;"},
    };
    for (const Case &c : cases) {
        SchedulePlan plan;
        giveList(plan, c.work, c.successors, c.list);
        ASSERT_TRUE(plan.calc().CalcKeyPath(true)) << c.name;
        const CTask &listed = plan.at(c.work);
        EXPECT_EQ(c.successors ? listed.join1 : listed.join, QString::fromUtf16(c.after)) << c.name;
        // The dropped entries move nothing: 10 runs from 0 to 3 and 20 from 3 to 5.
        EXPECT_EQ(plan.at(20).TES, 3) << c.name;
        EXPECT_EQ(plan.project->pjtime, 5) << c.name;
    }
}

// Here the entry names an existing work, so its lag counts, and a lag a float cannot hold ends the
// run with an overflow instead of the entry being dropped.
TEST(ScheduleCalc, ALagOutOfRangeEndsTheCalculationWithThePlanAndTheStoreUnchanged)
{
    struct Case
    {
        const char *name;
        int32_t work;
        const char16_t *list;
    };
    // A float ends near 3.4e38, well below 1e40. The second list belongs to the summary 30, whose
    // predecessors reach the calculation through its child 31.
    const Case cases[] = {
        {"a lag beyond a single", 20, u"10FS1e40;"},
        {"a negative lag beyond a single, in a summary's list", 30, u"10SS-1e40;"},
    };
    for (const Case &c : cases) {
        SchedulePlan plan;
        giveList(plan, c.work, false, c.list);
        const PlanState before = plan.state();
        EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcKeyPath(true); }), VbError::Overflow) << c.name;
        EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcNetworkTimes(true); }), VbError::Overflow) << c.name;
        EXPECT_EQ(firstDifference(plan.state(), before), QString()) << c.name;
        EXPECT_TRUE(plan.store->calls().isEmpty()) << c.name;
    }
}

// Each lag fits a float by itself; only the sum does not. Work 20 starts at 3e38 and 30 would
// start at 6e38, so the check has to cover computed times as well as the lags read.
TEST(ScheduleCalc, LagsThatAddUpBeyondASingleEndTheCalculationWithThePlanUnchanged)
{
    SchedulePlan plan;
    plan.work(10, 1);
    plan.work(20, 1);
    plan.work(30, 1);
    plan.link(10, 20, QStringLiteral("SS"), 3e38f);
    plan.link(20, 30, QStringLiteral("SS"), 3e38f);
    const PlanState before = plan.state();
    // Without the drawing times, whose calendar walk would stop at the range's end.
    EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcNetworkTimes(true); }), VbError::Overflow);
    EXPECT_EQ(firstDifference(plan.state(), before), QString());
    EXPECT_TRUE(plan.store->calls().isEmpty());
}

// A level below the top promises a parent. When there is none the calculation raises ObjectNotSet,
// and work 20, which comes earlier in both list and network, is unchanged too.
TEST(ScheduleCalc, AWorkBelowTheTopWithoutItsParentRaisesAndChangesNothing)
{
    SchedulePlan plan;
    plan.work(20, 1);
    plan.work(10, 2).BLevel = 2;
    plan.link(20, 10);
    const PlanState before = plan.state();
    EXPECT_EQ(errorNumberOf([&] { plan.calc().CalcNetworkTimes(false); }), VbError::ObjectNotSet);
    EXPECT_EQ(firstDifference(plan.state(), before), QString());
}

// The scratch and the calendar are needed even without saving, the store only when saving is asked
// for.
TEST(ScheduleCalc, MissingPartsOfTheModelRaise)
{
    SchedulePlan plan;
    plan.work(10, 1);
    ScheduleModel model = plan.model();
    model.Store.reset();
    EXPECT_EQ(errorNumberOf([&] { ScheduleCalc(model).CalcKeyPath(true); }), VbError::ObjectNotSet);
    EXPECT_TRUE(ScheduleCalc(model).CalcKeyPath(false));
    // The scratch is taken from a copy, so the model still has it for the calendar check below.
    // The store is already gone from both, which does not matter as these calls do not save.
    ScheduleModel withoutScratch = model;
    withoutScratch.Scratch.reset();
    EXPECT_EQ(errorNumberOf([&] { ScheduleCalc(withoutScratch).CalcKeyPath(false); }), VbError::ObjectNotSet);
    model.Calendar.reset();
    EXPECT_EQ(errorNumberOf([&] { ScheduleCalc(model).CalcKeyPath(false); }), VbError::ObjectNotSet);
}

// The own list comes first, then that of each summary going up, joined as one text: "5;" from 3,
// "6SS1;" from 2 and "7;" from 1. An empty list adds nothing, so the successors of 3 are just
// those of 1, and a null task gives an empty text.
TEST(ScheduleCalc, AllPredecessorsAndSuccessorsGatherTheSummariesListsNearestFirst)
{
    SchedulePlan plan;
    plan.work(1, 0).join = QStringLiteral("7;");
    plan.at(1).join1 = QStringLiteral("8FF2;");
    plan.work(2, 0, 1).join = QStringLiteral("6SS1;");
    CTask &leaf = plan.work(3, 1, 2);
    leaf.join = QStringLiteral("5;");
    const CTaskPtr task = plan.tasks->Item(QStringLiteral("3"));
    EXPECT_EQ(ScheduleCalc::GetAllPredecessors(task), QStringLiteral("5;6SS1;7;"));
    EXPECT_EQ(ScheduleCalc::GetAllSuccessors(task), QStringLiteral("8FF2;"));
    EXPECT_EQ(ScheduleCalc::GetAllPredecessors(plan.tasks->Item(QStringLiteral("1"))), QStringLiteral("7;"));
    EXPECT_EQ(ScheduleCalc::GetAllPredecessors(nullptr), QString());
}

} // namespace

} // namespace varo
