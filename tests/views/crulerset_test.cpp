#include "views/crulerset.h"

#include "axistesting.h"
#include "vberrortesting.h"

#include <QSet>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tuple>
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

// A segment written straight into slot i, as the plan store restores one.
void putSegment(CRulerSet &set, int i, Segment s)
{
    const auto ruler = set.Ruler(i);
    ruler->setStartDate(D0 + s.offset);
    ruler->setLength(s.length);
    ruler->setUnitX(s.width);
}

// The example axis with a second segment in slot 2, wherever its dates lie.
std::unique_ptr<CRulerSet> exampleAxisWith(Segment second)
{
    auto set = exampleAxis();
    set->setCount(2);
    putSegment(*set, 2, second);
    return set;
}

// An axis no insertion makes: segments out of date order, overlapping, empty,
// without width and of negative width.
std::unique_ptr<CRulerSet> disorderedAxis()
{
    auto set = axis(40, {});
    const Segment segments[] = {{20, 5, 10}, {10, 5, 15}, {12, 2, 20}, {30, 0, 20}, {40, 3, 0}, {25, 5, -4}};
    set->setCount(int16_t(std::size(segments)));
    for (int i = 1; i <= set->Count(); ++i)
        putSegment(*set, i, segments[i - 1]);
    return set;
}

auto fields(const CTimeRuler &r)
{
    return std::tuple(r.Scales(), r.Interval(), r.style(), r.UnitX(), r.StartDate(), r.Length());
}

// Every field that means something: Count, ShowDays, the main row and rulers 0 to Count.
void expectSameAxis(const CRulerSet &actual, const CRulerSet &expected)
{
    ASSERT_EQ(actual.Count(), expected.Count());
    EXPECT_EQ(actual.ShowDays(), expected.ShowDays());
    EXPECT_EQ(fields(*actual.MainRuler()), fields(*expected.MainRuler()));
    for (int i = 0; i <= expected.Count(); ++i)
        EXPECT_EQ(fields(*actual.Ruler(i)), fields(*expected.Ruler(i))) << "ruler " << i;
}

TEST(Copy, TakesAnyAxisAsItStands)
{
    const auto source = disorderedAxis();
    source->setShowDays(true);
    const auto target = axis(30, {{1, 1, 5}, {3, 1, 5}, {5, 1, 5}, {7, 1, 5}, {9, 1, 5}, {11, 1, 5}, {13, 1, 5}});
    target->Copy(*source);
    expectSameAxis(*target, *source);
    for (float pos : {-100.0f, 420.0f, 900.0f, 2000.0f})
        EXPECT_EQ(target->GetPosTime(pos), source->GetPosTime(pos)) << pos;
}

TEST(Count, StoresAnyValueFromZeroToTwenty)
{
    const auto set = exampleAxis();
    for (int bad : {-1, 21}) {
        EXPECT_EQ(errorNumberOf([&] { set->setCount(int16_t(bad)); }), VbError::SubscriptOutOfRange) << bad;
        EXPECT_EQ(set->Count(), 1);
    }
    // The store raises Count before it fills the new segment in: until then the
    // spare counts as it stands, an empty segment on day serial 0 without width.
    for (int count : {2, 20}) {
        set->setCount(int16_t(count));
        EXPECT_EQ(set->Count(), count);
        EXPECT_EQ(set->GetDatePos(D0 + 20), 650) << count;
        EXPECT_EQ(set->GetPosTime(650), D0 + 20) << count;
        EXPECT_EQ(set->GetDateRuler(D0 + 12), 1) << count;
    }
    set->setCount(0);
    EXPECT_EQ(set->GetDatePos(D0 + 20), 800);
}

// One row of the time-ruler table of a plan file.
struct StoredRuler
{
    int16_t ruler; // -1 the main row
    int16_t interval;
    QString scales;
    int32_t length; // ShowDays in the main row
    double startDate;
    QString style;
    double unitX;
};

// Saves as the plan store does: the main row, its Length first set to ShowDays, then rulers 0 to Count.
std::vector<StoredRuler> save(const CRulerSet &set)
{
    set.MainRuler()->setLength(set.ShowDays() ? -1 : 0);
    std::vector<StoredRuler> rows;
    for (int i = -1; i <= set.Count(); ++i) {
        const CTimeRuler &r = i < 0 ? *set.MainRuler() : *set.Ruler(i);
        rows.push_back({int16_t(i), r.Interval(), r.Scales(), r.Length(), r.StartDate(), r.style(), r.UnitX()});
    }
    return rows;
}

// Restores as the plan store does, row by row: Count becomes the ruler number
// before that ruler's fields are set, in the store's order.
void restore(CRulerSet &set, const std::vector<StoredRuler> &rows)
{
    for (const StoredRuler &row : rows) {
        std::shared_ptr<CTimeRuler> target = set.MainRuler();
        if (row.ruler >= 0) {
            target = set.Ruler(row.ruler);
            set.setCount(row.ruler);
        }
        target->setInterval(row.interval);
        target->setScales(row.scales);
        target->setLength(row.length);
        target->setStartDate(row.startDate);
        target->setStyle(row.style);
        target->setUnitX(float(row.unitX));
        if (row.ruler < 0)
            set.setShowDays(row.length != 0);
    }
}

TEST(StoredAxis, ComesBackExactlyAsItWasSaved)
{
    std::vector<std::pair<const char *, std::unique_ptr<CRulerSet>>> stored;
    stored.emplace_back("no segments", axis(12.5f, {}));
    stored.emplace_back("segments in date order", axis(40, {{-6, 3, 80}, {10, 5, 10}, {20, 2, 0.3f}}));
    stored.emplace_back("segments as no insertion makes them", disorderedAxis());
    auto full = axis(7, {});
    for (int i = 0; i < CRulerSet::MaxSegments; ++i)
        full->InsertRuler(D0 + 3 * i, 2)->setUnitX(float(i) + 0.1f);
    stored.emplace_back("twenty segments", std::move(full));
    auto labelled = axis(40, {{10, 5, 10}});
    labelled->setShowDays(true);
    labelled->MainRuler()->setScales(QStringLiteral("旬"));
    labelled->MainRuler()->setStyle(QStringLiteral("1月上"));
    labelled->MainRuler()->setInterval(3);
    labelled->Ruler(1)->setScales(QStringLiteral("周"));
    labelled->Ruler(1)->setStyle(QStringLiteral("W1,W2,W3..."));
    labelled->Ruler(1)->setInterval(2);
    labelled->Ruler(0)->setStartDate(D0 + 0.75);
    labelled->Ruler(0)->setLength(4);
    stored.emplace_back("labels, day row and a base with a length", std::move(labelled));

    for (const auto &[name, source] : stored) {
        SCOPED_TRACE(name);
        const auto rows = save(*source);
        CRulerSet fresh;
        restore(fresh, rows);
        expectSameAxis(fresh, *source);
        // A set holding another axis, with more segments and the day row shown, takes the stored one in.
        const auto busy = disorderedAxis();
        busy->setCount(CRulerSet::MaxSegments);
        busy->setShowDays(!source->ShowDays());
        restore(*busy, rows);
        expectSameAxis(*busy, *source);
    }
}

TEST(FitToPage, ScalingEveryWidthByAFactorScalesEveryPosition)
{
    for (float factor : {1.62f, 0.25f, 0.0f, -1.0f}) {
        SCOPED_TRACE(factor);
        const auto set = axis(40, {{-6, 3, 80}, {10, 5, 10}, {20, 2, 60}});
        const double days[] = {-10, -4.5, 0, 10.5, 12, 21, 30};
        std::vector<float> before;
        for (double day : days)
            before.push_back(set->GetDatePos(D0 + day));
        std::vector<float> widths;
        for (int i = 0; i <= set->Count(); ++i) {
            widths.push_back(set->Ruler(i)->UnitX());
            set->Ruler(i)->setUnitX(widths.back() * factor);
        }
        for (int i = 0; i <= set->Count(); ++i)
            EXPECT_EQ(set->Ruler(i)->UnitX(), widths[i] * factor) << i;
        for (size_t k = 0; k < std::size(days); ++k)
            EXPECT_NEAR(set->GetDatePos(D0 + days[k]), before[k] * factor, 1e-3) << days[k];
        if (factor > 0) {
            for (double day = -12; day <= 30; day += 0.5)
                EXPECT_EQ(set->GetPosTime(set->GetDatePos(D0 + day)), D0 + day) << day;
        }
    }
}

// Answers of conversions that read their argument as a date or a position,
// probing the axis at days or positions relative to D0 and the origin.
struct Call
{
    std::string name;
    std::function<double(const CRulerSet &)> run;
};

Call datePos(double day)
{
    return {"GetDatePos " + std::to_string(day), [day](const CRulerSet &s) { return s.GetDatePos(D0 + day); }};
}
Call dateWidth(double day)
{
    return {"GetDateWidth " + std::to_string(day), [day](const CRulerSet &s) { return s.GetDateWidth(D0 + day); }};
}
Call dateRuler(double day)
{
    return {"GetDateRuler " + std::to_string(day), [day](const CRulerSet &s) { return s.GetDateRuler(D0 + day); }};
}
Call posTime(float pos)
{
    return {"GetPosTime " + std::to_string(pos), [pos](const CRulerSet &s) { return s.GetPosTime(pos) - D0; }};
}
Call posDate(float pos)
{
    return {"GetPosDate " + std::to_string(pos), [pos](const CRulerSet &s) { return s.GetPosDate(pos) - D0; }};
}
Call posRuler(float pos)
{
    return {"GetPosRuler " + std::to_string(pos), [pos](const CRulerSet &s) { return s.GetPosRuler(pos); }};
}
Call rTime(float time)
{
    return {"rTime " + std::to_string(time), [time](const CRulerSet &) { return CRulerSet::rTime(time); }};
}

TEST(Conversions, GiveTheWalksAnswerOnSegmentsOutOfOrderOverlappingOrEmpty)
{
    // The example axis (base 40 from D0, days 10 to 14 at 10) with a second segment:
    const Segment earlier = {2, 3, 20}; // days 2 to 4, before the first
    const Segment overlapping = {12, 5, 20}; // days 12 to 16
    const Segment empty = {20, 0, 5};
    struct Case
    {
        Segment second;
        Call call;
        double answer;
    };
    const Case cases[] = {
        {earlier, datePos(4), 120}, // every segment that starts before the day counts, whatever its slot
        {earlier, datePos(12), 360},
        {earlier, dateRuler(3), 0}, // the walk stops at the first segment starting later
        {earlier, dateWidth(3), 20},
        {earlier, posRuler(420), 1},
        {earlier, posTime(420), 12},
        {earlier, posTime(500), 18}, // segment 2 laid after segment 1, 13 base days back
        {earlier, posRuler(500), 0},
        {overlapping, dateRuler(13), 1}, // the first segment holding a day wins
        {overlapping, dateWidth(13), 10},
        {overlapping, dateRuler(16), 2},
        {overlapping, datePos(16), 410}, // both segments count on their shared days
        {overlapping, posRuler(429), 1},
        {overlapping, posTime(470), 18},
        {empty, datePos(25), 850},
        {empty, dateRuler(20), 0},
        {empty, posRuler(650), 0},
        {empty, posTime(850), 25},
    };
    for (const auto &c : cases) {
        const auto set = exampleAxisWith(c.second);
        EXPECT_EQ(c.call.run(*set), c.answer) << c.second.offset << ": " << c.call.name;
    }
}

TEST(Conversions, FailWithAClearErrorWhereTheStateGivesNoAnswer)
{
    using Change = std::function<void(CRulerSet &)>;
    const auto width = [](int i, float w) -> Change { return [=](CRulerSet &s) { s.Ruler(i)->setUnitX(w); }; };
    const auto start = [](int i, double d) -> Change { return [=](CRulerSet &s) { s.Ruler(i)->setStartDate(d); }; };
    const Change none = [](CRulerSet &) {};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char *state;
        Change change;
        Call call;
        int error; // 0: the walk gives an answer
    };
    // On the example axis: base 40 from D0, days 10 to 14 at 10.
    const Case cases[] = {
        {"base width 0", width(0, 0), posTime(-10), VbError::DivisionByZero}, // before the segment
        {"base width 0", width(0, 0), posTime(60), VbError::DivisionByZero},  // after it
        {"base width 0", width(0, 0), posDate(60), VbError::DivisionByZero},
        {"base width 0", width(0, 0), posTime(20), 0}, // within the segment, at its own width
        {"base width 0", width(0, 0), datePos(12), 0},
        {"base width 0", width(0, 0), dateWidth(5), 0},
        {"base width 0", width(0, 0), posRuler(60), 0},
        {"segment width 0", width(1, 0), posTime(420), 0}, // the segment holds no position
        {"negative base width", width(0, -40), posTime(100), 0},
        {"negative base width", width(0, -40), datePos(12), 0},
        {"negative base width", width(0, -40), posRuler(100), 0},
        {"base width NaN", width(0, nan), datePos(12), VbError::InvalidArgument},
        {"base width NaN", width(0, nan), dateWidth(5), VbError::InvalidArgument},
        {"base width NaN", width(0, nan), posTime(420), VbError::InvalidArgument},
        {"base width NaN", width(0, nan), posRuler(420), VbError::InvalidArgument},
        {"base width NaN", width(0, nan), dateRuler(12), VbError::InvalidArgument},
        {"segment width NaN", width(1, nan), datePos(5), 0}, // a segment after the day plays no part
        {"segment width NaN", width(1, nan), datePos(12), VbError::InvalidArgument},
        {"segment width NaN", width(1, nan), posTime(420), VbError::InvalidArgument},
        {"segment width NaN", width(1, nan), dateRuler(12), VbError::InvalidArgument},
        {"segment width infinite", width(1, inf), datePos(12), VbError::InvalidArgument},
        {"segment width infinite", width(1, inf), dateWidth(12), VbError::InvalidArgument},
        {"segment width infinite", width(1, inf), posTime(900), VbError::InvalidArgument},
        {"segment width infinite", width(1, inf), posRuler(900), VbError::InvalidArgument},
        {"origin NaN", start(0, nan), datePos(12), VbError::InvalidArgument},
        {"origin NaN", start(0, nan), posTime(420), VbError::InvalidArgument},
        {"origin NaN", start(0, nan), posRuler(420), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), datePos(12), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), dateWidth(12), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), dateRuler(12), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), posTime(420), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), datePos(5), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), posTime(100), VbError::InvalidArgument},
        {"segment start NaN", start(1, nan), posRuler(100), VbError::InvalidArgument},
        {"segment start infinite", start(1, -inf), posTime(420), VbError::InvalidArgument},
        {"segment start infinite", start(1, inf), posTime(100), VbError::InvalidArgument},
        {"origin infinite", start(0, inf), posTime(100), VbError::InvalidArgument},
        {"base width infinite", width(0, inf), posTime(100), VbError::InvalidArgument},
        {"base width infinite", width(0, inf), datePos(5), VbError::InvalidArgument},
        {"NaN argument", none, datePos(nan), VbError::InvalidArgument},
        {"NaN argument", none, dateWidth(nan), VbError::InvalidArgument},
        {"NaN argument", none, dateRuler(nan), VbError::InvalidArgument},
        {"NaN argument", none, posTime(nan), VbError::InvalidArgument},
        {"NaN argument", none, posRuler(nan), VbError::InvalidArgument},
        {"NaN argument", none, rTime(nan), VbError::InvalidArgument},
        {"infinite argument", none, rTime(-inf), VbError::InvalidArgument},
        {"infinite argument", none, posTime(inf), VbError::InvalidArgument},
        {"far date", none, datePos(1e300), VbError::Overflow},
        {"origin far back", start(0, -1e300), datePos(12), VbError::Overflow},
        {"origin far back", start(0, -1e300), posTime(420), VbError::Overflow},
        {"base width next to 0", width(0, 1e-44f), posTime(1e6f), VbError::Overflow},
    };
    for (const auto &c : cases) {
        const auto set = exampleAxis();
        c.change(*set);
        EXPECT_EQ(errorNumberOf([&] { c.call.run(*set); }), c.error) << c.state << ": " << c.call.name;
    }
}

} // namespace

} // namespace varo
