#include "views/crulerset.h"

#include "axistesting.h"
#include "vberrortesting.h"

#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace varo {

using axistesting::serial;

namespace {

const double D0 = serial(2001, 1, 1);

struct Segment
{
    double offset; // days after D0
    int32_t length;
    float width;
};

// An axis from D0 with base width u0 and the given segments, inserted as a user would.
std::unique_ptr<CRulerSet> axis(float u0, std::initializer_list<Segment> segments)
{
    auto set = std::make_unique<CRulerSet>();
    set->Ruler(0)->setStartDate(D0);
    set->Ruler(0)->setUnitX(u0);
    for (const Segment &s : segments) {
        auto ruler = set->InsertRuler(D0 + s.offset, s.length);
        EXPECT_NE(ruler, nullptr) << s.offset;
        if (ruler)
            ruler->setUnitX(s.width);
    }
    return set;
}

// The axis of the worked example: base 40 pixels a day, days 10 to 14 at 10.
std::unique_ptr<CRulerSet> exampleAxis()
{
    return axis(40, {{10, 5, 10}});
}

std::vector<CTimeRuler *> slots(const CRulerSet &set)
{
    std::vector<CTimeRuler *> result;
    for (int i = 0; i <= CRulerSet::MaxSegments; ++i)
        result.push_back(set.Ruler(i).get());
    return result;
}

TEST(CRulerSet, StartsWithALabelRowADayScaleAndTwentySpareSlots)
{
    CRulerSet set;
    const auto main = set.MainRuler();
    EXPECT_EQ(main->Scales(), u"月");
    EXPECT_EQ(main->style(), u"2001年1月");
    EXPECT_EQ(main->Interval(), 1);
    const auto base = set.Ruler(0);
    EXPECT_EQ(base->Scales(), u"天");
    EXPECT_EQ(base->style(), u"1,2,3-31");
    EXPECT_EQ(base->Interval(), 1);
    EXPECT_EQ(base->StartDate(), 0);
    EXPECT_EQ(base->UnitX(), 40);
    EXPECT_EQ(base->Length(), 0);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.ShowDays());

    const auto all = slots(set);
    EXPECT_EQ(QSet<CTimeRuler *>(all.begin(), all.end()).size(), 21);
    EXPECT_EQ(errorNumberOf([&] { set.Ruler(-1); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { set.Ruler(21); }), VbError::SubscriptOutOfRange);
}

TEST(CRulerSet, MainRulerIsReplacedByReference)
{
    CRulerSet set;
    auto row = std::make_shared<CTimeRuler>();
    set.setMainRuler(row);
    EXPECT_EQ(set.MainRuler(), row);
    EXPECT_EQ(errorNumberOf([&] { set.setMainRuler(nullptr); }), VbError::ObjectNotSet);
    EXPECT_EQ(set.MainRuler(), row);
}

TEST(GetDatePos, CountsSegmentDaysAtTheirOwnWidth)
{
    const auto set = exampleAxis();
    const std::pair<double, float> cases[] = {
        {0, 0},     {5, 200},  {10, 400}, {10.5, 405}, // half a day into the segment: 5 pixels on
        {12, 420},  {15, 450}, {20, 650}, {-1, -40},
    };
    for (auto [day, pos] : cases)
        EXPECT_EQ(set->GetDatePos(D0 + day), pos) << day;

    CRulerSet fresh;
    for (double day : {0.0, 1.0, D0, D0 + 0.25})
        EXPECT_EQ(fresh.GetDatePos(day), float(day * 40)) << day;
}

TEST(GetPosTime, GivesTheDateInHalfDays)
{
    const auto set = exampleAxis();
    const std::pair<float, double> cases[] = {
        {420, 12}, {650, 20}, {400, 10}, {405, 10.5}, {450, 15},
        {0, 0},    {20, 0.5}, {10, 0},   {30, 1},     {-20, -0.5}, // a quarter day goes to the even half
        {402.5, 10}, {407.5, 11},                                    // quarters inside the segment, at its width
    };
    for (auto [pos, day] : cases) {
        EXPECT_EQ(set->GetPosTime(pos), D0 + day) << pos;
        EXPECT_EQ(set->GetPosDate(pos), D0 + day) << pos;
    }

    CRulerSet fresh;
    for (float pos : {0.0f, 20.0f, 30.0f, 1475680.0f, 1475690.0f})
        EXPECT_EQ(fresh.GetPosTime(pos), CRulerSet::rTime(pos / 40)) << pos;
}

TEST(GetPosTime, MapsEveryDrawnHalfDayBackToItsDate)
{
    // Segments of several widths, one of them before the axis origin, and a base
    // Length, which the mapping ignores on both ways.
    auto set = axis(40, {{-6, 3, 80}, {4, 2, 10}, {6, 5, 25}, {20, 10, 80}});
    set->Ruler(0)->setLength(3);
    for (double day = -12; day <= 40; day += 0.5)
        EXPECT_EQ(set->GetPosTime(set->GetDatePos(D0 + day)), D0 + day) << day;
}

TEST(RTime, RoundsToHalfDaysQuartersToTheEvenHalf)
{
    const std::pair<float, float> cases[] = {{0.25f, 0}, {0.75f, 1}, {1.25f, 1}, {1.75f, 2}, {0.3f, 0.5f}, {-0.75f, -1}};
    for (auto [time, rounded] : cases)
        EXPECT_EQ(CRulerSet::rTime(time), rounded) << time;
}

TEST(GetPosRuler, FindsTheSegmentUnderAPosition)
{
    const auto set = axis(40, {{10, 5, 10}, {15, 2, 60}});
    const std::pair<float, int> cases[] = {{-5, 0}, {399.9f, 0}, {400, 1}, {449.9f, 1}, {450, 2}, {569.9f, 2}, {570, 0}};
    for (auto [pos, segment] : cases)
        EXPECT_EQ(set->GetPosRuler(pos), segment) << pos;
}

TEST(GetDateRuler, HoldsADayUntilTheSegmentEndsButTheWidthOnlyForWholeDays)
{
    const auto set = exampleAxis();
    struct Case
    {
        double day;
        int segment;
        float width;
    };
    const Case cases[] = {
        {9.5, 0, 40}, {10, 1, 10}, {14, 1, 10},
        {14.5, 1, 40}, // within the last day: the two disagree
        {15, 0, 40},  {30, 0, 40},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set->GetDateRuler(D0 + c.day), c.segment) << c.day;
        EXPECT_EQ(set->GetDateWidth(D0 + c.day), c.width) << c.day;
    }
}

TEST(InsertRuler, RefusesSegmentsThatWouldOverlap)
{
    struct Case
    {
        double offset;
        int32_t length;
        bool inserted;
    };
    const Case cases[] = {
        {20, 0, false}, {20, -1, false},
        {10, 2, false},  // starts on the segment
        {12, 1, false},  // starts inside it
        {6, 5, false},   // runs into it
        {14.5, 2, false}, // its day is the segment's last
        {5, 5, true},    // ends where it starts
        {15, 3, true},   // starts where it ends
        {-30, 1, true},  // before the axis origin
    };
    for (const auto &c : cases) {
        const auto set = exampleAxis();
        const auto ruler = set->InsertRuler(D0 + c.offset, c.length);
        EXPECT_EQ(ruler != nullptr, c.inserted) << c.offset;
        EXPECT_EQ(set->Count(), c.inserted ? 2 : 1) << c.offset;
    }
}

TEST(InsertRuler, KeepsSegmentsInDateOrderWithTheDayScaleLabels)
{
    const auto set = exampleAxis();
    const auto later = set->Ruler(1);
    auto base = set->Ruler(0);
    base->setScales(QStringLiteral("周"));
    base->setStyle(QStringLiteral("16"));
    base->setInterval(2);
    base->setUnitX(33);

    const auto inserted = set->InsertRuler(D0 + 3.75, 4);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(set->Count(), 2);
    EXPECT_EQ(set->Ruler(1), inserted);
    EXPECT_EQ(set->Ruler(2), later);
    EXPECT_EQ(inserted->StartDate(), D0 + 3);
    EXPECT_EQ(inserted->Length(), 4);
    EXPECT_EQ(inserted->Scales(), u"周");
    EXPECT_EQ(inserted->style(), u"16");
    EXPECT_EQ(inserted->Interval(), 2);
    EXPECT_EQ(inserted->UnitX(), 33);
}

TEST(InsertRuler, ATwentyFirstSegmentFails)
{
    CRulerSet set;
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(set.InsertRuler(10 * i, 5), nullptr);
    EXPECT_EQ(errorNumberOf([&] { set.InsertRuler(500, 5); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(set.InsertRuler(12, 1), nullptr); // an overlap is refused before the count is checked
    EXPECT_EQ(set.Count(), 20);
    EXPECT_EQ(set.Ruler(20)->StartDate(), 190);
}

TEST(RemoveRuler, ClosesTheGapWithANewSpareRuler)
{
    const auto set = axis(40, {{10, 5, 10}, {20, 5, 20}, {30, 5, 30}});
    const auto before = slots(*set);

    set->RemoveRuler(0);
    set->RemoveRuler(4);
    EXPECT_EQ(set->Count(), 3);
    EXPECT_EQ(slots(*set), before);

    set->RemoveRuler(2);
    EXPECT_EQ(set->Count(), 2);
    EXPECT_EQ(set->Ruler(1).get(), before[1]);
    EXPECT_EQ(set->Ruler(2).get(), before[3]);
    const auto after = slots(*set);
    EXPECT_EQ(QSet<CTimeRuler *>(after.begin(), after.end()).size(), 21);
    EXPECT_EQ(set->Ruler(3)->UnitX(), 0);

    // Copying three segments in again fills three distinct rulers.
    const auto three = axis(40, {{10, 5, 10}, {20, 5, 20}, {30, 5, 30}});
    set->Copy(*three);
    EXPECT_EQ(set->Count(), 3);
    const auto copied = slots(*set);
    EXPECT_EQ(QSet<CTimeRuler *>(copied.begin(), copied.end()).size(), 21);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(set->Ruler(i)->UnitX(), 10.0f * i) << i;
}

TEST(Copy, TakesTheValuesAndSharesNoRuler)
{
    const auto source = axis(25, {{10, 5, 10}, {20, 2, 50}});
    source->MainRuler()->setScales(QStringLiteral("年"));
    source->setShowDays(true);
    CRulerSet target;
    const auto spare = target.Ruler(5);
    spare->setLength(77);

    target.Copy(*source);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_TRUE(target.ShowDays());
    EXPECT_EQ(target.MainRuler()->Scales(), u"年");
    EXPECT_NE(target.MainRuler(), source->MainRuler());
    for (float pos : {0.0f, 420.0f, 700.0f, 1000.0f})
        EXPECT_EQ(target.GetPosTime(pos), source->GetPosTime(pos)) << pos;
    EXPECT_EQ(target.Ruler(5)->Length(), 77);

    source->Ruler(1)->setUnitX(99);
    EXPECT_EQ(target.Ruler(1)->UnitX(), 10);
}

TEST(Copy, RefusesAnAxisWhoseSegmentsWereEditedOutOfOrder)
{
    const auto source = axis(40, {{10, 5, 10}, {20, 5, 20}});
    source->Ruler(2)->setStartDate(D0 + 12);
    const auto target = exampleAxis();
    EXPECT_EQ(errorNumberOf([&] { target->Copy(*source); }), VbError::InvalidArgument);
    EXPECT_EQ(target->Count(), 1);
    EXPECT_EQ(target->GetDatePos(D0 + 20), 650);
}

TEST(Count, RefusesValuesThatWouldBreakTheAxis)
{
    const auto set = exampleAxis();
    for (int bad : {-1, 21}) {
        EXPECT_EQ(errorNumberOf([&] { set->setCount(int16_t(bad)); }), VbError::SubscriptOutOfRange) << bad;
        EXPECT_EQ(set->Count(), 1);
    }
    // Slot 2 is a spare without a width: counting it in would divide by zero.
    EXPECT_EQ(errorNumberOf([&] { set->setCount(2); }), VbError::InvalidArgument);
    EXPECT_EQ(set->Count(), 1);

    auto spare = set->Ruler(2);
    spare->setUnitX(20);
    spare->setStartDate(D0 + 14);
    spare->setLength(3);
    EXPECT_EQ(errorNumberOf([&] { set->setCount(2); }), VbError::InvalidArgument); // overlaps segment 1
    spare->setStartDate(D0 + 15);
    set->setCount(2);
    EXPECT_EQ(set->GetDateRuler(D0 + 16), 2);
    set->setCount(0);
    EXPECT_EQ(set->GetDatePos(D0 + 20), 800);
}

TEST(GetPosTime, ReportsAZeroWidthInsteadOfDividingByIt)
{
    const auto set = exampleAxis();
    set->Ruler(0)->Copy(CTimeRuler()); // a record copy can still bring in a zero width
    for (float pos : {-10.0f, 300.0f, 420.0f, 900.0f})
        EXPECT_EQ(errorNumberOf([&] { set->GetPosTime(pos); }), VbError::InvalidArgument) << pos;
}

CTimeRuler segment(double offset, int32_t length, float width)
{
    CTimeRuler r;
    r.setStartDate(D0 + offset);
    r.setLength(length);
    if (width > 0)
        r.setUnitX(width);
    return r;
}

TEST(LoadRulers, DropsStoredValuesThatWouldBreakTheAxis)
{
    const auto set = axis(30, {{1, 1, 5}, {3, 1, 5}, {5, 1, 5}});
    CTimeRuler base;
    base.setScales(QStringLiteral("天"));
    base.setStartDate(D0);
    const CTimeRuler stored[] = {
        segment(20, 5, 10), // kept, but comes second in date order
        segment(10, 5, 15),
        segment(12, 2, 20), // overlaps the one from day 10
        segment(30, 0, 20), // no days
        segment(40, 3, 0),  // no width
        segment(25, 5, 40), // starts where the one from day 20 ends
    };
    set->LoadRulers(base, stored);

    EXPECT_EQ(set->Ruler(0)->UnitX(), 30); // the stored base had no width
    EXPECT_EQ(set->Ruler(0)->Scales(), u"天");
    ASSERT_EQ(set->Count(), 3);
    const std::pair<double, float> expected[] = {{10, 15}, {20, 10}, {25, 40}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(set->Ruler(i)->StartDate(), D0 + expected[i - 1].first) << i;
        EXPECT_EQ(set->Ruler(i)->UnitX(), expected[i - 1].second) << i;
    }
    set->setCount(3); // what was loaded is a valid axis
}

TEST(LoadRulers, KeepsAtMostTwentySegments)
{
    CRulerSet set;
    std::vector<CTimeRuler> stored;
    for (int i = 25; i-- > 0;)
        stored.push_back(segment(2 * i, 1, 8));
    set.LoadRulers(*set.Ruler(0), stored);
    EXPECT_EQ(set.Count(), 20);
    EXPECT_EQ(set.Ruler(20)->StartDate(), D0 + 38);
}

} // namespace

} // namespace varo
