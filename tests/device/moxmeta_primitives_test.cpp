/*
 * Checks the layer's basic calls by reading what reaches a recording surface: rectangles, thick
 * lines and arcs, pens, brushes and fonts. Thick figures arrive as several thin strokes, so the
 * tests compare lists of coordinates in drawing order. The fixture attaches m to rec through
 * GetHDC, and most tests clear rec between cases because its calls pile up. Objects selected into
 * a target are tracked until the layer moves to another one, when the target's first ones return.
 */
#include "device/drawobject.h"
#include "moxmetatesting.h"
#include "vberrortesting.h"

namespace varo {

using namespace gfx;

TEST_F(MoxMetaTest, RectrgnClampsIntoTheClipBox)
{
    struct Case
    {
        QList<int> given, drawn;
    };
    // The box runs from -1500 to the screen size plus 400, here 1424 x 1168. Each coordinate is
    // clamped by itself, so the sides that fit keep their values.
    const Case cases[] = {
        {{-5000, 10, 5000, 20}, {-1500, 10, 1424, 20}},
        {{10, -2000, 20, 9000}, {10, -1500, 20, 1168}},
        {{3, 4, 5, 6}, {3, 4, 5, 6}},
    };
    for (const Case &c : cases) {
        rec.clear();
        m.Rectrgn(c.given[0], c.given[1], c.given[2], c.given[3]);
        EXPECT_EQ(args(QStringLiteral("rectangle")), QList<QList<int>>{c.drawn});
    }
}

// Thick lines are W one-pixel strokes offset along the normal, from -W/2 up.
TEST_F(MoxMetaTest, LineDashStrokeOffsets)
{
    struct Case
    {
        int x1, y1, x2, y2, width;
        QList<QList<int>> strokes;
    };
    // Widths 0 and 1 both give one stroke, and an even width leans to the lower side: 4 gives
    // offsets -2 to 1. The last line runs 3 by 4 with length 5, so its unit normal of 0.8 by 0.6
    // rounds to one unit both ways.
    const Case cases[] = {
        {0, 5, 10, 5, 0, {{0, 5, 10, 5}}},
        {0, 5, 10, 5, 1, {{0, 5, 10, 5}}},
        {0, 5, 10, 5, 2, {{0, 4, 10, 4}, {0, 5, 10, 5}}},
        {3, 0, 3, 9, 3, {{2, 0, 2, 9}, {3, 0, 3, 9}, {4, 0, 4, 9}}},
        {0, 5, 10, 5, 4, {{0, 3, 10, 3}, {0, 4, 10, 4}, {0, 5, 10, 5}, {0, 6, 10, 6}}},
        {1, 1, 4, 5, 3, {{2, 0, 5, 4}, {1, 1, 4, 5}, {0, 2, 3, 6}}},
    };
    for (const Case &c : cases) {
        rec.clear();
        m.LineDash(c.x1, c.y1, c.x2, c.y2, int16_t(c.width));
        EXPECT_EQ(args(QStringLiteral("line")), c.strokes) << c.width;
    }
}

// On a surface whose one-pixel pen is several units wide the strokes spread so that the band stays W units thick,
// and one stroke is the thinnest: as thick as a solid pen of width W drawn there.
TEST_F(MoxMetaTest, LineDashKeepsItsWidthWithWideThinPens)
{
    struct Case
    {
        double pixel;
        int width;
        QList<int> offsets;
    };
    // The outer strokes lie half of width less pen from the middle: (23 - 12.5) / 2 = 5.25, drawn
    // at 5, and (12 - 4) / 2 = 4.
    const Case cases[] = {
        {12.5, 12, {0}},     // the pen is wider than the band
        {12.5, 23, {-5, 5}}, // two strokes, 22.5 units together
        {4, 12, {-4, 0, 4}}, // three strokes, 8 units from end to end, plus the pen's 4
    };
    for (const Case &c : cases) {
        rec.clear();
        rec.setPixelScale(c.pixel);
        m.LineDash(0, 50, 100, 50, int16_t(c.width));
        QList<int> offsets;
        for (const QList<int> &line : args(QStringLiteral("line")))
            offsets << line[1] - 50;
        EXPECT_EQ(offsets, c.offsets) << c.pixel << " " << c.width;
    }
}

TEST_F(MoxMetaTest, ArcDashDrawsArcsWidthPlusOneTimesAndFiguresOnce)
{
    // Width 2 gives three passes, -1 to 1. Width 3 below gives four, which cannot be centred and
    // run from -2 to 1. The first check reads the left edges, the second the top edges.
    m.ArcDash(1, 0, 0, 10, 10, 10, 5, 0, 5, 2);
    QList<int> shifts;
    for (const auto &a : args(QStringLiteral("arc")))
        shifts << a[0];
    EXPECT_EQ(shifts, (QList<int>{-1, 0, 1}));
    rec.clear();
    m.ArcDash(1, 0, 0, 10, 10, 10, 5, 0, 5, 3);
    shifts.clear();
    for (const auto &a : args(QStringLiteral("arc")))
        shifts << a[1];
    EXPECT_EQ(shifts, (QList<int>{-2, -1, 0, 1}));
    rec.clear();
    // Kinds 0 and 3 are a whole ellipse and a pie, drawn once whatever the width.
    m.ArcDash(0, 0, 0, 10, 10, 0, 0, 0, 0, 3);
    m.ArcDash(3, 0, 0, 10, 10, 10, 5, 0, 5, 5);
    EXPECT_EQ(rec.calls(QStringLiteral("ellipse")).size(), 1);
    EXPECT_EQ(rec.calls(QStringLiteral("pie")).size(), 1);
}

TEST_F(MoxMetaTest, SetBrushKinds)
{
    struct Case
    {
        int n;
        int style; // Brush_Style
        Brush brush;
    };
    // Kinds 2 to 7 are hatches and keep their number as Brush_Style, while solid, null and pattern
    // report 10, 11 and 99.
    const Case cases[] = {
        {0, 10, {BS_SOLID, 0x123456, 0}},
        {1, 11, {BS_NULL, 0x123456, 0}},
        {2, 2, {BS_HATCHED, 0x123456, HS_HORIZONTAL}},
        {7, 7, {BS_HATCHED, 0x123456, HS_DIAGCROSS}},
        {8, 99, {BS_PATTERN, 0x123456, 0}}, // a built-in pattern, never a handle
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.SetBrush(0x123456, c.n), c.brush) << c.n;
        EXPECT_EQ(rec.brush(), c.brush) << c.n;
        EXPECT_EQ(m.Brush_Style, c.style) << c.n;
    }
    m.SetBrush(0, 0);
    // A refused kind returns an empty brush and leaves both the style and the target's brush
    // alone, yet Brush_Color already holds the new colour.
    EXPECT_FALSE(m.SetBrush(0x654321, 9));
    EXPECT_EQ(m.Brush_Style, 10);
    EXPECT_EQ(m.Brush_Color, 0x654321u);
    EXPECT_EQ(rec.brush(), (Brush{BS_SOLID, 0, 0}));
}

// The layer gives the target back its first pen, brush and font when it lets go.
TEST_F(MoxMetaTest, LettingGoSelectsTheFirstObjectsBack)
{
    const Pen first = rec.pen();
    const Brush firstBrush = rec.brush();
    // Two pens in a row show that the target gets its very first pen back, not the one before the
    // last.
    m.SetPen(0xFF, 2, 1);
    m.SetPen(0xFF00, 0, 3);
    m.SetBrush(0xFF, 0);
    RecordingSurface other;
    m.GetHDC(&other);
    EXPECT_EQ(rec.pen(), first);
    EXPECT_EQ(rec.brush(), firstBrush);
    EXPECT_EQ(m.mdc, &other);
}

TEST_F(MoxMetaTest, PenColourKeepsTheLastSetPenStyleNotTheDashPen)
{
    m.SetPen(0, varo::PS_DOT, 1);
    m.SetDashPen(0xFF, 4);
    EXPECT_EQ(rec.pen(), (Pen{gfx::PS_GEOMETRIC | gfx::PS_DASH, 4, 0xFF}));
    // The new colour goes with style and width from SetPen, dotted and 1 wide, although the dash
    // pen of width 4 was selected in between.
    m.SetPen_Color(0xFF00);
    EXPECT_EQ(rec.pen(), (Pen{gfx::PS_DOT, 1, 0xFF00}));
    m.RestorePen();
    EXPECT_EQ(rec.pen(), Pen{});
}

TEST_F(MoxMetaTest, FontsComeFromTheShadowPicture)
{
    RecordingSurface picture;
    DrawObject shadow(&picture), window(&rec);
    m.ShadowPic = &shadow;
    // Taking a new target drops the shadow picture, so it has to be set again before fonts reach
    // it.
    m.GetOBJ(window);
    EXPECT_EQ(m.mdc, &rec);
    EXPECT_EQ(m.ShadowPic, nullptr);
    m.SetFont(FontSpec{QStringLiteral("宋体"), 12});
    EXPECT_EQ(picture.font(), Font{});
    m.ShadowPic = &shadow;
    m.SetFont(FontSpec{QStringLiteral("宋体"), 12, true});
    // 12 points at 96 dots to the inch are 12 x 96 / 72 = 16 pixels, negative because the height
    // is that of the characters without their leading.
    const Font expected{QStringLiteral("宋体"), -16, 700};
    EXPECT_EQ(picture.font(), expected);
    EXPECT_EQ(rec.font(), expected); // measured and drawn in the same font
    RecordingSurface other;
    m.GetHDC(&other);
    EXPECT_EQ(rec.font(), Font{}); // the target's own font selected back
    EXPECT_EQ(picture.font(), expected);
}

TEST_F(MoxMetaTest, LineToDashIsPlainWhileRecordingAMetafile)
{
    m.MoveToXy(0, 0);
    m.LineToDash(10, 0, 3);
    EXPECT_EQ(rec.calls(QStringLiteral("line")).size(), 3);
    m.CreateMeta(QString());
    // The line starts from the target's own current point, and the new metafile target has its
    // own, so it is moved first.
    m.mdc->moveTo(0, 0);
    RecordingSurface replay;
    m.LineToDash(10, 0, 3);
    m.PlayMeta(&replay);
    EXPECT_EQ(replay.calls(QStringLiteral("line")).size(), 1);
}

// A layer without a target is a valid state: drawing calls return quietly, and SetBrush reports
// failure through its result.
TEST(MoxMeta, NoTargetDrawsNothingAndRaisesNothing)
{
    MoxMeta m{ScreenGeometry{}};
    m.SetPen(0xFF);
    EXPECT_FALSE(m.SetBrush(0xFF));
    m.LineT(0, 0, 5, 5);
    m.Rectrgn(0, 0, 5, 5);
    m.ArcT(0, 0, 0, 5, 5, 0, 0, 0, 0);
    m.TextPnt(QStringLiteral("a"), 0, 0);
    m.RestorePen();
    EXPECT_EQ(m.mdc, nullptr);
}

TEST(MoxMeta, ClipBoxFollowsTheScreen)
{
    MoxMeta m{ScreenGeometry{1280, 1024}};
    EXPECT_EQ(m.maxx, 1680);
    EXPECT_EQ(m.maxy, 1424);
    EXPECT_EQ(m.MinX, -1500);
    // A vertical line three wide needs a stroke at x + 1, one past the largest int. That raises an
    // overflow instead of wrapping round, even with no target set.
    EXPECT_EQ(errorNumberOf([&] { m.LineDash(2147483647, 0, 2147483647, 10, 3); }), VbError::Overflow);
}

} // namespace varo
