// The buffers behind the thumbnails and the table headings in the ruler bands.
#include "pagedrawfixture.h"

#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/recordingsurface.h"
#include "pagedraw/pagebuffers.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"

#include <QImage>
#include <set>

namespace varo {

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

class TableHeaders : public PageDrawFixture
{
protected:
    TableHeaders() { pass.mMeta.GetOBJ(picture); }

    //! Headings drawn into the box from (10, 100) to y 300: band tops of the texts.
    std::multiset<int> bandTops(bool withBottom = true)
    {
        RECT box{10, 100, 0, 300};
        DrawTableHeaders(set, &grid, pass, target, box, withBottom);
        std::multiset<int> tops;
        for (const gfx::RecordingSurface::Call &call : surface.calls(u"drawText"_qs))
            tops.insert(call.args[1]);
        return tops;
    }

    //! x of the vertical lines drawn.
    std::set<int> verticals() const
    {
        std::set<int> xs;
        for (const gfx::RecordingSurface::Call &call : surface.calls(u"line"_qs))
            if (call.args[0] == call.args[2])
                xs.insert(call.args[0]);
        return xs;
    }

    gfx::RecordingSurface surface;
    DrawObject picture{&surface};
    PageTarget target{picture, nullptr, {800, 600}};
};

struct BandCase
{
    bool singlePage;
    int16_t row;
    bool everyPage;
    bool bottomRuler;
    bool withBottom;
    std::multiset<int> tops;
};

// The top band spans 100 to 138, the bottom band 262 to 300; each has both headings.
TEST_F(TableHeaders, EachPageRowGetsTheBandsItsRulersHave)
{
    const BandCase cases[] = {
        {false, 1, false, true, true, {100, 100, 262, 262}}, // the buffer gets both bands
        {false, 1, false, false, true, {100, 100}},
        {false, 1, false, true, false, {100, 100}},          // the bar chart over a resource band
        {true, 0, false, true, true, {100, 100}},            // first of three rows
        {true, 1, false, true, true, {}},
        {true, 2, false, true, true, {262, 262}},
        {true, 1, true, true, true, {100, 100, 262, 262}},   // rulers on every page
    };
    set.PnumY = 3;
    for (const BandCase &c : cases) {
        surface.clear();
        pass.SinglePage = c.singlePage;
        pass.PageRow = c.row;
        set.SetTatal = c.everyPage;
        set.SetDownTatal = c.bottomRuler;
        EXPECT_EQ(bandTops(c.withBottom), c.tops) << c.singlePage << " row " << c.row;
    }
}

TEST_F(TableHeaders, CellsFollowTheVisibleGridColumns)
{
    bandTops();
    EXPECT_EQ(verticals(), (std::set<int>{110, 160}));
    QStringList texts;
    for (const gfx::RecordingSurface::Call &call : surface.calls(u"drawText"_qs))
        texts << call.text;
    EXPECT_EQ(texts, (QStringList{u"名称"_qs, u"工期"_qs}));

    surface.clear();
    grid.widths[1] = 0;
    bandTops();
    EXPECT_EQ(verticals(), std::set<int>{60});
}

TEST_F(TableHeaders, NoHeadingsWithoutABarChartOrATable)
{
    set.Flag = 双代号;
    EXPECT_TRUE(bandTops().empty());
    set.Flag = 横道图;
    hdt->GridsWidth.clear();
    EXPECT_TRUE(bandTops().empty());
    EXPECT_TRUE(surface.calls().isEmpty());
}

TEST_F(TableHeaders, TheResourceChartsEmptyHeadingsHaveNoWidth)
{
    pass.SavedFlag = 资源图;
    set.Flag = 资源图;
    RECT box{10, 100, 0, 300};
    DrawTableHeaders(set, &grid, pass, target, box, true);
    EXPECT_EQ(verticals(), std::set<int>{10});
    EXPECT_EQ(surface.calls(u"line"_qs).size() - 3, 2u); // three cells at the left edge, the band's two rules
    EXPECT_EQ(box.Right, 10);
}

class ChartBuffers : public PageDrawFixture
{
protected:
    ChartBuffers()
    {
        pass.Pic2 = QImage(1000, 400, QImage::Format_RGB32);
        pass.Pic2.fill(Qt::gray);
        pass.Pic3 = QImage(1000, 400, QImage::Format_RGB32);
        pass.Pic3.fill(Qt::gray);
        set.PnumX = 2;
        SetPageLeftDay(set, project);
    }
};

TEST_F(ChartBuffers, TheChartBufferHoldsTheWholeDrawingOnceUntilItIsDirtyAgain)
{
    hdt->OffsetY = 40;
    pass.FirstCol = 1;
    const QPoint first = RenderChartBuffer(set, plan(), charts(), pass);
    set.GetCurRect(1, 0);
    EXPECT_EQ(first, QPoint(set.CurPagePicture().OffsetMainPicX, 0));
    EXPECT_EQ(hdt->OffsetY, 0);
    EXPECT_EQ(pass.BufCol, 1);
    EXPECT_FALSE(pass.ChartDirty);
    // Work 1 on days 0-5 right of the 150-pixel table, the axis a day early, in row 1.
    EXPECT_EQ(pass.Pic2.pixel(150 + 70, 10), qRgb(255, 0, 0));
    EXPECT_EQ(pass.Pic2.pixel(150 + 70, 30), White);

    pass.Pic2.fill(Qt::gray);
    RenderChartBuffer(set, plan(), charts(), pass);
    EXPECT_EQ(pass.Pic2.pixel(150 + 70, 10), qRgb(160, 160, 164));
}

TEST_F(ChartBuffers, TheRulerBufferHasTheBottomBandAboveTheTopBandWithItsHeadings)
{
    set.SetDownTatal = true;
    RenderRulerBuffer(set, plan(), charts(), pass, true);
    // The heading line between the two columns at x 100, in the bottom band (0 to 38) and the top band (38 to 76).
    EXPECT_EQ(pass.Pic3.pixel(100, 20), Black);
    EXPECT_EQ(pass.Pic3.pixel(100, 38 + 20), Black);
    // The ruler starts right of the table, its marks run through the chart area below.
    EXPECT_EQ(pass.Pic3.pixel(120, 200), White);

    set.SetDownTatal = false;
    RenderRulerBuffer(set, plan(), charts(), pass, false);
    EXPECT_EQ(pass.Pic3.pixel(100, 38 + 20), Black); // a day line of the band, which starts at x 0
    EXPECT_EQ(pass.Pic3.pixel(110, 20), White);
}

TEST_F(ChartBuffers, TheNetworksInfoBarMovesBothBandsRight)
{
    pass.SavedFlag = 双代号;
    set.Flag = 双代号;
    SetPageLeftDay(set, project);
    // Day lines every 20 pixels from x 0; with the info bar from x 250. Row 59 lies above the day numbers.
    for (bool infoBar : {false, true}) {
        dwlt->bShowInfoBar = infoBar;
        RenderRulerBuffer(set, plan(), charts(), pass, true);
        EXPECT_EQ(pass.Pic3.pixel(340, 38 + 21), infoBar ? White : Black) << infoBar;
        EXPECT_EQ(pass.Pic3.pixel(350, 38 + 21), infoBar ? Black : White) << infoBar;
    }
}

TEST_F(ChartBuffers, KindsWithoutATimeAxisLeaveTheRulerBufferBlank)
{
    for (DrawType kind : {单代号, 其他, 画WBS树}) {
        pass.SavedFlag = kind;
        set.Flag = kind;
        RenderRulerBuffer(set, plan(), charts(), pass, true);
        EXPECT_EQ(pass.Pic3.pixel(100, 20), White) << kind;
        EXPECT_EQ(pass.Pic3.pixel(500, 50), White) << kind;
    }
}

} // namespace

} // namespace varo
