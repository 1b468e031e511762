/*
 * Checks how the views turn dates and rows into pixels and back. A date goes through the ruler to
 * an unscaled axis position, the scroll offset is taken off, and the zoom multiplies the rest; the
 * inverse methods undo this in reverse order. The tests for the time-scaled views run once for
 * each type, and the code view is checked only for its zoom.
 */
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cswlt.h"
#include "views/czyt.h"

#include "axistesting.h"

#include <gtest/gtest.h>

namespace varo {

using axistesting::serial;

namespace {

const double D0 = serial(2001, 1, 1);

// A view at zoom \a zoom, scrolled to (\a offsetX, \a offsetY), rows of
// 300 twips, on an axis from D0 at 20 pixels a day with days 10 to 14 at 5.
template<typename View>
void setUp(View &view, float zoom, int32_t offsetX, int32_t offsetY)
{
    view.RulerSet->Ruler(0)->setStartDate(D0);
    view.RulerSet->Ruler(0)->setUnitX(20);
    // Days 10 to 14 take 25 pixels instead of 100, and later days return to 20 pixels each, so day
    // 20 lies at 200 + 25 + 100 = 325.
    view.RulerSet->InsertRuler(D0 + 10, 5)->setUnitX(5);
    view.setPFDSX(zoom);
    view.OffsetX = offsetX;
    view.OffsetY = offsetY;
    view.RowHeight = 300;
}

} // namespace

template<typename View>
class ViewMapping : public ::testing::Test
{
protected:
    View view;
};

using TimeScaledViews = ::testing::Types<CHDT, CDWLT, CZYT>;
TYPED_TEST_SUITE(ViewMapping, TimeScaledViews);

TYPED_TEST(ViewMapping, StartsUnscaledSoTheInverseMappingsNeverDivideByZero)
{
    EXPECT_EQ(this->view.PFDSX(), 1);
    EXPECT_EQ(this->view.GetXPos(30), 30);
    // NaN needs its own case, since a plain test for zoom <= 0 is false for it.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        this->view.setPFDSX(bad);
        EXPECT_EQ(this->view.PFDSX(), 1) << bad;
    }
    // No row height: every y is row 0 rather than a division by zero.
    EXPECT_EQ(this->view.GetYPos(45), 0);
}

TYPED_TEST(ViewMapping, DatesAndRowsMapToPixelsAndBack)
{
    struct Case
    {
        float zoom;
        int32_t offsetX;
        int32_t offsetY;
        double day; // days after D0
        float expectedX;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},
        {1, 0, 0, 12.5, 200 + 12.5f},
        {2, 100, -30, 3, (60 - 100) * 2},
        {0.5f, 40, 20, 20, (200 + 25 + 100 - 40) * 0.5f},
    };
    for (const Case &c : cases) {
        // A new view for each case, because setUp inserts a ruler segment and would insert it
        // again into a shared view.
        TypeParam v;
        setUp(v, c.zoom, c.offsetX, c.offsetY);
        SCOPED_TRACE(c.day);
        const float x = v.GetDateX(D0 + c.day);
        EXPECT_FLOAT_EQ(x, c.expectedX);
        EXPECT_DOUBLE_EQ(v.GetXDate(x), D0 + c.day);
        EXPECT_FLOAT_EQ(v.GetXPos(v.GetPosX(123.25f)), 123.25f);
        for (float row : {0.0f, 3.0f, 7.5f})
            EXPECT_NEAR(v.GetYPos(v.GetPosY(row)), row, 1e-5) << row;
        // 300 twips are 20 pixels at 15 twips per pixel.
        EXPECT_FLOAT_EQ(v.GetPosY(3), (60 - float(c.offsetY)) * c.zoom);
    }
}

TYPED_TEST(ViewMapping, SetLeftDayScrollsTheDayToTheLeftEdge)
{
    TypeParam &v = this->view;
    setUp(v, 2, 0, 0);
    v.SetLeftDay(D0 + 12);
    // The offset is in unscaled axis units, so zoom 2 does not change it: 200 + 2 * 5 = 210.
    EXPECT_EQ(v.OffsetX, 210);
    EXPECT_EQ(v.LeftDay, D0 + 12);
    EXPECT_EQ(v.GetDateX(D0 + 12), 0);
    v.SetLeftDay(D0 + 10.5); // axis position 202.5, to the even neighbour
    EXPECT_EQ(v.OffsetX, 202);
    v.setStartDate(D0 + 1);
    EXPECT_EQ(v.RulerSet->Ruler(0)->StartDate(), D0 + 1);
}

TEST(ViewMapping, TimeAndDateAtAPixelAgree)
{
    CHDT hdt;
    setUp(hdt, 1.5f, 17, 0);
    CDWLT dwlt;
    setUp(dwlt, 0.7f, -40, 0);
    // The sweep starts left of the start date in both views and runs past the narrow days.
    for (float x = -50; x < 600; x += 3.7f) {
        EXPECT_EQ(hdt.GetXTime(x), hdt.GetXDate(x)) << x;
        EXPECT_EQ(dwlt.GetXTime(x), dwlt.GetXDate(x)) << x;
    }
}

TEST(ViewMapping, SingleCodeViewStartsUnscaledToo)
{
    CSWLT swlt;
    EXPECT_EQ(swlt.PFDSX(), 1);
    swlt.setPFDSX(0);
    EXPECT_EQ(swlt.PFDSX(), 1);
    swlt.setPFDSX(2.5f);
    EXPECT_EQ(swlt.PFDSX(), 2.5f);
}

TEST(CHDT, GridsAllWidthAddsTheLeadingNumbers)
{
    struct Case
    {
        const char16_t *widths;
        int32_t total;
    };
    // Each entry counts by its leading number, so "7;x;8px;" gives 7 + 0 + 8 = 15. Halves round to
    // the even neighbour: 12.5 to 12, 13.5 to 14.
    const Case cases[] = {
        {u"1000;1185;", 2185}, {u"12.5;", 12}, {u"13.5;", 14}, {u"", 0}, {u"7;x;8px;", 15},
    };
    CHDT hdt;
    for (const Case &c : cases) {
        hdt.GridsWidth = QString::fromUtf16(c.widths);
        EXPECT_EQ(hdt.GridsAllWidth(), c.total) << hdt.GridsWidth.toStdString();
    }
}

} // namespace varo
