/*
 * Checks the pixel layout that PrintSet works out for single pages: where a page starts in the
 * drawing, how much of it the page shows, and what the ruler, resource band and remark take. A
 * test sets the view models first, then fixes the page counts through grid() or by writing PnumX
 * and PnumY. page() then selects one page and returns its PicType. Lengths in centimetres become
 * pixels at 567 / 15 = 37.8 per cm, rounded.
 */
#include "pagefixture.h"

#include <gtest/gtest.h>

namespace varo {

TEST_F(PageFixture, FirstBarChartPageStartsAtTheTopLeftBesideTheTable)
{
    hdt->Rows = 100;
    hdt->FixW = 100;
    grid(1000);
    const PicType pic = page(0, 0);
    EXPECT_EQ(pic.OffsetMainPicX, 0);
    EXPECT_EQ(pic.OffsetMainPicY, 0);
    EXPECT_EQ(pic.OffsetPagePicX, 100);
    EXPECT_EQ(pic.UpTimeH, 38);
    EXPECT_EQ(pic.OffsetPagePicY, 38);
    // Margin, title band and ruler take 4 of the 29.7 cm; the 25.7 cm left are 971 pixels, so 48
    // whole rows of 20 fit.
    EXPECT_EQ(pic.MainPicH, 48 * 20);
    EXPECT_EQ(pic.AllPicW, 737);

    const PicType next = page(0, 1);
    EXPECT_EQ(next.OffsetMainPicY, 48 * 20);
    EXPECT_EQ(next.MainPicH, 52 * 20);
    EXPECT_EQ(next.UpTimeH, 0);
}

TEST_F(PageFixture, OnePageBarChartShowsEveryRow)
{
    hdt->Rows = 40;
    grid(100);
    EXPECT_EQ(page(0, 0).MainPicH, 800);
    // 40 rows of 20 pixels plus the 38 of the ruler.
    EXPECT_EQ(page(0, 0).AllPicH, 838);
}

TEST_F(PageFixture, ColumnsStopAtTheRightMarginAndRepeatTheOverlap)
{
    struct Case
    {
        DrawType flag;
        int16_t column;
        int32_t left;
        int32_t width;
    };
    // Three columns of 794 pixels without aLLB; 1 cm (38 pixels) of overlap.
    const Case cases[] = {
        {横道图, 0, 0, 737},        {横道图, 1, 737 - 38, 794}, {横道图, 2, 1531 - 76, 737},
        {双代号, 2, 1531 - 76, 737}, {资源图, 2, 1531 - 76, 737}, {单代号, 2, 1531, 794},
    };
    set.LinkWidthCM = 1;
    hdt->Rows = 1;
    networkRows(1, 300);
    for (const Case &c : cases) {
        // The counts are written directly, so the case does not depend on how many pages the
        // drawing would need.
        set.Flag = c.flag;
        set.PnumX = 3;
        set.PnumY = 1;
        const PicType pic = page(c.column, 0);
        EXPECT_EQ(pic.OffsetMainPicX, c.left) << int(c.flag) << " " << c.column;
        EXPECT_EQ(pic.MainPicW, c.width) << int(c.flag) << " " << c.column;
    }
}

TEST_F(PageFixture, ResourceBandSitsUnderTheLastRowsWithinThePage)
{
    hdt->Rows = 100;
    hdt->blnShowRes = true;
    hdt->ResH = 200;
    grid(100);
    const int16_t last = int16_t(set.PnumY - 1);
    const PicType pic = page(0, last);
    EXPECT_EQ(pic.ResH, 200);
    Size size;
    set.CurPageSize(0, last, size);
    EXPECT_LE(pic.AllPicH, size.cy);

    // Four different values show which fields the call changes: with the band switched off, only
    // Top and Bottom are cleared.
    RECT band {1, 2, 3, 4};
    set.GetResRect(0, band);
    EXPECT_EQ(band.Top, pic.OffsetPagePicY + pic.MainPicH);
    EXPECT_EQ(band.Bottom, band.Top + 200);
    EXPECT_EQ(band.Right, size.cx);

    hdt->blnShowRes = false;
    band = {1, 2, 3, 4};
    set.GetResRect(0, band);
    EXPECT_EQ(band, (RECT {1, 0, 3, 0}));
}

TEST_F(PageFixture, RemarkBlockOnlyOnTheLastColumnAndPage)
{
    hdt->Rows = 100;
    set.SetRemark = true;
    set.PriRemarkW = 250;
    set.PriRemarkH = 150;
    grid(1000);
    ASSERT_EQ(std::make_pair(set.PnumX, set.PnumY), std::make_pair(2, 2));
    EXPECT_EQ(page(0, 1).RemarkW, 0);
    EXPECT_EQ(page(1, 0).RemarkW, 250);
    EXPECT_EQ(page(1, 0).RemarkH, 0);
    const PicType last = page(1, 1);
    EXPECT_EQ(last.RemarkH, 150);
    EXPECT_EQ(last.AllPicW, 737);
    // The remark's width comes out of the chart, not the page, so AllPicW stays 737.
    EXPECT_EQ(last.MainPicW, 737 - 250);
}

TEST_F(PageFixture, ResourceChartRowsBelowTheFirstAreTallerByTheTitleBand)
{
    set.Flag = 资源图;
    set.aLLB = true;
    set.SetTatal = true;
    set.PnumX = 1;
    set.PnumY = 3;
    const int32_t first = page(0, 0).MainPicH;
    const int32_t second = page(0, 1).MainPicH;
    // The title band of 1.5 cm is 56.7 pixels, rounded to 57.
    EXPECT_EQ(second - first, 57);
}

} // namespace varo
