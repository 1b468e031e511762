// Whole pages and thumbnails: where each page lies, what each chart kind
// shows on it, and what a page leaves of the page model.
#include "pagedrawfixture.h"

#include "printsetmembers.h"
#include "qstringprinter.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/pagemessages.h"
#include "device/paintersurface.h"
#include "device/recordingsurface.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagebody.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"

#include <QImage>
#include <stdexcept>

namespace varo {

namespace {

constexpr QRgb White = 0xFFFFFFFF;

class DrawPageTest : public PageDrawFixture
{
protected:
    //! Page (c, r) drawn whole on a white picture at zoom 1.
    QImage drawn(int16_t c, int16_t r)
    {
        QImage image(900, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            gfx::PainterSurface surface(&image);
            DrawObject picture(&surface);
            PageTarget target{picture, &image, image.size()};
            pass.PageCol = c;
            pass.PageRow = r;
            drawPage(target);
        }
        return image;
    }
};

struct OriginCase
{
    bool everyPage;
    int16_t c;
    int16_t r;
    int32_t xa;
    int32_t ya;
};

// Margins of 1.5 cm are 56.7 pixels, the title band too, the ruler band 37.8.
TEST_F(DrawPageTest, PagesOfAThreeByTwoGridTakeMarginsAndTitleOnTheOuterPagesOnly)
{
    const OriginCase cases[] = {
        {false, 0, 0, 5 + 57, 5 + 57 + 57}, {false, 1, 0, 5, 5 + 57 + 57}, {false, 2, 0, 5, 5 + 57 + 57},
        {false, 0, 1, 5 + 57, 5},           {false, 1, 1, 5, 5},           {false, 2, 1, 5, 5},
        {true, 2, 1, 5 + 57, 5 + 57 + 57},
    };
    set.PnumX = 3;
    set.PnumY = 2;
    set.SetRemark = true;
    set.PriRemarkW = 100;
    for (const OriginCase &c : cases) {
        set.aLLB = c.everyPage;
        PageSpot spot;
        spot.c = c.c;
        spot.r = c.r;
        spot.base = {5, 5};
        PlacePage(set, pass, spot);
        EXPECT_EQ(spot.xa, c.xa) << c.c << "," << c.r;
        EXPECT_EQ(spot.ya, c.ya) << c.c << "," << c.r;
        EXPECT_EQ(spot.x0, spot.xa);
        EXPECT_EQ(spot.y0, spot.ya + (c.r == 0 ? 38 : 0));
        // The remark block at the right narrows the body of the last column.
        EXPECT_EQ(spot.w, spot.S.cx - (c.c == 2 ? 100 : 0));
    }
}

TEST_F(DrawPageTest, TheBarChartPageShowsItsHeadingsAndBarsBelowTheRuler)
{
    SetPageLeftDay(set, project);
    const QImage page = drawn(0, 0);
    // Page origin (57, 114), body from y 152; the table is 150 pixels wide, the axis starts a day early.
    EXPECT_EQ(page.pixel(57 + 100, 130), qRgb(0, 0, 0));       // heading cell's right line
    EXPECT_EQ(page.pixel(57 + 150 + 70, 162), qRgb(255, 0, 0)); // work 1, days 0-5, row 1
    EXPECT_EQ(page.pixel(57 + 150 + 170, 182), qRgb(0, 0, 255)); // work 2, days 5-10, row 2
    EXPECT_EQ(page.pixel(57 + 150 + 70, 182), White);
}

TEST_F(DrawPageTest, ALaterPageColumnShowsItsPartOfTheDrawing)
{
    set.HDT_drawPFDSX = 4;
    set.PnumX = 2;
    SetPageLeftDay(set, project);
    const QImage page = drawn(1, 0);
    // At scale 4 work 2 spans 600 + 80 x (6 .. 11) in the drawing and this page starts 737 pixels in;
    // the title band and the ruler band put the body at y 57 + 227 + 151, rows are 80 pixels.
    const int y0 = 57 + 227 + 151;
    EXPECT_EQ(page.pixel(1080 - 737 + 40, y0 + 120), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(1080 - 737 - 40, y0 + 120), White);
    EXPECT_EQ(page.pixel(1080 - 737 - 40, y0 + 40), qRgb(255, 0, 0));
}

// The single-code network's boxes stand at their layout positions; a page
// shows its part of the drawing and the view's offsets come back after it.
TEST_F(DrawPageTest, ASingleCodePageShowsTheBoxesOfItsPartOfTheNetwork)
{
    set.Flag = 单代号;
    pass.SavedFlag = 单代号;
    set.PnumX = 2;
    PageSpot spot;
    spot.c = 1; // on the zoom view, whose printer has no unprintable edge here
    PlacePage(set, pass, spot);
    ASSERT_GT(spot.P.OffsetMainPicX, 200);
    CTask &first = add(11, 0, 5, 0);
    CTask &second = add(12, 5, 10, 0);
    for (CTask *work : {&first, &second})
        work->drawNum = 1;
    first.Cx2 = 20;
    first.Cy2 = 50;
    second.Cx2 = spot.P.OffsetMainPicX + 100;
    second.Cy2 = 50;
    swlt->OffsetX = 0;
    const QImage page = drawn(1, 0);
    // The critical frame is two pixels wide, red; the box is 57 pixels high.
    EXPECT_EQ(page.pixel(spot.x0 + 100, spot.y0 + 50 + 28), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(spot.x0 + 95, spot.y0 + 50 + 28), White);
    EXPECT_EQ(page.pixel(spot.x0 + 20, spot.y0 + 50 + 28), White) << "the first box lies on page 0";
    EXPECT_EQ(swlt->OffsetX, 0);
    EXPECT_EQ(swlt->OffsetY, 0);
}

TEST_F(DrawPageTest, APageGivesTheTimeScaledViewItsFirstShownDayBack)
{
    const std::pair<DrawType, TimeScaledView *> views[] = {{横道图, hdt.get()}, {双代号, dwlt.get()}, {资源图, zyt.get()}};
    for (const auto &[kind, view] : views) {
        set.Flag = kind;
        pass.SavedFlag = kind;
        view->SetLeftDay(d0() + 3);
        drawn(0, 0);
        EXPECT_EQ(view->LeftDay, d0() + 3) << kind;
    }
}

TEST_F(DrawPageTest, KindsWithoutABodyLeaveTheBodyBlank)
{
    for (DrawType kind : {资源图, 其他, 画WBS树}) {
        set.Flag = kind;
        pass.SavedFlag = kind;
        const QImage page = drawn(0, 0);
        for (int y = 200; y < 800; y += 50)
            EXPECT_EQ(page.pixel(400, y), White) << kind << " " << y;
    }
}

//! A picture whose every rectangle fails, as a printer that goes away mid-page.
class FailingSurface : public gfx::RecordingSurface
{
public:
    void rectangle(int, int, int, int) override { throw std::runtime_error("printer gone"); }
};

TEST_F(DrawPageTest, APageWhoseDrawingFailsLeavesThePageModelAsItWas)
{
    set.SetDownTatal = true;
    set.bShowTimeScale = false;
    set.PreviewPFDSX = 0.25f;
    set.setPFDSX(0.5f);
    hdt->OffsetY = 17;
    SetPageLeftDay(set, project);
    const PrintSetMembers before = printSetMembers(set);
    FailingSurface surface;
    DrawObject printer(&surface);
    PageTarget target{printer, nullptr, {4960, 7016}, true, 2.4, 2.4};
    EXPECT_THROW(drawPage(target), std::runtime_error);
    EXPECT_EQ(changedMembers(before, printSetMembers(set)), QStringList());
}

struct RefusalCase
{
    const char *what;
    float marginCm;
    int32_t rowTwips;
    float dayWidth;
    QString message;
};

TEST_F(DrawPageTest, SettingsThatLeaveNoRoomAreRefusedBeforeAnythingIsDrawn)
{
    const RefusalCase cases[] = {
        {"margins", 11, 300, 20, pagemessages::noRoomAcross()},
        {"row height", 1.5f, 0, 20, pagemessages::noRoomForRow()},
        {"day width", 1.5f, 300, 0, QString()},
    };
    for (const RefusalCase &c : cases) {
        set.bLcm = set.bRcm = c.marginCm;
        hdt->RowHeight = c.rowTwips;
        set.setUnitX(c.dayWidth);
        gfx::RecordingSurface surface;
        DrawObject picture(&surface);
        PageTarget target{picture, nullptr, {900, 1200}};
        try {
            drawPage(target);
            ADD_FAILURE() << c.what;
        } catch (const VbError &error) {
            EXPECT_EQ(error.number(), VbError::InvalidArgument) << c.what;
            if (!c.message.isEmpty())
                EXPECT_EQ(error.description(), c.message) << c.what;
            else
                EXPECT_FALSE(error.description().isEmpty()) << c.what;
        }
        EXPECT_TRUE(surface.calls().isEmpty()) << c.what;
    }
}

class ThumbnailTest : public PageDrawFixture
{
protected:
    static constexpr QRgb Grey = 0xFF808080;
    static constexpr QRgb Green = 0xFF00FF00;

    ThumbnailTest()
    {
        set.PrintMarginX = set.PrintMarginY = 0.5f; // 18.9 pixels
        set.SetDownTatal = true;
        set.PnumX = 1;
        set.PnumY = 1;
        pass.ThumbW = set.Pwidth();
        pass.ThumbH = set.Pheight();
        // The chart buffer is green, the ruler buffer white with a black column at x 300.
        pass.Pic2 = QImage(800, 1200, QImage::Format_RGB32);
        pass.Pic2.fill(Qt::green);
        pass.Pic3 = QImage(800, 1200, QImage::Format_RGB32);
        pass.Pic3.fill(Qt::white);
        for (int y = 0; y < 1200; ++y)
            pass.Pic3.setPixel(300, y, qRgb(0, 0, 0));
        grid.cols = 1;
    }

    QImage composed(QPoint corner)
    {
        QImage image(900, 1300, QImage::Format_RGB32);
        image.fill(Grey);
        gfx::PainterSurface surface(&image);
        DrawObject picture(&surface);
        PageTarget target{picture, &image, image.size()};
        ComposeThumbnailPage(set, project, remarks, pass, target, corner, {0, 0});
        return image;
    }
};

TEST_F(ThumbnailTest, TheSheetShowsTheChartBufferWithTheRulerBufferLaidOverIt)
{
    const QImage page = composed({30, 30});
    EXPECT_EQ(page.pixel(5, 5), Grey);
    EXPECT_EQ(page.pixel(30 - 10, 30 - 10), White);                // the unprintable edge of the sheet
    EXPECT_EQ(page.pixel(30 + 57 + 100, 30 + 114 + 38 + 50), Green); // body from the chart buffer
    EXPECT_EQ(page.pixel(30 + 57 + 300, 30 + 114 + 38 + 50), qRgb(0, 0, 0)); // the ruler's marks over it
    EXPECT_EQ(page.pixel(30 + 57 + 100, 30 + 114 + 10), White);     // the top band: white in the ruler buffer
    EXPECT_EQ(page.pixel(30 + 57 + 300, 30 + 114 + 10), qRgb(0, 0, 0));
}

TEST_F(ThumbnailTest, TheLastRowTakesItsBottomBandFromTheTopOfTheRulerBuffer)
{
    for (int x = 0; x < 800; ++x)
        pass.Pic3.setPixel(x, 5, qRgb(0, 0, 0));
    const QImage page = composed({30, 30});
    PageSpot spot;
    spot.thumbnail = true;
    spot.base = {30, 30};
    PlacePage(set, pass, spot);
    ASSERT_GT(spot.P.DownTimeH, 0);
    const int bandTop = int(vb::Round(spot.ya + spot.P.AllPicH - set.bRulerHeight()));
    EXPECT_EQ(page.pixel(spot.xa + 100, bandTop + 5), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(spot.xa + 100, bandTop + 10), White);
}

} // namespace

} // namespace varo
