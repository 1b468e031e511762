#include "pagefixture.h"
#include "vberrortesting.h"

#include "base/vbnumbers.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// Checks each page of the current grid against its paper: every chart row
// is shown exactly once, and what a page holds fits the page.
void expectPagesHoldTheChart(PrintSet &set, double rowPixels, int32_t rows)
{
    double shown = 0;
    for (int16_t r = 0; r < set.PnumY; ++r) {
        set.GetCurRect(0, r);
        const PicType pic = set.CurPagePicture();
        Size size;
        set.CurPageSize(0, r, size);
        shown += pic.MainPicH / rowPixels;
        const bool last = r + 1 == set.PnumY;
        double carried = pic.AllPicH;
        if (set.aLLB || r == 0)
            carried += set.bTitle();
        if (last || set.aLLB)
            carried += set.curTLH * 567 / 15.0;
        EXPECT_LE(carried, size.cy + 1) << "page row " << r;
        if (set.PnumY > 1 && last && !set.SetDownTatal && !set.blnShowRes() && !set.bShowHdtTL) {
            EXPECT_GT(pic.MainPicH, 0) << "an empty last page was counted";
        }
    }
    EXPECT_NEAR(shown, rows, 0.01);
}

} // namespace

TEST_F(PageFixture, BarChartPagesAcrossAndDown)
{
    struct Case
    {
        int32_t rows;
        std::pair<int32_t, int32_t> pages;
    };
    // A page takes 48 rows first, 56 in the middle, 53 last, 45 alone.
    const Case cases[] = {{0, {2, 1}}, {45, {2, 1}}, {46, {2, 2}}, {100, {2, 2}}, {101, {2, 2}},
                          {102, {2, 3}}, {200, {2, 4}}};
    for (const Case &c : cases) {
        hdt->Rows = c.rows;
        EXPECT_EQ(grid(1000), c.pages) << c.rows;
        expectPagesHoldTheChart(set, 20, c.rows);
    }
    hdt->Rows = 10;
    EXPECT_EQ(grid(0), std::make_pair(1, 1));
}

TEST_F(PageFixture, LastPageHoldsNoMoreRowsThanItHasRoomFor)
{
    // 48 + 56 + 55 rows: the last page has room for 53, so four pages.
    hdt->Rows = 159;
    EXPECT_EQ(grid(100).second, 4);
    expectPagesHoldTheChart(set, 20, 159);
}

TEST_F(PageFixture, PagesOfEqualRoomFilledExactlyCountNoEmptyPage)
{
    set.aLLB = true;
    set.SetTatal = true;
    hdt->Rows = 3 * 45; // every page takes 45 rows
    EXPECT_EQ(grid(100).second, 3);
    expectPagesHoldTheChart(set, 20, hdt->Rows);
}

TEST_F(PageFixture, EveryPageLayoutCoversTheRowsAndFitsThePaper)
{
    struct Options
    {
        bool aLLB, perRow, bottomRuler, legend, resources;
    };
    const Options options[] = {
        {false, false, false, false, false}, {true, false, false, false, false}, {false, true, true, false, false},
        {true, true, true, true, false},     {false, false, true, true, true},   {true, false, false, false, true},
    };
    for (const Options &o : options) {
        set.aLLB = o.aLLB;
        set.SetTatal = o.perRow;
        set.SetDownTatal = o.bottomRuler;
        set.bShowHdtTL = o.legend;
        hdt->blnShowRes = o.resources;
        hdt->ResH = 150;
        for (int32_t rows = 1; rows < 400; rows += 13) {
            hdt->Rows = rows;
            grid(500);
            SCOPED_TRACE(testing::Message() << rows << " rows, options " << (&o - options));
            expectPagesHoldTheChart(set, 20, rows);
        }
    }
}

TEST_F(PageFixture, CountAtThePrintScaleAgreesWithTheCutAtThePreviewScale)
{
    set.aLLB = true;
    set.SetDownTatal = true;
    for (float preview : {0.3f, 0.55f, 1.0f, 2.0f}) {
        for (float print : {0.6f, 1.0f, 1.7f}) {
            for (int32_t rows : {30, 97, 250}) {
                hdt->Rows = rows;
                set.PreviewPFDSX = preview;
                set.setDrawPFDSX(print);
                set.setPFDSX(print); // as the preview counts the pages
                grid(400);
                set.setPFDSX(print * preview); // and then draws them
                SCOPED_TRACE(testing::Message() << preview << " " << print << " " << rows);
                double shown = 0;
                for (int16_t r = 0; r < set.PnumY; ++r)
                    shown += page(0, r).MainPicH / (20.0 * print * preview);
                EXPECT_NEAR(shown, rows, 0.2);
            }
        }
    }
}

// A network's or a tree's pages reach the drawing's far corner, at any
// print scale and preview's or printer's factor, in both orientations, with
// and without margins on every page (each then carries the title band), and
// the last page column and row start within it.
TEST_F(PageFixture, NetworkAndTreePagesCoverTheDrawingAndNothingPastIt)
{
    for (DrawType kind : {单代号, 画WBS树}) {
        for (bool landscape : {false, true}) {
            for (bool everyPage : {false, true}) {
                for (float preview : {0.3f, 1.0f, 2.0f}) {
                    for (float print : {0.6f, 1.0f, 1.7f}) {
                        set.Flag = kind;
                        set.aLLB = everyPage;
                        set.pWcm = landscape ? 29.7f : 21;
                        set.pHcm = landscape ? 21 : 29.7f;
                        set.PreviewPFDSX = preview;
                        set.setDrawPFDSX(print);
                        set.setPFDSX(print * preview); // the pages are counted as they are drawn
                        const double width = 3100, height = 1900;
                        grid(vb::CLng(print * preview * width), vb::CLng(print * preview * height));
                        SCOPED_TRACE(testing::Message() << int(kind) << " " << landscape << " " << everyPage << " "
                                                        << preview << " " << print);
                        const PicType last = page(int16_t(set.PnumX - 1), int16_t(set.PnumY - 1));
                        const double drawnW = print * preview * width, drawnH = print * preview * height;
                        // Without margins on every page, only the outer pages lose them: a drawing
                        // ending in the last margin of a column or row needs one more.
                        const double marginX = everyPage ? 0 : set.bR(), marginY = everyPage ? 0 : set.bDown();
                        EXPECT_GE(last.OffsetMainPicX + last.MainPicW, drawnW - 1);
                        EXPECT_LT(last.OffsetMainPicX, drawnW + marginX);
                        EXPECT_GE(last.OffsetMainPicY + last.MainPicH, drawnH - 1);
                        EXPECT_LT(last.OffsetMainPicY, drawnH + marginY);
                    }
                }
            }
        }
    }
}

TEST_F(PageFixture, FitToPaperSetsTheSmallerFactor)
{
    hdt->Rows = 100;
    set.blnFit = true;
    EXPECT_EQ(grid(1000), std::make_pair(1, 1));
    // Height 100 x 300/567 + 1.5 + 1 cm on 26.7 cm; width 26.46 cm on 18 cm.
    EXPECT_NEAR(set.drawPFDSX(), 26.7 / (100 * 300.0 / 567 + 2.5), 1e-5);

    set.Flag = 资源图;
    set.setDrawPFDSX(0.7f);
    EXPECT_EQ(grid(5000, 5000), std::make_pair(1, 1));
    EXPECT_EQ(set.drawPFDSX(), 0.7f);
}

TEST_F(PageFixture, RemarkAtTheRightWidensOnlyDrawingsWhosePagesShowIt)
{
    struct Case
    {
        DrawType flag;
        DeviceType device;
        bool below;
        int32_t widened;
    };
    const Case cases[] = {
        {横道图, 打印预览, false, 1375}, {双代号, 打印, false, 1375}, {资源图, 存图元, false, 1375},
        {横道图, 打印预览, true, 1000},  // a block below takes no width
        {横道图, 窗体, false, 1000},     {单代号, 打印预览, false, 1000},
        {画WBS树, 打印, false, 1000},    {其他, 打印预览, false, 1000},
    };
    set.SetRemark = true;
    set.PriRemarkW = 250;
    hdt->Rows = 1;
    for (const Case &c : cases) {
        set.Flag = c.flag;
        set.Device = c.device;
        set.SetRemarkHV = c.below;
        set.setDrawPFDSX(1.5f);
        set.setPFDSX(1.5f);
        int32_t maxx = 1000;
        int32_t maxy = 100;
        set.SetNumXY(maxx, maxy);
        EXPECT_EQ(maxx, c.widened) << int(c.flag) << " on device " << int(c.device) << " below " << c.below;
    }
}

TEST_F(PageFixture, NetworkFitToPaperLeavesRoomForTheTitleAndTheRuler)
{
    set.Flag = 双代号;
    set.blnFit = true;
    networkRows(40, 567); // 40 cm of rows, far taller than wide
    EXPECT_EQ(grid(100), std::make_pair(1, 1));
    // 26.7 cm between the margins hold the 1.5 cm title band, the 1 cm ruler and the rows.
    const float fit = set.drawPFDSX();
    EXPECT_NEAR(fit, 26.7 / (40 + 2.5), 1e-5);

    set.setPFDSX(fit);
    set.blnFit = false;
    EXPECT_EQ(grid(100).second, 1) << "the fitted drawing is one page";
}

TEST_F(PageFixture, LegendBandGrowsWithThePrintScale)
{
    set.bShowHdtTL = true;
    hdt->Rows = 1;
    for (const auto &[scale, cm] : {std::pair {1.4f, 1}, std::pair {1.6f, 2}}) {
        set.setDrawPFDSX(scale);
        grid(100);
        EXPECT_EQ(set.curTLH, cm) << scale;
    }
}

TEST_F(PageFixture, NetworkThatFitsTheFirstPageTakesOnePage)
{
    set.Flag = 双代号;
    networkRows(24, 567); // 24 cm under 4 cm of margin, title and ruler, and a 1.5 cm bottom margin
    EXPECT_EQ(grid(100).second, 1);
    networkRows(30, 567);
    EXPECT_EQ(grid(100).second, 2);
}

TEST_F(PageFixture, NetworkRemarkBelowTakesThePlaceOfRowsOnTheLastPage)
{
    set.Flag = 双代号;
    set.SetRemark = true;
    set.SetRemarkHV = true;
    // Rows of one pixel: the first page takes 971, a middle page 1123, a last page 1066 less the remark.
    struct Case
    {
        float remark;
        int32_t rows;
        int32_t pages;
        int32_t lastBody;
        int32_t ownRow;
    };
    const Case cases[] = {
        {0, 1500, 2, 529, 0},
        {1000, 1500, 3, 66, 0},  // 529 rows do not fit over the remark: the last page takes 66
        {1066, 1500, 3, 0, 1},   // the remark leaves no room: it gets a page row of its own
        {1066, 971 + 1123, 3, 0, 1},
    };
    for (const Case &c : cases) {
        set.PriRemarkH = c.remark;
        networkRows(c.rows, 15);
        SCOPED_TRACE(testing::Message() << c.remark << " " << c.rows);
        EXPECT_EQ(grid(100).second, c.pages);
        EXPECT_EQ(set.PResY, c.ownRow);
        const PicType last = page(0, int16_t(c.pages - 1));
        EXPECT_EQ(last.MainPicH, c.lastBody);
        EXPECT_EQ(last.RemarkH, int16_t(c.remark));
        EXPECT_EQ(page(0, 0).MainPicH + page(0, 1).MainPicH + (c.pages > 2 ? last.MainPicH : 0), c.rows);
    }
}

TEST_F(PageFixture, PageCountsAcrossAreWhatFits)
{
    struct Case
    {
        DrawType flag;
        bool aLLB;
        float overlapCm;
        int32_t maxx;
        int32_t across;
    };
    // A4 is 794 pixels wide, 680.6 between the 1.5 cm margins; 1 cm is 37.8 pixels.
    const Case cases[] = {
        {单代号, false, 0, 680, 1}, {单代号, false, 0, 681, 2}, {单代号, true, 0, 680, 1},
        {单代号, true, 0, 1361, 2}, {单代号, true, 0, 1362, 3}, {其他, true, 0, 680, 1},
        {横道图, false, 0, 680, 1}, {横道图, false, 0, 681, 2},
        // Two columns sharing 1 cm show 35 cm of drawing.
        {横道图, true, 1, 1323, 2}, {横道图, true, 1, 1324, 3},
    };
    hdt->Rows = 1;
    for (const Case &c : cases) {
        set.Flag = c.flag;
        set.aLLB = c.aLLB;
        set.LinkWidthCM = c.overlapCm;
        EXPECT_EQ(grid(c.maxx, 10).first, c.across) << int(c.flag) << " " << c.aLLB << " " << c.maxx;
    }
}

TEST_F(PageFixture, SettingsWithoutRoomForARowAreRefused)
{
    struct Case
    {
        const char *what;
        void (*spoil)(PrintSet &, CHDT &);
    };
    const Case cases[] = {
        {"a top margin taller than the paper", [](PrintSet &s, CHDT &) { s.bUPcm = 28; }},
        {"a row taller than a page", [](PrintSet &, CHDT &h) { h.RowHeight = 567 * 30; }},
        {"rows of no height", [](PrintSet &, CHDT &h) { h.RowHeight = 0; }},
        {"margins wider than the paper", [](PrintSet &s, CHDT &) { s.bLcm = 12; s.bRcm = 9; }},
        {"overlap as wide as the paper", [](PrintSet &s, CHDT &) { s.LinkWidthCM = 21; }},
    };
    for (const Case &c : cases) {
        set.bUPcm = set.bDOWNcm = set.bLcm = set.bRcm = 1.5f;
        set.LinkWidthCM = 0;
        hdt->RowHeight = 300;
        hdt->Rows = 100;
        c.spoil(set, *hdt);
        int32_t maxx = 1000;
        int32_t maxy = 0;
        try {
            set.SetNumXY(maxx, maxy);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::InvalidArgument) << c.what;
            EXPECT_TRUE(e.description().endsWith(QStringLiteral("请重新设置"))) << c.what;
        }
    }
}

} // namespace varo
