/*
 * Checks how selection marks are drawn and taken away by XOR on the canvas. Clicks go through
 * SeleObjectAdd, which changes the view's selection lists and paints the marks; SeleObjectShadow
 * paints the marks of what is selected, so a second painting erases them. Some tests compare the
 * pixels of an image that keeps its content between calls, the others read the calls a recording
 * surface noted down.
 */
#include "netwindow/dwltselectionmarks.h"

#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/recordingsurface.h"

#include "dwltfixture.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

//! A network with two works, their nodes and a picture, drawn on a white canvas.
struct MarkedNetwork
{
    explicit MarkedNetwork(float zoom) : f(zoom, 4)
    {
        f.work(1, 2, 8, 2, 1, 2);
        f.work(2, 2, 8, 4, 3, 4);
        f.node(1, 2, 2);
        f.node(2, 8, 2);
        f.picture(5, 12, 1, 30, 20);
        // A new QImage holds uninitialised pixels, so without the fill two canvases could not be
        // compared.
        canvas.fill(Qt::white);
    }

    QImage draw(const std::function<void(DrawObject &)> &paint)
    {
        {
            // The inner block ends the painting before the canvas is copied.
            gfx::PainterSurface surface(&canvas);
            DrawObject pic(&surface);
            paint(pic);
        }
        return canvas.copy();
    }

    // Sets the caught object as a hit test would, then applies the click; isSele must say whether
    // that object is already selected.
    void click(图元类型 type, int32_t id, int16_t shift, bool isSele)
    {
        f.view.CatchType = type;
        f.view.CatchName = QString::number(id);
        draw([&](DrawObject &pic) { marks.SeleObjectAdd(shift, pic, isSele); });
    }

    DwltFixture f;
    // Must come after f, since it is built on f's view.
    DwltSelectionMarks marks {f.view};
    QImage canvas {400, 200, QImage::Format_RGB32};
};

} // namespace

class DwltMarks : public ::testing::TestWithParam<float>
{
};

TEST_P(DwltMarks, DrawingTheMarksTwiceLeavesTheCanvasAsItWas)
{
    MarkedNetwork net(GetParam());
    const QImage blank = net.canvas.copy();
    net.click(实工作, 1, 0, false);
    net.click(节点, 1, 1, false);
    net.click(图片, 5, 1, false);
    const QImage marked = net.canvas.copy();
    EXPECT_NE(marked, blank);
    net.draw([&](DrawObject &pic) { net.marks.SeleObjectShadow(0, 0, pic); });
    EXPECT_EQ(net.canvas, blank);
    net.draw([&](DrawObject &pic) { net.marks.SeleObjectShadow(0, 0, pic); });
    EXPECT_EQ(net.canvas, marked);
}

TEST_P(DwltMarks, AShiftClickOnASelectedWorkErasesOnlyItsMark)
{
    MarkedNetwork only(GetParam());
    only.click(实工作, 2, 0, false);

    MarkedNetwork both(GetParam());
    both.click(实工作, 1, 0, false);
    both.click(实工作, 2, 1, false);
    both.click(实工作, 1, 0, true); // a plain click on a selected work changes nothing
    EXPECT_EQ(both.f.view.SeleDTasks->Count(), 2);
    // Leaves work 2 alone selected, and by XOR the canvas must match the one where work 1 was
    // never clicked.
    both.click(实工作, 1, 1, true);
    EXPECT_EQ(both.f.view.SeleDTasks->Count(), 1);
    EXPECT_EQ(both.canvas, only.canvas);

    both.click(节点, 2, 0, false); // a plain click elsewhere starts anew
    EXPECT_EQ(both.f.view.SeleDTasks->Count(), 0);
    EXPECT_EQ(both.f.view.SeleNodes->Count(), 1);
}

TEST_P(DwltMarks, ANodeMarkFollowsTheZoomAndOnePlaceGetsOneMark)
{
    const float zoom = GetParam();
    DwltFixture f(zoom, 4);
    auto first = f.node(1, 10, 2);
    auto twin = f.node(2, 10.2f, 2); // the same row and whole day
    QString k1 = QStringLiteral("1");
    QString k2 = QStringLiteral("2");
    f.view.SeleNodes->AddEx(first, k1);
    f.view.SeleNodes->AddEx(twin, k2);
    gfx::RecordingSurface surface;
    DrawObject pic(&surface);
    DwltSelectionMarks(f.view).SeleObjectShadow(3, 50, pic);
    // Two XOR circles at one place would cancel each other, so the twin must add none. At zoom 2
    // the circle has r = 8, cx = 200 and cy = 84.
    const auto circles = surface.calls(QStringLiteral("ellipse"));
    ASSERT_EQ(circles.size(), 1);
    const int r = int(4 * zoom);
    const int cx = int(100 * zoom);
    const int cy = int(40 * zoom) + 3 + 1; // shifted by 3 pixels, marks one pixel low; not across
    EXPECT_EQ(circles[0].args, (QList<int> {cx - r, cy - r, cx + r + 1, cy + r + 1}));
    EXPECT_EQ(circles[0].rop2, gfx::R2_XORPEN);
}

TEST(DwltHandles, APictureGetsEightGripsOutsideItsBoxHoweverFarRightItLies)
{
    // Six-pixel grips clockwise from the top left corner, each touching the box from outside; the
    // middle ones centre on 120 and 65, the midpoints of 100..141 and 50..80 in whole pixels.
    const RECT expected[] = {{94, 44, 100, 50},  {117, 44, 123, 50}, {141, 44, 147, 50}, {141, 62, 147, 68},
                             {141, 80, 147, 86}, {117, 80, 123, 86}, {94, 80, 100, 86},  {94, 62, 100, 68}};
    CDWLT view;
    for (int32_t dx : {0, 40000}) { // past the 16-bit range of a scroll bar's values
        gfx::RecordingSurface surface;
        DrawObject pic(&surface);
        DwltSelectionMarks(view).ActiveObject(RECT {100 + dx, 50, 141 + dx, 80}, 图片, pic);
        const auto boxes = surface.calls(QStringLiteral("rectangle"));
        ASSERT_EQ(boxes.size(), 9) << dx; // the outline, then the grips
        for (int k = 1; k <= 8; ++k) {
            const RECT &r = expected[k - 1];
            EXPECT_EQ(boxes[k].args, (QList<int> {r.Left + dx, r.Top, r.Right + dx + 1, r.Bottom + 1})) << dx << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zoom, DwltMarks, ::testing::Values(1.0f, 2.0f));

} // namespace varo
