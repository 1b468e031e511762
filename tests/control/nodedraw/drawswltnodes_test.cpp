/*
 * Checks how the boxes of works are drawn, by comparing the calls a recording surface has
 * collected, and for the font and the final pixels by painting on real images. A test places
 * works, calls DrawSwltNodes on a scene and reads the recorded rectangles, lines and texts, whose
 * order matters wherever whole lists are compared. Works, print options and view settings stay
 * from one case of a loop to the next, so a case sets what it varies and clears the recording
 * before it draws.
 */
#include "swltscene.h"

#include "base/dayserial.h"
#include "device/paintersurface.h"
#include "model/ctask.h"

#include <QImage>

namespace varo {
namespace {

using gfx::RecordingSurface;

class DrawSwltNodesTest : public SwltDrawing
{
protected:
    //! The frame of the box at (x, y): the rectangle whose left-top corner is there.
    std::optional<RecordingSurface::Call> frameAt(int x, int y) const
    {
        // Arguments are left, top, right, bottom. The outer frame of a summary starts three pixels
        // further up and left, so a box's own corner finds its inner frame.
        for (const auto &call : rec.calls(u"rectangle"_qs))
            if (call.args[0] == x && call.args[1] == y)
                return call;
        return std::nullopt;
    }
};

TEST_F(DrawSwltNodesTest, FramesTakeTheColourAndWidthOfTheirFloat)
{
    struct Case
    {
        const char *name;
        float ft;
        DeviceType device;
        uint32_t color;
        int width;
    };
    const Case cases[] = {
        {"ordinary on screen", 1, 窗体, Blue, 1},
        {"critical on screen", 0, 窗体, Red, 2},
        {"critical on the printer at 2.4 twips a pixel", 0, 打印, Red, 59},
        {"ordinary on the printer", 3, 打印, Blue, 1},
    };
    placed(1, 20, 30);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        rec.clear();
        at(1)->FT = k.ft;
        print.Device = k.device;
        SwltScene s = scene();
        // Set for the screen cases too: their critical frame must still be 2 wide, which shows
        // that the printer's scale has no effect there.
        s.printerTwipsX = 2.4;
        DrawSwltNodes(meta, s);
        const auto frame = frameAt(20, 30);
        ASSERT_TRUE(frame);
        // The right edge lies one pixel beyond the box width, the bottom edge does not: with a box
        // of 113 x 57 the frame is 20, 30, 134, 87.
        EXPECT_EQ(frame->args, (QList<int>{20, 30, 20 + W + 1, 30 + H}));
        EXPECT_EQ(frame->pen.color, k.color);
        EXPECT_EQ(frame->pen.width, k.width);
        EXPECT_EQ(frame->brush.color, 0xFFFFFFu);
        EXPECT_EQ(rec.calls(u"text"_qs).first().textColor, k.color);
        // The cell lines are one pixel wide whatever the frame.
        EXPECT_EQ(rec.calls(u"line"_qs).first().pen.width, 1);
    }
}

TEST_F(DrawSwltNodesTest, BandsDivideTheBoxBelowATallerNameBand)
{
    struct Case
    {
        const char *style;
        float zoom;
        int w, h, mid;
        QList<int> edges; // r[0] .. r[n]
    };
    // The edges fit a step of (h - 10 * zoom) / (rows + 1), with the name band 10 * zoom taller
    // than a row. For three rows (57 - 10) / 4 = 11.75 puts the first edge at 21.75, rounded to
    // 22; for four rows 47 / 5 = 9.4 puts it at 19.4, rounded to 19. An unknown style gets three
    // rows.
    const Case cases[] = {
        {"计划", 1, W, H, 56, {22, 34, 45, 57}},      // step 11.75: 33.5 rounds to the even 34
        {"最早最迟", 1, W, H, 56, {19, 29, 38, 48, 57}}, // step 9.4
        {"计划实际", 1, W, H, 56, {19, 29, 38, 48, 57}},
        {"无此项", 1, W, H, 56, {22, 34, 45, 57}},
        {"计划", 2, 226, 114, 113, {44, 67, 90, 114}}, // step 23.5: 43.5 and 90.5 to even
    };
    placed(1, 0, 0);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.style);
        rec.clear();
        print.setPstyle(QString::fromUtf8(k.style));
        view->setPFDSX(k.zoom);
        DrawSwltNodes(meta, scene());
        const int w = k.w, h = k.h, mid = k.mid;
        const int rows = int(k.edges.size()) - 1;
        const auto bands = SwltBands(h, k.zoom, rows);
        // The last edge equals the box height, so there is one edge more than there are rows.
        EXPECT_EQ(QList<int>(bands.begin(), bands.begin() + rows + 1), k.edges);
        QList<QList<int>> expected;
        // The divider between the columns comes first and starts below the name band, then one
        // line at the top of each row. The last edge gets no line, since the frame closes the box
        // there.
        expected << QList<int>{mid, k.edges[0], mid, h - 1};
        for (int r = 0; r < rows; ++r)
            expected << QList<int>{0, k.edges[r], w - 1, k.edges[r]};
        QList<QList<int>> lines;
        for (const auto &call : rec.calls(u"line"_qs))
            lines << call.args;
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(DrawSwltNodesTest, CellsShowTheDatesOfTheDisplayOption)
{
    const CTaskPtr w = placed(7, 0, 0);
    // The blanks around the name must be gone in the drawn text.
    w->Name = u"  砌墙  "_qs;
    w->PlanTime = 2.5f;
    w->FT = 1.0f / 3;
    w->FF = -1;
    // Offsets count from 1 June 2011. A start of 1 shows 2 June, while a planned, early or late
    // finish shows the day before its offset, so 3 gives 3 June. drwAF has no day taken off: 5
    // gives 6 June.
    w->drwPS = 0, w->drwPF = 3;   // 2011/6/1 .. 2011/6/3
    w->drwES = 1, w->drwEF = 4;   // 2011/6/2 .. 2011/6/4
    w->drwLS = 9, w->drwLF = 12;  // 2011/6/10 .. 2011/6/12
    w->drwAS = 2, w->drwAF = 5;   // 2011/6/3 .. 2011/6/6
    w->factS = vb::toSerial(QDate(2011, 6, 5));
    struct Case
    {
        const char *style;
        QStringList dates; // t3, t4 and, for four rows, t7, t8
    };
    // The date pairs set above all differ, so the texts tell which fields were read: 实际 takes
    // factS and not drwAS, and 计划实际 pairs the early dates, not the planned ones, with the actual
    // ones.
    const Case cases[] = {
        {"计划", {u"2011/6/1"_qs, u"2011/6/3"_qs}},
        {"最早", {u"2011/6/2"_qs, u"2011/6/4"_qs}},
        {"最迟", {u"2011/6/10"_qs, u"2011/6/12"_qs}},
        {"实际", {u"2011/6/5"_qs, QString()}}, // no actual finish yet
        {"优化", {u"2011/6/3"_qs, u"2011/6/6"_qs}},
        {"最早最迟", {u"2011/6/2"_qs, u"2011/6/4"_qs, u"2011/6/10"_qs, u"2011/6/12"_qs}},
        {"计划实际", {u"2011/6/2"_qs, u"2011/6/4"_qs, u"2011/6/5"_qs, QString()}},
        {"其他", {QString(), QString()}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.style);
        rec.clear();
        print.setPstyle(QString::fromUtf8(k.style));
        DrawSwltNodes(meta, scene());
        // Drawing order: name, id, duration, first pair of dates, FT, FF, and the second pair
        // last. A float is shown with seven significant digits.
        QStringList expected{u"砌墙"_qs, u"7"_qs, u"2.5"_qs, k.dates[0], k.dates[1], u"0.3333333"_qs, u"-1"_qs};
        if (k.dates.size() == 4)
            expected << k.dates[2] << k.dates[3];
        EXPECT_EQ(texts(), expected);
    }
}

TEST_F(DrawSwltNodesTest, ANameWiderThanTheBoxGoesOnTwoLines)
{
    struct Case
    {
        QString name;
        QString first, second;
    };
    // 22 characters of 5 pixels fit the 113-pixel box, 23 do not.
    const QString fits(22, u'a');
    // Too long a name is cut by character count, not by width, and an odd count gives the second
    // line the extra character: 23 becomes 11 and 12, 24 becomes 12 and 12.
    const Case cases[] = {
        {fits, fits, QString()},
        {QString(23, u'b'), QString(11, u'b'), QString(12, u'b')},
        {u"一二三四五六七八九十一二三四五六七八九十一二三四"_qs, u"一二三四五六七八九十一二"_qs, u"三四五六七八九十一二三四"_qs},
    };
    placed(1, 0, 0);
    for (const Case &k : cases) {
        SCOPED_TRACE(qPrintable(k.name));
        rec.clear();
        at(1)->Name = k.name;
        DrawSwltNodes(meta, scene());
        const auto textCalls = rec.calls(u"text"_qs);
        // A name that fits is followed by the id, so the second text is compared only when the
        // name was split.
        ASSERT_GE(textCalls.size(), 2);
        EXPECT_EQ(textCalls[0].text, k.first);
        if (k.second.isEmpty()) {
            // Centred in the name band (0..22): (22 - 16) / 2.
            EXPECT_EQ(textCalls[0].args, (QList<int>{56, 3}));
            continue;
        }
        EXPECT_EQ(textCalls[1].text, k.second);
        // Halves of the band at 11: centred at (11 - 16) / 2 = -2.5 and (11 + 22 - 16) / 2 = 8.5, both to even.
        EXPECT_EQ(textCalls[0].args, (QList<int>{56, -2}));
        EXPECT_EQ(textCalls[1].args, (QList<int>{56, 8}));
    }
}

TEST_F(DrawSwltNodesTest, BoxesWhollyOutsideTheTargetAreNotDrawn)
{
    struct Case
    {
        const char *name;
        float zoom;
        int offset;
        int x, y;
        bool drawn;
    };
    // A place on the target is (coordinate - offset) * zoom, and touching a border still counts as
    // inside. At zoom 2 and offset 20, x = 220 lands on 400, the right border, while y = 171 lands
    // on 302, below the bottom at 300.
    const Case cases[] = {
        {"right edge on the left border", 1, 0, -W, 10, true},
        {"one pixel further left", 1, 0, -W - 1, 10, false},
        {"bottom edge on the top border", 1, 0, 10, -H, true},
        {"one pixel further up", 1, 0, 10, -H - 1, false},
        {"left edge on the right border", 1, 0, 400, 10, true},
        {"one pixel beyond the right border", 1, 0, 401, 10, false},
        {"top edge on the bottom border", 1, 0, 10, 300, true},
        {"one pixel below the bottom border", 1, 0, 10, 301, false},
        // At zoom 0.5 a box is 56 x 28 (56.5 and 28.5 to even); at 2 it is 226 x 114.
        {"half size, right edge on the left border", 0.5f, 0, -112, 10, true},
        {"half size, beyond the left border", 0.5f, 0, -114, 10, false},
        {"half size, on the right border", 0.5f, 0, 800, 10, true},
        {"half size, beyond the right border", 0.5f, 0, 802, 10, false},
        {"double size, offset, on the right border", 2, 20, 220, 20, true},
        {"double size, offset, beyond the bottom border", 2, 20, 20, 171, false},
        {"double size, offset, bottom edge on the top border", 2, 20, 20, -37, true},
    };
    placed(1, 0, 0);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        rec.clear();
        view->setPFDSX(k.zoom);
        view->OffsetX = k.offset;
        view->OffsetY = k.offset;
        // Negative coordinates are ordinary places here; the relation drawing, by contrast, passes
        // over a work at -1.
        at(1)->Cx2 = k.x;
        at(1)->Cy2 = k.y;
        DrawSwltNodes(meta, scene());
        EXPECT_EQ(rec.calls(u"rectangle"_qs).size(), k.drawn ? 1 : 0);
    }
}

TEST_F(DrawSwltNodesTest, OnlyDrawableWorksHaveBoxes)
{
    placed(1, 0, 0);
    // Either a drawNum of 0 or a Flow of 99 is enough to leave a work without a box; a Flow of 1
    // is not.
    placed(2, 150, 0)->drawNum = 0;
    placed(3, 0, 100)->Flow = 99;
    placed(4, 150, 100)->Flow = 1;
    DrawSwltNodes(meta, scene());
    QList<QList<int>> corners;
    for (const auto &call : rec.calls(u"rectangle"_qs))
        corners << call.args.mid(0, 2);
    EXPECT_EQ(corners, (QList<QList<int>>{{0, 0}, {150, 100}}));
}

TEST_F(DrawSwltNodesTest, SummariesGetASecondFrameOnlyInFullMode)
{
    placed(1, 10, 10)->kind = 摘要工作;
    DrawSwltNodes(meta, scene());
    const auto frames = rec.calls(u"rectangle"_qs);
    ASSERT_EQ(frames.size(), 2);
    // The outer frame is drawn first and lies three pixels out on each side, keeping the extra
    // pixel on the right: 7, 7, 127, 70 around 10, 10, 124, 67.
    EXPECT_EQ(frames[0].args, (QList<int>{7, 7, 10 + W + 4, 10 + H + 3}));
    EXPECT_EQ(frames[1].args, (QList<int>{10, 10, 10 + W + 1, 10 + H}));

    rec.clear();
    DrawSwltNodes(meta, scene(), SwltOutline);
    ASSERT_EQ(rec.calls(u"rectangle"_qs).size(), 1);
    // In outline mode the frame also loses the extra pixel on the right.
    EXPECT_EQ(rec.calls(u"rectangle"_qs).first().args, (QList<int>{10, 10, 10 + W, 10 + H}));
}

TEST_F(DrawSwltNodesTest, OutlineModeDrawsFramesAndLinesWithoutTexts)
{
    // Both works have a float of 0, so the line between them is red.
    placed(1, 0, 0, 0)->join1 = u"2;"_qs;
    placed(2, 200, 0, 0);
    at(2)->TES = 5; // a gap that would be labelled in full mode
    drawAll(SwltOutline);
    EXPECT_TRUE(rec.calls(u"text"_qs).isEmpty());
    EXPECT_EQ(rec.calls(u"rectangle"_qs).size(), 2);
    EXPECT_EQ(calls(u"line"_qs, Red).size(), 1); // the relation, no cell lines
    // The font stays as the relation drawing set it: the work font at zoom 1.
    EXPECT_EQ(target.FontSize(), 9);
    EXPECT_EQ(target.FontName(), u"DejaVu Sans"_qs);
}

TEST_F(DrawSwltNodesTest, TheFontShrinksUntilADateFitsHalfABoxAndNoFurther)
{
    // On a real font 9 points is too wide for half a box; the first size that fits is kept.
    QImage image(400, 300, QImage::Format_RGB32);
    gfx::PainterSurface painter(&image);
    DrawObject canvas(&painter);
    meta.GetHDC(&painter);
    placed(1, 0, 0);
    // Relations go first because they set the work font, from which the node drawing then shrinks.
    DrawSwltRelations(meta, scene(canvas));
    DrawSwltNodes(meta, scene(canvas));
    const QString sample = u"2000-12-28"_qs;
    const double size = canvas.FontSize();
    EXPECT_LT(size, 9);
    EXPECT_LT(canvas.TextWidth(sample), W / 2.0);
    // Half a point more must already be too wide, otherwise the font was shrunk further than
    // needed.
    canvas.setFontSize(size + 0.5);
    EXPECT_GE(canvas.TextWidth(sample), W / 2.0);
    meta.GetHDC(&rec);

    // A target whose text never narrows (the recording measures every font alike) stops at the least size.
    rec.charWidth = 8;
    // Ten characters of 8 pixels make 80, more than the 56.5 of half a box, at any font size. With
    // the usual 5 pixels they make 50 and fit, which is why the other tests see no shrinking.
    DrawSwltNodes(meta, scene());
    EXPECT_EQ(target.FontSize(), MinSwltFontSize);
}

TEST_F(DrawSwltNodesTest, AFrameAndItsFaceOnAPicture)
{
    QImage image(300, 200, QImage::Format_RGB32);
    // Grey tells an unpainted pixel from the white face of a box.
    image.fill(QColor(0x80, 0x80, 0x80));
    {
        gfx::PainterSurface painter(&image);
        DrawObject canvas(&painter);
        meta.GetHDC(&painter);
        placed(1, 10, 10, 0);
        placed(2, 150, 10, 1);
        DrawSwltRelations(meta, scene(canvas, QSize(300, 200)));
        DrawSwltNodes(meta, scene(canvas, QSize(300, 200)));
        // The painter ends with this block, before the pixels are read, so meta has to let go of
        // it first.
        meta.GetHDC(nullptr);
    }
    // The mask drops the alpha byte, leaving red, green and blue to compare.
    const auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // Critical: two red pixels across the left edge; ordinary: one blue one.
    EXPECT_EQ(rgb(10, 40), 0xFF0000u);
    // A pen two pixels wide cannot be centred on the edge, so the second red pixel may fall on
    // either side of it.
    EXPECT_EQ(rgb(11, 40) == 0xFF0000u || rgb(9, 40) == 0xFF0000u, true);
    EXPECT_EQ(rgb(150, 40), 0x0000FFu);
    EXPECT_EQ(rgb(149, 40), 0x808080u);
    EXPECT_EQ(rgb(151, 40), 0xFFFFFFu);
    // The face inside the name band is white, the canvas outside stays grey.
    EXPECT_EQ(rgb(15, 14), 0xFFFFFFu);
    EXPECT_EQ(rgb(5, 5), 0x808080u);
}

} // namespace
} // namespace varo
