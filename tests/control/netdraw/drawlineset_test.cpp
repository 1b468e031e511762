#include "device/moxmeta.h"
#include "device/recordingsurface.h"
#include "model/csline.h"
#include "netdraw/drawlineset.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

using gfx::RecordingSurface;

class LineSet : public ::testing::Test
{
protected:
    LineSet() { meta.GetHDC(&rec); }

    //! The straight pieces drawn, as (x1, y1, x2, y2).
    QList<QList<int>> lines() const
    {
        QList<QList<int>> out;
        for (const auto &c : rec.calls(u"line"_qs))
            out << c.args;
        return out;
    }
    QList<QList<int>> arcs() const
    {
        QList<QList<int>> out;
        for (const auto &c : rec.calls(u"arc"_qs))
            out << c.args;
        return out;
    }

    RecordingSurface rec;
    MoxMeta meta;
    //! Adds a line as the drawing adds it: end points, colour, kind and pen width.
    static void add(std::vector<CSLine> &set, int x1, int y1, int x2, int y2, uint32_t color = 0, uint8_t kind = 0,
                    int16_t width = 0)
    {
        CSLine line;
        line.Id = int32_t(set.size()) + 1;
        line.X1 = x1;
        line.Y1 = y1;
        line.X2 = x2;
        line.Y2 = y2;
        line.c = int32_t(color);
        line.S = kind;
        line.W = width;
        set.push_back(line);
    }

    std::vector<CSLine> horizontal;
    std::vector<CSLine> vertical;
};

TEST_F(LineSet, AVerticalLineHopsOverEveryHorizontalLineItCrosses)
{
    add(vertical, 50, 0, 50, 300, 0xFF, 0, 1);
    for (int y : {140, 100, 180})
        add(horizontal, 0, y, 100, y);
    DrawLineSet(meta, horizontal, vertical, 9, 6);
    EXPECT_EQ(lines(), (QList<QList<int>>{{50, 0, 50, 94}, {50, 106, 50, 134}, {50, 146, 50, 174}, {50, 186, 50, 300}}));
    EXPECT_EQ(arcs(), (QList<QList<int>>{{44, 94, 56, 106, 50, 106, 50, 94},
                                         {44, 134, 56, 146, 50, 146, 50, 134},
                                         {44, 174, 56, 186, 50, 186, 50, 174}}));
    EXPECT_EQ(rec.calls(u"line"_qs).first().pen.color, 0xFFu);
}

TEST_F(LineSet, HopsOnlyWhereALineCrossesStrictlyInside)
{
    add(vertical, 50, 100, 50, 200);
    const QList<QList<int>> cases = {
        {0, 100, 100, 100}, // at the top end: no hop
        {0, 200, 100, 200}, // at the bottom end: no hop
        {0, 150, 49, 150},  // ends left of the line: no hop
        {50, 120, 90, 120}, // starts exactly at x: hop
        {0, 160, 50, 160},  // ends exactly at x: hop
        {0, 160, 80, 160},  // the same y again: one hop
    };
    for (const auto &h : cases)
        add(horizontal, h[0], h[1], h[2], h[3]);
    DrawLineSet(meta, horizontal, vertical, 9, 6);
    EXPECT_EQ(lines(), (QList<QList<int>>{{50, 100, 50, 114}, {50, 126, 50, 154}, {50, 166, 50, 200}}));
}

TEST_F(LineSet, NodeBoxesAreGoneAroundOnTheNearerSide)
{
    add(vertical, 105, 0, 105, 200);   // right of the box's middle: around its right side
    add(vertical, 95, 0, 95, 200);     // left of it: around its left side
    add(vertical, 100, 0, 100, 58);    // ends inside the box: not around it
    add(horizontal, 91, 41, 109, 59, 0, 9);
    add(horizontal, 0, 50, 200, 50);   // within the box's height: no hop after the detour
    DrawLineSet(meta, horizontal, vertical, 9, 6);
    const QList<QList<int>> drawn = lines();
    // Verticals go left to right; the detours start and end where they meet the circle.
    EXPECT_EQ(drawn, (QList<QList<int>>{{95, 0, 95, 38},
                                        {95, 62, 95, 200},
                                        {100, 0, 100, 44},
                                        {100, 56, 100, 58},
                                        {105, 0, 105, 38},
                                        {105, 62, 105, 200}}));
    const QList<QList<int>> around = arcs();
    ASSERT_EQ(around.size(), 3);
    EXPECT_EQ(around[1], (QList<int>{94, 44, 106, 56, 100, 56, 100, 44}));
    EXPECT_EQ(around[0], (QList<int>{85, 35, 115, 65, 95, 35, 95, 65}));
    EXPECT_EQ(around[2], (QList<int>{85, 35, 115, 65, 105, 65, 105, 35}));
}

TEST_F(LineSet, WithAClipOnlyWhatReachesItIsDrawnAndOnce)
{
    add(vertical, 50, -5000, 50, 5000, 0xFF, 0, 1);
    add(vertical, 50, -5000, 50, 5000, 0xFF, 0, 1); // the same leg again, as legs into one node come
    add(vertical, 900, 0, 900, 100);                // beside the clip
    add(horizontal, 0, 100, 100, 100);
    add(horizontal, 0, 3000, 100, 3000);            // far below it
    DrawLineSet(meta, horizontal, vertical, 9, 6, RECT{0, 0, 200, 200});
    // Cut to the clip with room for a detour (2 x (9 + 6) + 4) at either edge.
    EXPECT_EQ(lines(), (QList<QList<int>>{{50, -34, 50, 94}, {50, 106, 50, 234}}));
    EXPECT_EQ(arcs().size(), 1);
}

TEST_F(LineSet, WithoutHorizontalLinesVerticalsAreDrawnStraightInTheirKindsStyle)
{
    add(vertical, 10, 0, 10, 50, 0xFF, 0, 3);
    add(vertical, 20, 5, 20, 50, 0xFF00, 2, 3);
    DrawLineSet(meta, horizontal, vertical, 9, 6);
    const auto drawn = rec.calls(u"line"_qs);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(std::tuple(drawn[0].args, drawn[0].pen.style, drawn[0].pen.width),
              std::tuple(QList<int>{10, 0, 10, 50}, int(gfx::PS_SOLID), 0));
    EXPECT_EQ(std::tuple(drawn[1].args, drawn[1].pen.style), std::tuple(QList<int>{20, 5, 20, 50}, int(gfx::PS_DOT)));

    rec.clear();
    const std::vector<CSLine> none;
    DrawLineSet(meta, horizontal, none, 9, 6);
    EXPECT_TRUE(rec.calls().isEmpty());
}

} // namespace
} // namespace varo
