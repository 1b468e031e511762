/*
 * Checks two questions WorkChecks answers about a plan: the earliest start a work's predecessors
 * allow, and whether the works under a plan window still fit it. Most tests write TES and TEF by
 * hand, so the checks are exercised without a calculation; the last one runs the real calculation
 * around them. Refusals are read back from the plan's scripted prompt.
 */
#include "base/vberror.h"
#include "scheduleplan.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>
#include <ostream>

namespace varo {

namespace {

struct StartCase
{
    // Predecessor entries, each an id, a relation type and a lag, closed by a semicolon.
    const char *join;
    bool weekends;
    double startOffset; // days after Monday 8 January 2024
    // Calendar days from the project start, which the start offset has already moved.
    int16_t expected;
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << "join " << QString::fromLatin1(c.join).replace(u';', u' ').trimmed().toStdString() << " from day "
        << c.startOffset << (c.weekends ? " with weekends" : "");
}

class EarliestStart : public ::testing::TestWithParam<StartCase>
{
};

// Predecessors A (10: TES 0, TEF 4) and B (20: TES 2, TEF 3); the work (30) lasts 2 days.
TEST_P(EarliestStart, IsTheLatestCandidateInCalendarDaysToTheNextWorkingDay)
{
    const StartCase c = GetParam();
    SchedulePlan plan;
    if (c.weekends)
        plan.restOn({0, 6, 7, 13});
    // Moves the project start itself, so an offset of 5 begins the plan on Saturday 13 January.
    plan.project->StartDate += c.startOffset;
    plan.work(10, 4);
    plan.work(20, 1).TES = 2;
    plan.at(20).TEF = 3;
    plan.at(10).TEF = 4;
    CTask &work = plan.work(30, 2);
    work.join = QString::fromLatin1(c.join);
    EXPECT_EQ(plan.checks().CalcEarliestStartFromPreds(plan.tasks->Item(QStringLiteral("30"))), c.expected)
        << c.join;
}

// In the first row A allows 4 + 1 = 5 and B 2 + 0 = 2, so 5 wins; with weekends resting, 5 working
// days become 7 calendar days. A candidate before the start counts as 0, which from a Saturday
// still moves 2 days on to Monday. FF and SF subtract the work's own 2 days: 4 + 0 - 2 = 2 and 2 +
// 1.5 - 2 = 1.5. Halves round to the even number. In the last row the unknown id 99 and the
// unknown type XY are passed over, and a bare "20;" counts as FS without lag, giving 3.
INSTANTIATE_TEST_SUITE_P(WorkChecks, EarliestStart,
                         ::testing::Values(StartCase {"10FS1;20SS0;", false, 0, 5},
                                           StartCase {"10FS1;20SS0;", true, 0, 7},
                                           StartCase {"20SS-5;", false, 0, 0},
                                           StartCase {"20SS-5;", true, 5, 2}, // from a Saturday
                                           StartCase {"", true, 5, 0},
                                           StartCase {"10FF0;", false, 0, 2},
                                           StartCase {"20SF1.5;", false, 0, 2}, // 1.5 rounds to 2
                                           StartCase {"10FS-1.5;", false, 0, 2}, // 2.5 rounds to 2
                                           StartCase {"10FS-0.5;", false, 0, 4}, // 3.5 rounds to 4
                                           StartCase {"99FS9;10XY9;20;", false, 0, 3}));

// The predecessor belongs to summary 20, not to its child 21. If the summary's relations were
// inherited, the result would be 6 instead of 0.
TEST(WorkChecks, EarliestStartCountsOnlyTheWorksOwnPredecessors)
{
    SchedulePlan plan;
    plan.work(10, 6).TEF = 6;
    plan.work(20, 0).join = QStringLiteral("10;");
    plan.work(21, 1, 20);
    EXPECT_EQ(plan.checks().CalcEarliestStartFromPreds(plan.tasks->Item(QStringLiteral("21"))), 0);
}

// The result is a 16-bit number with a maximum of 32767, so a start of 40000 must raise an error
// rather than wrap to a wrong day.
TEST(WorkChecks, AnEarliestStartBeyondSixteenBitsRaisesOverflow)
{
    SchedulePlan plan;
    plan.work(10, 1).TEF = 40000;
    plan.work(20, 1).join = QStringLiteral("10;");
    EXPECT_THROW(plan.checks().CalcEarliestStartFromPreds(plan.tasks->Item(QStringLiteral("20"))), VbError);
}

// The first text has an id too large for 32 bits after a valid entry, the second a lag beyond the
// range of a float. Both must raise the overflow error and not be skipped like an unknown id.
TEST(WorkChecks, APredecessorEntryOutOfRangeRaisesOverflow)
{
    for (const char16_t *join : {u"10;99999999999;", u"10FS1e40;"}) {
        SchedulePlan plan;
        plan.work(10, 1).TEF = 1;
        plan.work(20, 1).join = QString::fromUtf16(join);
        const CTaskPtr work = plan.tasks->Item(QStringLiteral("20"));
        EXPECT_EQ(errorNumberOf([&] { plan.checks().CalcEarliestStartFromPreds(work); }), VbError::Overflow)
            << QString::fromUtf16(join).toStdString();
    }
}

// A window from Monday to Friday (5 working days) holding summary 20, which
// holds the edited work 21 and its sibling 22.
class WindowCheck : public ::testing::Test
{
protected:
    // forceTime1 is the window's first day and forceTime its last, Monday 8 to Friday 12 January.
    // Works 20 and 11 lie directly under the window, and the tests place those two.
    WindowCheck()
    {
        plan.restOn({0, 6, 7, 13});
        CTask &window = plan.work(10, 5);
        window.kind = 工作计划;
        window.forceTime1 = plan.project->StartDate;
        window.forceTime = plan.project->StartDate + 4;
        plan.work(20, 0, 10);
        plan.work(21, 2, 20);
        plan.work(22, 2, 20);
        plan.work(11, 1, 10);
    }

    // Sets the times in working days from the project start, as a calculation would leave them.
    void place(int32_t id, float tes, float tef)
    {
        plan.at(id).TES = tes;
        plan.at(id).TEF = tef;
    }

    // Asks from work 21, two levels below the window, so the check has to climb past summary 20 to
    // find it.
    bool check() { return plan.checks().CheckChildrenInParentWindow(plan.tasks->Item(QStringLiteral("21"))); }

    SchedulePlan plan;
};

TEST_F(WindowCheck, ChildrenInsideTheWindowFit)
{
    place(20, 0, 5);
    place(11, 1, 2);
    EXPECT_TRUE(check());
    EXPECT_TRUE(plan.prompt.shown().isEmpty());
}

// The span from 1 to 6 is 5 working days, no more than the window's duration, so only the end
// after Friday can cause the refusal.
TEST_F(WindowCheck, ChildrenEndingAfterTheWindowsLastDayDoNotFit)
{
    place(20, 1, 6); // the sixth working day is the following Monday
    place(11, 1, 2);
    EXPECT_FALSE(check());
    ASSERT_EQ(plan.prompt.shown().size(), 1);
    EXPECT_EQ(plan.prompt.shown()[0].text, QStringLiteral("子工作的时间安排超出父工作计划工期，请重新检查！"));
    EXPECT_EQ(plan.prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_TRUE(plan.prompt.shown()[0].title.isEmpty());
}

// The end at 5 is still Friday, but the span of 5 days exceeds the shortened duration of 3. This
// is the other refusal, with a slightly different message.
TEST_F(WindowCheck, ChildrenSpanningMoreWorkingDaysThanTheWindowDoNotFit)
{
    plan.at(10).PlanTime = 3;
    place(20, 0, 5);
    place(11, 1, 2);
    EXPECT_FALSE(check());
    EXPECT_EQ(plan.prompt.texts(), QStringList {QStringLiteral("子工作的时间安排超出父工作的计划工期，请重新检查！")});
}

// Work 11 ends at 9, past the window, yet is ignored as a later child with a Flow. Once 20, the
// first child, has a Flow and ends at 9, the check fails. The single message shows that the first
// call was silent.
TEST_F(WindowCheck, AFlowChildCountsOnlyWhenFirst)
{
    place(20, 0, 5);
    place(11, 4, 9);
    plan.at(11).Flow = 10;
    EXPECT_TRUE(check());
    plan.at(20).Flow = 10;
    place(20, 0, 9);
    EXPECT_FALSE(check());
    EXPECT_EQ(plan.prompt.shown().size(), 1);
}

// An end at 50 would overrun the window, so passing shows that both the kind and the dates are
// needed for a window to count.
TEST_F(WindowCheck, WorksWithoutAWindowAboveThemFit)
{
    plan.at(10).kind = 摘要工作;
    place(20, 0, 50);
    EXPECT_TRUE(check());
    plan.at(10).kind = 工作计划; // a window without dates is no window
    plan.at(10).forceTime = plan.at(10).forceTime1 = 0;
    EXPECT_TRUE(check());
    EXPECT_TRUE(plan.prompt.shown().isEmpty());
}

// The work dialog's sequence for a new duration of work 12 in a window of
// 5 days: a trial calculation without saving, the check, and on failure the
// old duration back and a calculation again.
TEST(WorkChecks, ATrialDurationThatOverrunsTheWindowIsFoundAndTakenBack)
{
    SchedulePlan plan;
    CTask &window = plan.work(10, 5);
    window.kind = 工作计划;
    window.forceTime1 = plan.project->StartDate;
    window.forceTime = plan.project->StartDate + 4;
    plan.work(11, 3, 10);
    CTask &edited = plan.work(12, 2, 10);
    plan.link(11, 12);
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(true));
    const PlanState calculated = plan.state();
    // Taken after the saving calculation, so the comparison at the end shows whether the trial or
    // the restore wrote anything to the store.
    const QStringList stored = plan.store->calls();
    const CTaskPtr work = plan.tasks->Item(QStringLiteral("12"));

    edited.PlanTime = 3;
    // Work 12 follows 11, which ends at 3, so 3 days bring it to 6 in a window of 5. The
    // calculation returns false but has already written the new times, and the check below depends
    // on them.
    EXPECT_FALSE(plan.calc().CalcNetworkTimes(false));
    EXPECT_EQ(edited.TEF, 6);
    EXPECT_FALSE(plan.checks().CheckChildrenInParentWindow(work));
    // The first message comes from the calculation, the second from the check.
    EXPECT_EQ(plan.prompt.texts(), (QStringList {QStringLiteral("工作10[W10]子工作的时间安排超出计划工期，请重新检查！"),
                                                 QStringLiteral("子工作的时间安排超出父工作计划工期，请重新检查！")}));

    edited.PlanTime = 2;
    ASSERT_TRUE(plan.calc().CalcNetworkTimes(false));
    // An empty text means no difference: going back to 2 days and recalculating restores the saved
    // state.
    EXPECT_EQ(firstDifference(plan.state(), calculated), QString());
    EXPECT_TRUE(plan.checks().CheckChildrenInParentWindow(work));
    EXPECT_EQ(plan.prompt.shown().size(), 2); // nothing more after the restore
    EXPECT_EQ(plan.store->calls(), stored);
}

} // namespace

} // namespace varo
