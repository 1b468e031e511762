// The work record: defaults, tree links, CopyTask, dates, leaves, MaxSec, ScheduleTask.
#include "planbuilder.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// A separate child list per work matters because the lists are held by pointer: with one shared
// list, a child added under a would also show up under b.
TEST(CTask, StartsEmptyWithItsOwnChildCollection)
{
    CTask a;
    CTask b;
    EXPECT_EQ(a.BLevel, 0);
    EXPECT_EQ(a.kind, 一般工作);
    EXPECT_EQ(a.NameOffset, RECT());
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(a.NextTask(), nullptr);
    ASSERT_NE(a.childTasks, nullptr);
    EXPECT_EQ(a.childTasks->Count(), 0);
    EXPECT_NE(a.childTasks, b.childTasks);
}

// A parent holds its children through childTasks, so an owning link back to the parent, or between
// siblings, would close a reference cycle. Both works would then outlive the plan, and the weak
// pointers would not expire at the end of the block.
TEST(CTask, TreeLinksDoNotKeepWorksAlive)
{
    std::weak_ptr<CTask> parentSeen;
    std::weak_ptr<CTask> childSeen;
    {
        PlanBuilder plan;
        plan.works({{1, 0}, {2, 1}, {3, 1}});
        parentSeen = plan.at(1);
        childSeen = plan.at(3);
        EXPECT_EQ(plan.at(3)->Parent(), plan.at(1));
        EXPECT_EQ(plan.at(3)->PreviousTask(), plan.at(2));
    }
    EXPECT_TRUE(parentSeen.expired());
    EXPECT_TRUE(childSeen.expired());
}

TEST(CTask, NameRectanglesAreHeldByValue)
{
    CTask task;
    RECT box {1, 2, 3, 4};
    task.NameOffset = box;
    box.Left = 9;
    EXPECT_EQ(task.NameOffset, (RECT {1, 2, 3, 4}));
}

// Every field is set to something other than its default, so a field that CopyTask skips can be
// told from one it copies. kind and childNum are not set here: they come from building the plan
// with work 2 under work 1.
TEST(CopyTask, CopiesStoredDataButNotTreeLinksOrViewState)
{
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}});
    const CTaskPtr source = plan.at(1);
    source->Name = u"土方"_qs;
    source->WBS = u"001"_qs;
    source->join = u"7;"_qs;
    source->join1 = u"9SS2;"_qs;
    source->PlanTime = 4.5f;
    source->factS = 45000.25;
    source->template_ = u"T"_qs;
    source->Qaim = u"Q"_qs;
    source->FF = 3;
    source->FT = 4;
    source->readOnly = true;
    source->FlowSect = 6;
    source->HdtRow = 8;
    source->NameOffset = {1, 2, 3, 4};

    const auto copy = std::make_shared<CTask>();
    copy->CopyTask(source);
    EXPECT_EQ(copy->Id, 1);
    EXPECT_EQ(copy->Name, u"土方");
    EXPECT_EQ(copy->WBS, u"001");
    EXPECT_EQ(copy->join, u"7;");
    EXPECT_EQ(copy->join1, u"9SS2;");
    EXPECT_EQ(copy->PlanTime, 4.5f);
    EXPECT_EQ(copy->factS, 45000.25);
    EXPECT_EQ(copy->template_, u"T");
    EXPECT_EQ(copy->Qaim, u"Q");
    EXPECT_EQ(copy->kind, 摘要工作);
    EXPECT_EQ(copy->childNum, 1);

    // childNum was copied as 1 while the child list stays empty, so on a fresh copy the stored
    // number and childTasks->Count() disagree until children are added.
    EXPECT_EQ(copy->childTasks->Count(), 0);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->FF, 0);
    EXPECT_EQ(copy->FT, 0);
    EXPECT_FALSE(copy->readOnly);
    EXPECT_EQ(copy->FlowSect, 0);
    EXPECT_EQ(copy->HdtRow, 0);
    EXPECT_EQ(copy->NameOffset, RECT());

    EXPECT_EQ(errorNumberOf([&] { copy->CopyTask(nullptr); }), VbError::ObjectNotSet);
}

// start and finish are day offsets as the drawing fields hold them, with an exclusive finish. The
// expected values are offsets from day0 too, with an inclusive end.
struct DatesCase
{
    const char *name;
    DateType kind;
    float planTime;
    float start;
    float finish;
    double expectedStart;
    double expectedEnd;
};

// A finish on a day boundary belongs to the day before: start 3 and finish 5 give days 3 to 4. A
// finish within a day stays, so 4.5 remains 4.5. A milestone at 3 moves both ends to 2, but one at
// 0 stays at 0. Actual dates skip all of this.
TEST(GetStartEnd, TurnsExclusiveFinishesIntoInclusiveDays)
{
    const double day0 = 45000;
    const DatesCase cases[] = {
        {"plan work", PlanDate, 2, 3, 5, 3, 4},
        {"early work", EarlyDate, 2, 3, 5, 3, 4},
        {"late work", LastDate, 2, 3, 5, 3, 4},
        {"milestone", PlanDate, 0, 3, 3, 2, 2},
        {"milestone at the start", PlanDate, 0, 0, 0, 0, 0},
        {"milestone within a day", PlanDate, 0, 3.5f, 3.5f, 3.5, 3.5},
        {"half-day finish", PlanDate, 1.5f, 3, 4.5f, 3, 4.5},
        {"actual taken as it is", ActualDate, 2, 3, 5, 3, 5},
        {"actual milestone", ActualDate, 0, 3, 3, 3, 3},
        {"unknown kind as plan", DateType(7), 2, 3, 5, 3, 4},
    };
    for (const DatesCase &c : cases) {
        CTask task;
        task.PlanTime = c.planTime;
        // Each kind reads its own pair; the other pairs hold values that would show a mix-up.
        task.drwPS = task.drwES = task.drwLS = task.drwAS = 50;
        task.drwPF = task.drwEF = task.drwLF = task.drwAF = 60;
        switch (c.kind) {
        case EarlyDate: task.drwES = c.start, task.drwEF = c.finish; break;
        case LastDate: task.drwLS = c.start, task.drwLF = c.finish; break;
        case ActualDate: task.drwAS = c.start, task.drwAF = c.finish; break;
        default: task.drwPS = c.start, task.drwPF = c.finish; break;
        }
        // Worked before it: what places a milestone drawn on a day boundary at the end of the day before.
        task.TES = task.TLS = c.start;
        // The outputs start at -1, a value no case expects, so a date left unwritten fails the
        // comparison.
        double s = -1;
        double e = -1;
        task.getStartEnd(c.kind, day0, s, e);
        EXPECT_EQ(s, day0 + c.expectedStart) << c.name;
        EXPECT_EQ(e, day0 + c.expectedEnd) << c.name;
    }
}

// With no actual dates entered, both ends fall on the start date itself. The duration of 3 is not
// added to make up a finish.
TEST(GetStartEnd, ActualDatesDefaultToTheStartDate)
{
    CTask task;
    task.PlanTime = 3;
    double s = -1;
    double e = -1;
    task.getStartEnd(ActualDate, 45000, s, e);
    EXPECT_EQ(s, 45000);
    EXPECT_EQ(e, 45000);
}

TEST(GetStartEnd, DatesBeyondTheCalendarOverflowKeepingWhatWasWritten)
{
    CTask task;
    task.PlanTime = 1;
    task.drwPS = 0;
    task.drwPF = 10;
    double s = -1;
    double e = -1;
    // The start, 2958460 + 0, is written before the finish is worked out from offset 10. The error
    // therefore leaves s changed and e at its old value, which callers that catch it must allow
    // for.
    EXPECT_EQ(errorNumberOf([&] { task.getStartEnd(PlanDate, 2958460, s, e); }), VbError::Overflow);
    EXPECT_EQ(s, 2958460);
    EXPECT_EQ(e, -1);
}

TEST(Leaves, AWorkWithoutChildrenIsItsOwnLeaf)
{
    CTask task;
    task.Id = 12;
    EXPECT_EQ(task.getWKstart(), u"12;");
    EXPECT_EQ(task.getWKend(), u"12;");
}

TEST(Leaves, OnlyBareSiblingRelationsHideAChild)
{
    // Summary 1 with A(2), B(3) after A by a bare entry, C(4) after A start-start with lag 2.
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}, {3, 1}, {4, 1}});
    plan.link(2, 3);
    plan.link(2, 4, u"SS"_qs, 2);
    // A bare entry such as "3;" means finish-start without lag. A precedes B that way, so B is no
    // start and A is no end. C's start-start relation hides neither side, which puts C in both
    // lists.
    EXPECT_EQ(plan.at(1)->getWKstart(), u"2;4;");
    EXPECT_EQ(plan.at(1)->getWKend(), u"3;4;");
}

TEST(Leaves, DescendIntoNestedSummariesAndSkipFlowChildren)
{
    // 1 { 2 { 3, 4 after 3 }, 5 (flow 10), 6 after 2 }
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 1}});
    plan.link(3, 4);
    plan.link(2, 6);
    plan.at(5)->Flow = 10;
    // Work 2 is replaced by its own start leaf 3, since 4 follows 3; work 5 is skipped for its
    // flow and 6 is hidden behind 2. At the end side 6 hides 2, so nothing below 2 is listed.
    EXPECT_EQ(plan.at(1)->getWKstart(), u"3;");
    EXPECT_EQ(plan.at(1)->getWKend(), u"6;");

    plan.at(3)->Flow = 10;
    plan.at(4)->Flow = 12;
    // A summary whose children are all skipped gives an empty list, not its own id as a work
    // without children does.
    EXPECT_EQ(plan.at(2)->getWKstart(), u"");
}

// The second field is the count and that many numbers follow it: "4,3,2,5,1,7,7" reads 2, 5 and 1,
// giving 5, and ignores the sevens. Too few numbers for the count give 0, as do negative ones.
// Text behind the counted numbers is not parsed, so "0,1,8,x" gives 8.
TEST(MaxSec, ReadsTheSectionNumbersAfterTheCount)
{
    const std::pair<const char16_t *, int> cases[] = {
        {u"4,3,2,5,1,7,7", 5}, {u"4,6,2,5", 0},   {u"", 0},          {u"1,2,3", 0},
        {u"1,2,-3,-4", 0},     {u"0,3,2,9,4", 9}, {u"0,-2,5,6", 0},  {u"0,1,8,x", 8},
    };
    for (auto [info, expected] : cases) {
        CTask task;
        task.FlowInfo = QString::fromUtf16(info);
        EXPECT_EQ(task.MaxSec(), expected) << task.FlowInfo.toStdString();
    }
}

// Both the count and the section numbers are parsed strictly. 70000 is a number but lies above
// 32767, so it overflows instead of mismatching.
TEST(MaxSec, RaisesOnTextThatIsNoSixteenBitNumber)
{
    const std::pair<const char16_t *, int> cases[] = {
        {u"1,x,2,3", VbError::TypeMismatch},
        {u"1,2,y,3", VbError::TypeMismatch},
        {u"1,2,70000,1", VbError::Overflow},
    };
    for (auto [info, error] : cases) {
        CTask task;
        task.FlowInfo = QString::fromUtf16(info);
        EXPECT_EQ(errorNumberOf([&] { task.MaxSec(); }), error) << task.FlowInfo.toStdString();
    }
}

// The search begins at the work itself and stops at the first match: 3 finds 2 rather than 1, and
// 2 finds itself. A top-level work of another kind ends with null.
TEST(ScheduleTask, FindsTheNearestFixedWindowUpwards)
{
    PlanBuilder plan;
    plan.works({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
    plan.at(1)->kind = 工作计划;
    plan.at(2)->kind = 工作计划;
    EXPECT_EQ(plan.at(3)->ScheduleTask(), plan.at(2));
    EXPECT_EQ(plan.at(2)->ScheduleTask(), plan.at(2));
    EXPECT_EQ(plan.at(4)->ScheduleTask(), nullptr);
}

} // namespace

} // namespace varo
