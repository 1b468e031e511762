#include "hdtplan.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "hdtdraw/hdtscreen.h"
#include "views/chdt.h"

namespace varo {
namespace {

class HdtScreenTest : public HdtPlan
{
protected:
    //! The screen of the plan on a white ruler strip 50 pixels high over a white canvas.
    void drawScreen()
    {
        view->SetLeftDay(d0());
        ruler.fill(Qt::white);
        canvas.fill(Qt::white);
        DrawHdtScreen({scene(), *view->mCalendar, false, 0}, ruler, canvas);
    }

    QImage ruler = QImage(640, 50, QImage::Format_RGB32);
    QImage canvas = QImage(640, 240, QImage::Format_RGB32);
};

// The grid scrolled down three rows: the chart follows, its rows level with the grid's below the strip.
TEST_F(HdtScreenTest, TheGridsTopRowIsDrawnRightBelowTheRulerStrip)
{
    grid.top = 4;
    drawScreen();
    const auto twipsPerPixel = int32_t(vb::Round(ScreenMetrics::current().twipsPerPixelY()));
    const double pixelsPerRow = grid.RowHeight(1) / double(twipsPerPixel);
    EXPECT_EQ(view->OffsetY, int32_t(vb::Round(3 * pixelsPerRow - ruler.height())));
    EXPECT_EQ(ps.Flag, 横道图);
    EXPECT_EQ(ps.Device, 窗体);
}

TEST_F(HdtScreenTest, OnlyPickedWorksAreFramedInGreen)
{
    for (const bool picked : {false, true}) {
        view->SelTasks = std::make_shared<CTasks>();
        if (picked)
            view->SelTasks->Add(works->Item(u"2"_qs));
        drawScreen();
        const RECT box = view->GetTaskRect(work(2));
        EXPECT_EQ(canvas.pixel(box.Left, box.Top) == qRgb(0, 255, 0), picked) << picked;
        EXPECT_EQ(canvas.pixel(box.Left, box.Bottom) == qRgb(0, 255, 0), picked) << picked;
    }
}

} // namespace
} // namespace varo
