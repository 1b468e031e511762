/*
 * Checks the pie chart drawn from a list of values and a list of colours. GetData hands both lists
 * to the chart, and DrawPIe then draws through a DrawObject onto a RecordingSurface, whose calls
 * the tests read back. Bad data is reported by DrawPIe, not by GetData, and before anything is
 * drawn. The tests also watch the DrawObject's settings, since FillStyle has to come back as it
 * was.
 */
#include "base/vberror.h"
#include "device/clpie.h"
#include "device/drawobject.h"
#include "device/recordingsurface.h"

#include <gtest/gtest.h>

namespace varo {

using namespace gfx;

namespace {

// A chart centred on (100, 50) with radius 20. rec is declared before pic because pic is built
// with its address. FillStyle starts at 4 so that a test can tell it was put back after solid
// filling.
struct Pie
{
    RecordingSurface rec;
    DrawObject pic{&rec};
    CLpiE pie;

    Pie()
    {
        pie.x = 100;
        pie.Y = 50;
        pie.R = 20;
        pic.FillStyle = 4;
    }
};

} // namespace

// Values 1, 1, 2: quarter, quarter, half, counter-clockwise from 3 o'clock.
TEST(CLpiE, SectorsFollowTheValuesInTheirColours)
{
    Pie p;
    p.pie.GetData({1, 1, 2}, {0x11, 0x22, 0x33});
    p.pie.DrawPIe(p.pic);
    const auto pies = p.rec.calls(QStringLiteral("pie"));
    ASSERT_EQ(pies.size(), 3);
    // Start and end point of each sector. The total is 4, so the first value takes 90 degrees,
    // from (120, 50) at 3 o'clock to (100, 30) at the top, as y grows downwards. The second ends
    // at (80, 50) and the last takes the remaining half.
    const QList<QList<int>> ends = {{120, 50, 100, 30}, {100, 30, 80, 50}, {80, 50, 120, 50}};
    const QList<Color> colours = {0x11, 0x22, 0x33};
    for (qsizetype i = 0; i < pies.size(); ++i) {
        // The box is centre minus radius to centre plus radius plus 1: 100 - 20 = 80 and 100 + 20
        // + 1 = 121, likewise 30 and 71.
        EXPECT_EQ(pies[i].args, (QList<int>{80, 30, 121, 71} + ends[i])) << i;
        EXPECT_EQ(pies[i].brush, (Brush{BS_SOLID, colours[i], 0})) << i;
        EXPECT_EQ(pies[i].pen.color, 0u) << i;
    }
    EXPECT_EQ(p.pic.FillStyle, 4);
    // Unlike FillStyle, FillColor is not restored and keeps the last colour.
    EXPECT_EQ(p.pic.FillColor, 0x33u);
    EXPECT_EQ(p.pic.ForeColor, 0u);
}

TEST(CLpiE, AZeroValueDrawsNoSectorButTakesItsColour)
{
    Pie p;
    p.pie.GetData({1, 1, 0}, {0x11, 0x22, 0x33});
    p.pie.DrawPIe(p.pic);
    EXPECT_EQ(p.rec.calls(QStringLiteral("pie")).size(), 2);
    EXPECT_EQ(p.pic.FillColor, 0x33u);
}

TEST(CLpiE, ASingleValueIsARedDiscWithOrWithoutAColour)
{
    // The given colour is ignored and a missing one raises nothing: the disc is 255, red in the
    // low byte, both times.
    for (const std::vector<int32_t> &colours : {std::vector<int32_t> {0x123456}, std::vector<int32_t> {}}) {
        Pie p;
        p.pie.GetData({7}, colours);
        p.pie.DrawPIe(p.pic);
        const auto discs = p.rec.calls(QStringLiteral("ellipse"));
        ASSERT_EQ(discs.size(), 1) << colours.size() << " colours";
        EXPECT_EQ(discs[0].args, (QList<int>{80, 30, 121, 71}));
        EXPECT_EQ(discs[0].brush, (Brush{BS_SOLID, 255, 0}));
        EXPECT_EQ(discs[0].pen.color, 0u);
        EXPECT_EQ(p.pic.FillStyle, 4);
    }
}

TEST(CLpiE, NoValuesDrawNothing)
{
    Pie p;
    p.pie.DrawPIe(p.pic); // before any data
    p.pie.GetData({}, {});
    p.pie.DrawPIe(p.pic);
    EXPECT_TRUE(p.rec.calls().isEmpty());
    EXPECT_EQ(p.pic.FillStyle, 4);
}

TEST(CLpiE, BadDataRaisesBeforeDrawing)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> values;
        std::vector<int32_t> colours;
        int error;
    };
    // The second total is 2^31, one too many for int32_t. In the third the total fits, but twice
    // 0x40000000 is 2^31 as well, so the doubling needs its own check.
    const Case cases[] = {
        {"a colour missing", {1, 2}, {0}, VbError::SubscriptOutOfRange},
        {"total beyond 32 bits", {0x7FFFFFFF, 1}, {0, 0}, VbError::Overflow},
        {"doubled value beyond 32 bits", {0x40000000, 0}, {0, 0}, VbError::Overflow},
        {"total of 0", {0, 0}, {0, 0}, VbError::DivisionByZero},
    };
    for (const Case &c : cases) {
        Pie p;
        p.pie.GetData(c.values, c.colours);
        try {
            p.pie.DrawPIe(p.pic);
            ADD_FAILURE() << c.name;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), c.error) << c.name;
        }
        EXPECT_TRUE(p.rec.calls().isEmpty()) << c.name;
        EXPECT_EQ(p.pic.FillStyle, 4) << c.name;
    }
}

TEST(CLpiE, KeepsCopiesOfTheData)
{
    Pie p;
    std::vector<int32_t> values = {1, 1};
    p.pie.GetData(values, {0x11, 0x22});
    values = {1, 3};
    p.pie.DrawPIe(p.pic);
    // With the copied values 1, 1 the second sector is the lower half, from (80, 50). Had the
    // change to 1, 3 come through, it would start at (100, 30).
    EXPECT_EQ(p.rec.calls(QStringLiteral("pie")).last().args.mid(4), (QList<int>{80, 50, 120, 50}));
}

} // namespace varo
