/*
 * Checks the composed figures of the layer: summary bars, free polygons, arrow heads, the
 * selection marker and the remark block. These work out their corners from a rectangle, a point or
 * an angle and then issue plain polygon, line and drawText calls, which the recording surface
 * keeps along with the pen and brush in use. The expected lists therefore pin down rounding and
 * drawing order as well as shape. The remark tests add a fixture of their own with sample texts
 * and a search by cell text.
 */
#include "base/dayserial.h"
#include "moxmetatesting.h"
#include "vberrortesting.h"

#include <QDate>

namespace varo {

using namespace gfx;

namespace {

// Lays points out as x, y, x, y, the form in which a polygon call records its arguments.
QList<int> flat(std::initializer_list<QPoint> points)
{
    QList<int> out;
    for (const QPoint &p : points)
        out << p.x() << p.y();
    return out;
}

} // namespace

// The summary-bar outlines: the filled polygon and one outline segment per pair of points.
TEST_F(MoxMetaTest, DrawMainShapes)
{
    struct Case
    {
        RECT rect;
        int type;
        QList<int> points;
    };
    // Type 0 has a tip at both ends, 1 at the right and 2 at the left. The tips fit half the bar's
    // height: 10 gives 5, so 95 and 205 across and 25 down. A height of 5 gives 2.5, and the
    // fraction is dropped: 102, 97 and 22.
    const Case cases[] = {
        {{100, 10, 200, 20}, 0,
         flat({{95, 10}, {205, 10}, {205, 20}, {200, 25}, {195, 20}, {105, 20}, {100, 25}, {95, 20}, {95, 10}})},
        {{0, 15, 100, 20}, 1, flat({{0, 15}, {102, 15}, {102, 20}, {100, 22}, {97, 20}, {0, 20}, {0, 15}})},
        {{100, 10, 200, 20}, 2, flat({{95, 10}, {200, 10}, {200, 20}, {105, 20}, {100, 25}, {95, 20}, {95, 10}})},
    };
    for (const Case &c : cases) {
        rec.clear();
        m.DrawMain(c.rect, uint8_t(c.type), Brush{BS_SOLID, 0xFF, 0});
        const auto polygons = rec.calls(QStringLiteral("polygon"));
        ASSERT_EQ(polygons.size(), 1) << c.type;
        EXPECT_EQ(polygons[0].args, c.points) << c.type;
        EXPECT_EQ(polygons[0].brush.color, 0xFFu);
        // The first point is repeated at the end, so nine points make eight segments.
        EXPECT_EQ(rec.calls(QStringLiteral("line")).size(), c.points.size() / 2 - 1) << c.type;
    }
    rec.clear();
    m.SetBrush(0x00FF00, 0);
    // Type 3 is a plain rectangle. It is clamped to the clip box and filled with the brush set
    // before, not with the one passed in.
    m.DrawMain(RECT{-3000, 0, 10, 10}, 3, Brush{BS_SOLID, 0xFF, 0});
    const auto rects = rec.calls(QStringLiteral("rectangle"));
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].args, (QList<int>{-1500, 0, 10, 10}));
    EXPECT_EQ(rects[0].brush.color, 0x00FF00u);
}

TEST_F(MoxMetaTest, DrawPolygonFillsAndOutlinesByTheColoursGiven)
{
    const POINTAPI square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    m.DrawPolygon(&rec, 5, square, Color(0xFF));
    EXPECT_EQ(rec.calls(QStringLiteral("polygon")).size(), 1);
    EXPECT_TRUE(rec.calls(QStringLiteral("line")).isEmpty());
    rec.clear();
    // No fill colour means no polygon call, and the four lines come from five points whose last
    // closes the square.
    m.DrawPolygon(&rec, 5, square, std::nullopt, Color(0xFF00));
    EXPECT_TRUE(rec.calls(QStringLiteral("polygon")).isEmpty());
    EXPECT_EQ(rec.calls(QStringLiteral("line")).size(), 4);
    EXPECT_EQ(rec.calls(QStringLiteral("line")).front().pen.color, 0xFF00u);
    EXPECT_EQ(rec.pen(), Pen{}); // the pen before is back
    // The count exceeds the five points of the array, which raises an error instead of reading
    // past its end.
    EXPECT_EQ(errorNumberOf([&] { m.DrawPolygon(&rec, 6, square); }), VbError::SubscriptOutOfRange);
}

TEST_F(MoxMetaTest, DrawTrHeads)
{
    struct Case
    {
        int way;
        float fx;
        QList<int> points;
    };
    // A head is 9 long and 3 to each side, with its notch 6 behind the tip; way is in degrees, and
    // 90 points up because y grows downwards. At a scale of 0.1 the half width of 0.3 still counts
    // as 1, so the head keeps a visible body.
    const Case cases[] = {
        {0, 1, flat({{100, 50}, {91, 53}, {94, 50}, {91, 47}, {100, 50}})},
        {90, 1, flat({{100, 50}, {103, 59}, {100, 56}, {97, 59}, {100, 50}})},
        {180, 1, flat({{100, 50}, {109, 53}, {106, 50}, {109, 47}, {100, 50}})},
        {270, 1, flat({{100, 50}, {97, 41}, {100, 44}, {103, 41}, {100, 50}})},
        {0, 0.1f, flat({{100, 50}, {99, 51}, {99, 50}, {99, 49}, {100, 50}})},
        {45, 1, flat({{100, 50}, {0, 0}, {0, 0}, {0, 0}, {100, 50}})},
    };
    for (const Case &c : cases) {
        rec.clear();
        m.DrawTr(&rec, 100, 50, int16_t(c.way), 0xFF, c.fx);
        const auto polygons = rec.calls(QStringLiteral("polygon"));
        ASSERT_EQ(polygons.size(), 1) << c.way;
        EXPECT_EQ(polygons[0].args, c.points) << c.way << " " << c.fx;
        EXPECT_EQ(polygons[0].pen.style, gfx::PS_NULL); // filled, no outline
    }
}

TEST_F(MoxMetaTest, DrawAnyWayTrShortensAHeadLongerThanItsLine)
{
    EXPECT_FALSE(m.DrawAnyWayTr(&rec, 0, 0, 5, 0, 0x80));
    const auto head = rec.calls(QStringLiteral("polygon"));
    ASSERT_EQ(head.size(), 1);
    // A 9-unit head does not fit a 5-unit line, so it is drawn 4 long. The other sizes shrink with
    // it: 3 x 4 / 9 = 1.33 gives 1, and 6 x 4 / 9 = 2.67 gives 3, which puts the notch at x 2.
    EXPECT_EQ(head[0].args, flat({{5, 0}, {1, -1}, {2, 0}, {1, 1}}));
    EXPECT_EQ(rec.calls(QStringLiteral("line")).front().args, (QList<int>{0, 0, 5, 0}));

    rec.clear();
    m.DrawAnyWayTr(&rec, 0, 0, 40, 30, 0x80, 9, 3, 1, true, false, true);
    // The line is 50 long with direction 0.8, 0.6. The back of the head lies at (32.8, 24.6), and
    // 3 units to each side give (34.6, 22.2) and (31, 27); the notch 6 back is (35.2, 26.4).
    EXPECT_EQ(rec.calls(QStringLiteral("polygon")).front().args, flat({{40, 30}, {35, 22}, {35, 26}, {31, 27}}));
    EXPECT_EQ(rec.calls(QStringLiteral("polygon")).front().brush.color, 65280u); // focused: green
    EXPECT_TRUE(rec.calls(QStringLiteral("line")).isEmpty());

    rec.clear();
    // Start and end coincide, so there is no direction to draw in, and -1 tells the caller.
    EXPECT_EQ(m.DrawAnyWayTr(&rec, 3, 3, 3, 3, 0), -1);
    EXPECT_TRUE(rec.calls(QStringLiteral("polygon")).isEmpty());
    // With head and line both switched off the call just returns where the head would begin along
    // an axis: x 50 - 9 = 41 here, y 0 + 9 = 9 next. A slanted line has no such single coordinate
    // and gives 0.
    EXPECT_EQ(m.DrawAnyWayTr(&rec, 0, 0, 50, 0, 0, 9, 3, 1, false, false), 41);
    EXPECT_EQ(m.DrawAnyWayTr(&rec, 0, 50, 0, 0, 0, 9, 3, 1, false, false), 9);
    EXPECT_FALSE(m.DrawAnyWayTr(&rec, 0, 0, 40, 30, 0, 9, 3, 1, false, false));
}

TEST_F(MoxMetaTest, SelectionMarkerRegionForHitTests)
{
    QPolygon region = m.MuliSelMov(&rec, 50, 20, 0, false);
    EXPECT_TRUE(region.containsPoint(QPoint(50, 26), Qt::WindingFill));
    EXPECT_FALSE(region.containsPoint(QPoint(58, 20), Qt::WindingFill));
    // The region is handed out only when the last argument is false; the marker is drawn in both
    // cases, hence two polygons.
    EXPECT_TRUE(m.MuliSelMov(&rec, 50, 20, 0).isEmpty());
    EXPECT_EQ(rec.calls(QStringLiteral("polygon")).size(), 2);
    // The caller deletes the region it kept, once.
    EXPECT_TRUE(m.DeleteObj(region));
    EXPECT_FALSE(m.DeleteObj(region));
}

// Supplies the 23 texts a remark block reads. Most are named after their index, so a cell is found
// by its text; the last is a date, because the block rewrites it as 2010-04-05.
class RemarkTest : public MoxMetaTest
{
protected:
    QStringList remark() const
    {
        QStringList texts;
        for (int i = 0; i < 23; ++i)
            texts << QStringLiteral("t%1").arg(i);
        texts[22] = QStringLiteral("2010/4/5");
        return texts;
    }
    double day(int m, int d) const { return vb::toSerial(QDate(2010, m, d)); }
    // The box and the text of every cell drawn, by text.
    QList<int> boxOf(const QString &text) const
    {
        // The first match wins, the formatting flags are left out, and a text that was not drawn
        // gives an empty list.
        for (const auto &c : rec.calls(QStringLiteral("drawText")))
            if (c.text == text)
                return c.args.mid(0, 4);
        return {};
    }
};

TEST_F(RemarkTest, RulesAndCellsOfABlock)
{
    // The block is 4 columns by 7 rows, so 400 x 140 gives cells of 100 x 20.
    m.DrawRemark(&rec, RECT{0, 0, 400, 140}, day(3, 1), day(3, 31), remark());
    const QList<QList<int>> rules{{0, 0, 400, 0},     {0, 20, 400, 20},   {0, 40, 400, 40},  {0, 60, 200, 60},
                                  {0, 80, 200, 80},   {0, 100, 200, 100}, {0, 120, 400, 120}, {100, 0, 100, 120},
                                  {200, 0, 200, 140}, {300, 0, 300, 40},  {0, 0, 0, 140}};
    EXPECT_EQ(args(QStringLiteral("line")), rules);
    EXPECT_EQ(boxOf(QStringLiteral("2010-03-01")), (QList<int>{100, 80, 200, 100}));
    EXPECT_EQ(boxOf(QStringLiteral("2010-03-31")), (QList<int>{100, 100, 200, 120}));
    // Both end days count: 1 to 31 March is 31 days, not the 30 of a plain subtraction.
    EXPECT_EQ(boxOf(QStringLiteral("31天")), (QList<int>{300, 20, 400, 40}));
    EXPECT_EQ(boxOf(QStringLiteral("t21")), (QList<int>{0, 120, 200, 140}));
    EXPECT_EQ(boxOf(QStringLiteral("2010-04-05")), (QList<int>{200, 120, 400, 140}));
    EXPECT_EQ(boxOf(QStringLiteral("t8")), (QList<int>{204, 43, 401, 123})); // (203, 43)-(403, 123), one in, two off
    EXPECT_EQ(boxOf(QStringLiteral("t11")), QList<int>{});
    EXPECT_EQ(rec.pen(), Pen{});
}

TEST_F(RemarkTest, RoundedCellsAndEmptyBlocks)
{
    m.DrawRemark(&rec, RECT{0, 0, 402, 144}, day(3, 1), day(3, 31), remark());
    // 144 / 7 = 20.57 rounds to 21. Rows counted from the top reach 6 x 21 = 126 and 7 x 21 = 147,
    // past the block's 144.
    EXPECT_EQ(boxOf(QStringLiteral("t21")), (QList<int>{0, 126, 200, 147})); // S 21, C 100 (100.5 to even)
    // The rule over the last row is measured from the bottom instead, 144 - 21 = 123, and runs to
    // the block's true right edge.
    EXPECT_EQ(args(QStringLiteral("line"))[6], (QList<int>{0, 123, 402, 123}));
    rec.clear();
    m.DrawRemark(&rec, RECT{0, 0, 0, 140}, day(3, 1), day(3, 31), remark());
    EXPECT_TRUE(rec.calls().isEmpty());
    // 22 texts leave index 22 missing.
    EXPECT_EQ(errorNumberOf([&] { m.DrawRemark(&rec, RECT{0, 0, 400, 140}, 0, 0, remark().mid(0, 22)); }),
              VbError::SubscriptOutOfRange);
    EXPECT_TRUE(rec.calls().isEmpty()); // checked before anything is drawn
}

} // namespace varo
