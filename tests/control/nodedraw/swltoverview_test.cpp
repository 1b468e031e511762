// The overview strip's outline: the whole network at the strip's own scale,
// whatever scale and offsets the page model holds for the canvas.
#include "swltscene.h"

#include "model/ctask.h"
#include "nodedraw/swltoverview.h"
#include "views/cswlt.h"

namespace varo {
namespace {

class SwltOverviewDrawing : public SwltDrawing
{
protected:
    SwltOverviewDrawing()
    {
        placed(1, 0, 0, 0)->join1 = u"2;"_qs;
        placed(2, 400, 200, 0);
        // The canvas is zoomed and scrolled: the strip takes neither.
        view->setPFDSX(1.5f);
        view->OffsetX = 300;
        view->OffsetY = 120;
    }

    void drawAt(float scale, QSize strip = QSize(300, 80))
    {
        rec.clear();
        SwltScene s = scene(target, strip);
        s.ownScale = scale;
        DrawSwltOverview(meta, s, gfx::colors::White);
    }
};

TEST_F(SwltOverviewDrawing, TheWholeNetworkInOutlineAtTheStripsScale)
{
    struct Case
    {
        const char *name;
        float scale;
        QSize strip;
        QList<QList<int>> frames;
    };
    // Scales below and above what the page model keeps for a chart; at 12 the
    // second box lies beyond the strip and is passed over.
    const Case cases[] = {
        {"a large network", 0.05f, {300, 80}, {{0, 0, 6, 3}, {20, 10, 20 + 6, 10 + 3}}}, // 113 x 57 at 0.05: 5.65, 2.85
        {"a network of a few boxes", 0.1f, {300, 80}, {{0, 0, 11, 6}, {40, 20, 40 + 11, 20 + 6}}},
        {"a strip far larger than the network", 12.0f, {2000, 1000}, {{0, 0, 1356, 684}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        drawAt(k.scale, k.strip);
        // Cleared first: the whole strip and a pixel beyond, in the background.
        ASSERT_FALSE(rec.calls().isEmpty());
        const auto clear = rec.calls().first();
        EXPECT_EQ(clear.name, u"polygon"_qs);
        EXPECT_EQ(clear.brush.color, 0xFFFFFFu);
        QList<QList<int>> frames;
        for (const auto &call : rec.calls(u"rectangle"_qs))
            frames << call.args;
        EXPECT_EQ(frames, k.frames);
        EXPECT_TRUE(rec.calls(u"text"_qs).isEmpty());
        EXPECT_FALSE(calls(u"line"_qs, Red).isEmpty()) << "the relation line";
        EXPECT_EQ(view->PFDSX(), 1.5f);
        EXPECT_EQ(view->OffsetX, 300);
    }
}

TEST_F(SwltOverviewDrawing, AStripWithoutAScaleIsOnlyCleared)
{
    drawAt(0);
    ASSERT_EQ(rec.calls().size(), 1);
    EXPECT_EQ(rec.calls().first().name, u"polygon"_qs);
}

} // namespace
} // namespace varo
