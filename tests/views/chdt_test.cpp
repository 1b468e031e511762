/*
 * Checks how a CHDT chart turns a work into drawn times and a bar rectangle, and what its bar
 * heights and Copy do. GetTaskTime picks start and finish in days from the ruler's start date;
 * GetTaskRect turns such times into pixels across and derives the row from HdtRow or from the flow
 * fields. The fixture sets 20 pixels per day and rows of 300 twips, which are 20 pixels at zoom 1.
 */
#include "views/chdt.h"

#include "axistesting.h"

#include <gtest/gtest.h>
#include <limits>

namespace varo {

using axistesting::serial;

namespace {

// Start of the axis. Recorded dates are set as D0 plus a number of days, so the expected drawing
// time is close to that number.
const double D0 = serial(2001, 1, 1);

// The drawing times all differ, so a result shows which field it was read from.
CTaskPtr work(float planTime)
{
    auto task = std::make_shared<CTask>();
    task->PlanTime = planTime;
    task->drwPS = 1;
    task->drwPF = 2;
    task->drwES = 3;
    task->drwEF = 4;
    task->drwLS = 5;
    task->drwLF = 6;
    task->drwAS = 7;
    task->drwAF = 8;
    task->PaintFacts = 9;
    return task;
}

class CHDTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hdt.RulerSet->Ruler(0)->setStartDate(D0);
        hdt.RulerSet->Ruler(0)->setUnitX(20);
        hdt.RowHeight = 300;
        hdt.mCalendar = std::make_shared<CCalendar>();
    }

    // Without a style, GetTaskTime falls back on the TStyle of the chart.
    std::pair<float, float> times(const CTask &task, std::optional<int16_t> style) const
    {
        float s = 0;
        float e = 0;
        hdt.GetTaskTime(task, s, e, style);
        return {s, e};
    }

    CHDT hdt;
};

} // namespace

TEST_F(CHDTTest, TimeStylePicksTheDrawingTimes)
{
    struct Case
    {
        int16_t style;
        float planTime;
        std::pair<float, float> expected;
    };
    // Styles 0, 5 and the unknown -1 all use drwPS and drwPF. With no duration the finish equals
    // the start, and style 3 takes both from PaintFacts.
    const Case cases[] = {
        {0, 2, {1, 2}}, {1, 2, {3, 4}}, {2, 2, {5, 6}}, {4, 2, {7, 8}}, {5, 2, {1, 2}}, {-1, 2, {1, 2}},
        {1, 0, {3, 3}}, {2, 0, {5, 5}}, {3, 0, {9, 9}}, {4, 0, {7, 7}}, {5, 0, {1, 1}},
    };
    for (const Case &c : cases) {
        const CTaskPtr task = work(c.planTime);
        EXPECT_EQ(times(*task, c.style), c.expected) << c.style << " " << c.planTime;
    }
    hdt.TStyle = 2;
    EXPECT_EQ(times(*work(2), std::nullopt), std::make_pair(5.0f, 6.0f));
}

TEST_F(CHDTTest, ActualStyleUsesRecordedDatesElseTheDuration)
{
    // With just a recorded start, the finish is 10 + 3 = 13. A recorded finish counts as a full
    // day, so day 20 is drawn up to 21.
    const CTaskPtr task = work(3);
    EXPECT_EQ(times(*task, 3), std::make_pair(1.0f, 4.0f)); // from drwPS, three working days
    task->factS = D0 + 10;
    EXPECT_EQ(times(*task, 3), std::make_pair(10.0f, 13.0f));
    task->factE = D0 + 20;
    EXPECT_EQ(times(*task, 3), std::make_pair(10.0f, 21.0f));
}

TEST_F(CHDTTest, BarSitsCentredInItsRow)
{
    const CTaskPtr task = work(2);
    task->HdtRow = 4;
    // A third of a 300-twip row is 100 twips = 6.67 pixels; the gap above is 6.67, rounded 7.
    EXPECT_EQ(hdt.GetTaskRect(*task), (RECT {20, 67, 40, 74}));
    // Three rows of 40 pixels make 120, the offset takes off 10 * 2 = 20, and the gap of 13.33
    // rounds to 13, which gives 113. The bar adds 13 more.
    hdt.setPFDSX(2);
    hdt.OffsetY = 10;
    EXPECT_EQ(hdt.GetTaskRect(*task), (RECT {40, 113, 80, 126}));

    // With this Flow value the bar goes to the very top; neither HdtRow 4 nor the OffsetY still
    // set moves it.
    task->Flow = 99;
    hdt.setPFDSX(1);
    EXPECT_EQ(hdt.GetTaskRect(*task).Top, 0);
    EXPECT_EQ(hdt.GetTaskRect(*task).Bottom, 7);
}

TEST_F(CHDTTest, FlowSubWorkRowsNeverFailOnStoredText)
{
    const CTaskPtr parent = work(5);
    const CTaskPtr task = work(2);
    task->setParent(parent);
    task->Flow = 2;
    task->FlowNo = 2;
    task->FlowSect = 3;
    // Takes off the 7 pixel gap above the bar, which leaves the top of the row.
    auto rowOf = [&] { return hdt.GetTaskRect(*task).Top - 7; };

    struct Case
    {
        int16_t flowStyle;
        const char16_t *parentInfo;
        const char16_t *ownInfo;
        int32_t row;
    };
    // In style 1 the parent's second number is multiplied by the work's second number less 1, and
    // 2 is added: 3 * (4 - 1) + 2 = 11, so 220 pixels. A missing or unreadable parent number
    // counts as 0 and leaves row 2.
    const Case cases[] = {
        {1, u"4,3", u"1,4", 3 * 3 + 2},
        {1, u"4", u"1,4", 2},              // the parent has no second item
        {1, u"4,3", u"1", 2},              // the work names no section: the first
        {1, u"4,3", u"", 2},
        {1, u"a,b,c", u"x,?", 2},           // no numbers at all: read as 0
        {1, u"4,300", u"1,200", 300 * 199 + 2}, // beyond 16 bits
        {2, u"4,3,2,5,1,7,7", u"", 5 * 2 + 3 - 1},
        {2, u"4,3,x,y,z", u"", 3 - 1},      // unreadable sections
    };
    for (const Case &c : cases) {
        hdt.FlowStyle = c.flowStyle;
        parent->FlowInfo = QString::fromUtf16(c.parentInfo);
        task->FlowInfo = QString::fromUtf16(c.ownInfo);
        EXPECT_EQ(rowOf(), c.row * 20) << c.flowStyle << " " << parent->FlowInfo.toStdString();
    }
    // FlowStyle is still 2 from the last case. With no parent to read, the row comes from FlowSect
    // alone: 3 - 1 = 2.
    task->setParent(nullptr);
    EXPECT_EQ(rowOf(), (3 - 1) * 20);

    // Rows far beyond any chart still give coordinates, at the end of the range.
    task->setParent(parent);
    hdt.FlowStyle = 1;
    parent->FlowInfo = QStringLiteral("1,99999999999");
    task->FlowInfo = QStringLiteral("1,-99999999999");
    // The product is near -10^22, beyond even 64 bits. Top is read directly here, since rowOf
    // would subtract 7 from the smallest int32_t and overflow.
    EXPECT_EQ(hdt.GetTaskRect(*task).Top, std::numeric_limits<int32_t>::min());
}

TEST_F(CHDTTest, BarHeightsFollowTheRowUntilSet)
{
    // 567 twips make a centimetre, so a third of the row is about 0.18 cm.
    EXPECT_FLOAT_EQ(hdt.HdtBarHeightCM(), 300.0f / 567 / 3);
    EXPECT_EQ(hdt.HdtComBarHCM(), hdt.HdtBarHeightCM());
    hdt.setHdtBarHeightCM(0.4f);
    EXPECT_EQ(hdt.HdtComBarHCM(), 0.4f);
    hdt.setHdtComBarHCM(0.2f);
    EXPECT_EQ(hdt.HdtComBarHCM(), 0.2f);
    // A negative height unsets the value, and HdtComBarHCM follows HdtBarHeightCM again.
    hdt.setHdtComBarHCM(-1);
    EXPECT_EQ(hdt.HdtComBarHCM(), 0.4f);
}

TEST_F(CHDTTest, CopySharesSelectionAndWorksButNotTheAxis)
{
    CHDT other;
    other.RulerSet->Ruler(0)->setUnitX(33);
    other.SelTasks = std::make_shared<CTasks>();
    other.mTasks->Add(work(1));
    other.HdFree = QStringLiteral("LOG,");
    other.RowHeight = 450;
    other.setPFDSX(1.5f);
    other.FixW = 99; // not copied
    other.DTXTS->Add(QStringLiteral("n"), 0, 0, 1, 1, 0, QString(), 9);

    hdt.Copy(other);
    EXPECT_EQ(hdt.SelTasks, other.SelTasks);
    // The works are shared but the list is not, so adding to one chart's mTasks leaves the other's
    // alone.
    EXPECT_EQ(hdt.mTasks->Item(1), other.mTasks->Item(1));
    EXPECT_NE(hdt.mTasks, other.mTasks);
    EXPECT_EQ(hdt.HdFree, other.HdFree);
    EXPECT_EQ(hdt.RowHeight, 450);
    EXPECT_EQ(hdt.PFDSX(), 1.5f);
    EXPECT_EQ(hdt.FixW, 0);
    EXPECT_EQ(hdt.DTXTS->Count(), 0);
    EXPECT_EQ(hdt.RulerSet->Ruler(0)->UnitX(), 33);
    other.RulerSet->Ruler(0)->setUnitX(40);
    EXPECT_EQ(hdt.RulerSet->Ruler(0)->UnitX(), 33);
}

} // namespace varo
