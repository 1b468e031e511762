// The page title, page numbers and the page frame: where they fall on each
// page of a grid, the frame's pens and offsets, and the title band a title
// outside the frame takes away for the page and gives back.
#include "decorfixture.h"

#include <QSet>

namespace varo {

namespace {

using Call = gfx::RecordingSurface::Call;

// The sides ("L", "R", "T", "B" in that order) of the box xL, yT, xR, yB drawn with a pen \a width wide.
QString sidesOf(const QList<Call> &lines, int width, int xL, int yT, int xR, int yB)
{
    QSet<QChar> found;
    for (const Call &line : lines) {
        if (line.pen.width != width)
            continue;
        const int x1 = line.args[0], y1 = line.args[1], x2 = line.args[2], y2 = line.args[3];
        if (x1 == x2 && x1 == xL && y1 == yT && y2 == yB)
            found << u'L';
        if (x1 == x2 && x1 == xR && y1 == yT && y2 == yB)
            found << u'R';
        if (y1 == y2 && y1 == yT && x1 == xL && x2 == xR)
            found << u'T';
        if (y1 == y2 && y1 == yB && x1 == xL && x2 == xR)
            found << u'B';
    }
    QString sides;
    for (const QChar side : {u'L', u'R', u'T', u'B'})
        if (found.contains(side))
            sides += side;
    return sides;
}

// The frame box of a page whose title lies outside the frame: it hugs the content.
struct Box
{
    int xL, yT, xR, yB;
};

Box contentBox(const PageSpot &page)
{
    return {page.xa, page.ya, page.xa + page.S.cx, page.ya + page.P.AllPicH};
}

} // namespace

class PageFrameTest : public DecorFixture
{
protected:
    QString innerSides(const PageSpot &page, int width)
    {
        const Box box = contentBox(page);
        return sidesOf(surface.calls(QStringLiteral("line")), width, box.xL, box.yT, box.xR, box.yB);
    }
};

TEST_F(PageFrameTest, EachPageDrawsTheSidesOfTheFrameThatLieOnIt)
{
    struct Case
    {
        int32_t columns, rows;
        bool allPages;
        int16_t c, r;
        const char *sides;
    };
    const Case cases[] = {
        {3, 2, false, 0, 0, "LT"}, {3, 2, false, 1, 0, "T"},  {3, 2, false, 2, 0, "RT"},
        {3, 2, false, 0, 1, "LB"}, {3, 2, false, 1, 1, "B"},  {3, 2, false, 2, 1, "RB"},
        {1, 1, false, 0, 0, "LRTB"}, {3, 2, true, 1, 0, "LRTB"}, {3, 2, true, 2, 1, "LRTB"},
    };
    for (const Case &k : cases) {
        set.PnumX = k.columns;
        set.PnumY = k.rows;
        set.aLLB = k.allPages;
        const PageSpot page = compose(k.c, k.r);
        EXPECT_EQ(innerSides(page, 3), QString::fromLatin1(k.sides))
            << k.columns << " x " << k.rows << " page " << k.c << ", " << k.r << " aLLB " << k.allPages;
    }
}

TEST_F(PageFrameTest, PatternAndWeightChooseThePensAndTheOuterLinesOffset)
{
    struct Case
    {
        int16_t style, weight;
        double printerTwips; // 0: the zoom view
        int outerWidth;      // 0: no outer line
        int offset;
        int innerWidth;
    };
    const Case cases[] = {
        {0, 2, 0, 0, 0, 3},    {1, 5, 0, 6, 4, 1},     {2, 0, 0, 1, 3, 1},  {2, 3, 0, 1, 3, 4},
        {2, 4, 0, 1, 4, 5},    {0, 2, 2.4, 0, 0, 18},  {1, 2, 2.4, 18, 19, 6},
    };
    set.PnumX = set.PnumY = 1;
    for (const Case &k : cases) {
        set.StyleBorder = k.style;
        set.BorderLineWeight = k.weight;
        if (k.printerTwips > 0)
            onPaper(k.printerTwips);
        const PageSpot page = compose(0, 0);
        const QString where = QStringLiteral("style %1 weight %2 twips %3").arg(k.style).arg(k.weight).arg(k.printerTwips);
        EXPECT_EQ(innerSides(page, k.innerWidth), u"LRTB"_qs) << where.toStdString();
        if (k.outerWidth > 0) {
            const Box box = contentBox(page);
            const int A = k.offset;
            EXPECT_EQ(sidesOf(surface.calls(QStringLiteral("line")), k.outerWidth, box.xL - A, box.yT - A, box.xR + A,
                              box.yB + A),
                      u"LRTB"_qs)
                << where.toStdString();
        }
    }
}

TEST_F(PageFrameTest, TableCalculationsTaggedForNoFrameGetOnlyTheirTitle)
{
    struct Case
    {
        const char16_t *tag;
        const char *sides;
    };
    const Case cases[] = {{u"PROCAL", ""}, {u"ANY_MSH", ""}, {u"procal", "LRTB"}, {u"", "LRTB"}};
    set.PnumX = set.PnumY = 1;
    set.Flag = 其他;
    pass.SavedFlag = 其他;
    set.setTtext(u"计算书"_qs);
    for (const Case &k : cases) {
        set.Tname = QString::fromUtf16(k.tag);
        const PageSpot page = compose(0, 0);
        EXPECT_EQ(innerSides(page, 3), QString::fromLatin1(k.sides)) << set.Tname.toStdString();
        ASSERT_FALSE(surface.calls(QStringLiteral("drawText")).isEmpty());
        EXPECT_EQ(surface.calls(QStringLiteral("drawText")).first().text, u"计算书"_qs);
    }
}

TEST_F(PageFrameTest, TitleInsideTheFrameRaisesItsTopOutsideLeavesTheBandForTheTitle)
{
    set.PnumX = set.PnumY = 1;
    set.StyleBorder = 1;
    for (const bool inside : {true, false}) {
        pass.BorderModel = inside;
        const PageSpot page = compose(0, 0);
        // ya is 114 below a title band of 56.7 pixels; A is 3.
        const int top = inside ? 57 : 114;
        const int bottom = page.ya + page.P.AllPicH;
        const QList<Call> lines = surface.calls(QStringLiteral("line"));
        EXPECT_EQ(sidesOf(lines, 1, page.xa, top, page.xa + page.S.cx, bottom), u"LRTB"_qs) << inside;
        EXPECT_EQ(sidesOf(lines, 3, page.xa - 3, top - 3, page.xa + page.S.cx + 3, bottom + 3), u"LRTB"_qs) << inside;
        EXPECT_EQ(set.bTitleCm, 1.5f);
    }
}

TEST_F(PageFrameTest, AFailingStepGivesTheTitleBandAndThePageBack)
{
    // A 1 x 3 grid with the legend on every page and a remark block at the
    // right: the legend fails while the title band is away, or the strip
    // fails after pointing the page model at every page of the column.
    using Failing = LayingOutSurface::Failing;
    set.PnumX = 1;
    set.PnumY = 3;
    set.aLLB = true;
    set.bShowHdtTL = true;
    set.SetRemark = true;
    set.PriRemarkW = 250;
    set.PriRemarkH = 150;
    remarks[17] = u"说明"_qs;
    pass.BorderModel = false;
    for (const Failing failing : {Failing::Rectangles, Failing::WrappedText}) {
        surface.failing = failing;
        PageSpot page = spot(0, 0);
        const PicType own = set.CurPagePicture();
        ASSERT_NE(own, (set.GetCurRect(0, 2), set.CurPagePicture()));
        set.GetCurRect(0, 0);
        EXPECT_THROW(DrawPageDecorations(set, project, remarks, pass, target, page), std::runtime_error);
        EXPECT_EQ(set.bTitleCm, 1.5f) << int(failing);
        EXPECT_EQ(set.CurPagePicture(), own) << int(failing);
    }
}

TEST_F(PageFrameTest, TitleIsCentredOverTheStripOrOverEachPage)
{
    struct Case
    {
        bool allPages, thumbnail;
        int16_t c;
        int left, top, right, bottom;
    };
    // Strip without margins on every page: 3 x 793.8 - 2 x 56.7 wide, starting
    // where page c's cut-out starts (0, 737, 1531); thumbnails at (10, 20).
    const Case cases[] = {
        {false, false, 0, 57, 57, 2325, 114},   {false, false, 1, -737, 57, 1531, 114},
        {false, false, 2, -1531, 57, 737, 114}, {true, false, 1, 57, 57, 738, 114},
        {false, true, 0, 67, 77, 2335, 133},
    };
    set.PnumY = 1;
    set.setTtext(u"施工进度计划"_qs);
    FontType font;
    font.FontName = u"SimHei"_qs;
    font.FontSize = 18;
    font.FontColor = 0x0000FF;
    set.setTitleFont(font);
    for (const Case &k : cases) {
        set.aLLB = k.allPages;
        thumbnail = k.thumbnail;
        base = k.thumbnail ? QPoint(10, 20) : QPoint();
        const PageSpot page = compose(k.c, 0);
        const QList<Call> texts = surface.calls(QStringLiteral("drawText"));
        ASSERT_FALSE(texts.isEmpty());
        const Call &title = texts.first();
        EXPECT_EQ(title.text, u"施工进度计划"_qs);
        EXPECT_EQ(title.args.mid(0, 4), (QList<int>{k.left, k.top, k.right, k.bottom})) << k.c << " " << k.allPages;
        EXPECT_EQ(title.font.faceName, u"SimHei"_qs);
        EXPECT_EQ(title.font.height, -24);
        EXPECT_EQ(title.textColor, 0x0000FFu);
        const int clipTop = k.thumbnail ? 20 : 0;
        EXPECT_EQ(surface.calls(QStringLiteral("clip")).first().args,
                  (QList<int>{page.xa, clipTop, page.xa + page.S.cx, clipTop + page.S.cy}));
    }
}

TEST_F(PageFrameTest, PagesAreNumberedRowByRowOnlyWhenEveryPageHasMargins)
{
    set.aLLB = true;
    for (int16_t r = 0; r < 2; ++r)
        for (int16_t c = 0; c < 3; ++c) {
            const PageSpot page = compose(c, r);
            const QList<Call> texts = surface.calls(QStringLiteral("drawText"));
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[1].text, QStringLiteral("第%1页").arg(r * 3 + c + 1));
            // The lower half of the title band, right-aligned.
            EXPECT_EQ(texts[1].args, (QList<int>{page.xa, page.ya - 28, page.xa + page.S.cx, page.ya, 2086}));
        }
    set.aLLB = false;
    compose(0, 0);
    for (const Call &text : surface.calls(QStringLiteral("drawText")))
        EXPECT_FALSE(text.text.startsWith(u"第"_qs));
}

TEST_F(PageFrameTest, RulesMarkTheContentTopAndTheTopOfARemarkBand)
{
    struct Case
    {
        bool thumbnail, allPages, bandBelow;
        int16_t style, c, r;
        const char *rule; // "", "title", "title at block" (the block's width at the right) or "content"
    };
    const Case cases[] = {
        {false, false, false, 0, 2, 0, "title at block"}, {false, false, false, 0, 1, 0, ""},
        {false, true, false, 0, 2, 1, "title"},           {false, true, false, 0, 1, 1, ""},
        {false, false, true, 0, 2, 0, ""},                {true, false, false, 0, 1, 0, "title"},
        {true, false, true, 0, 1, 0, ""},                 {true, false, true, 1, 1, 0, "title"},
        {false, false, true, 0, 1, 1, "content"},
    };
    pass.BorderModel = true;
    set.SetRemark = true;
    set.PriRemarkW = 250;
    set.PriRemarkH = 150;
    for (const Case &k : cases) {
        thumbnail = k.thumbnail;
        set.aLLB = k.allPages;
        set.SetRemarkHV = k.bandBelow;
        set.StyleBorder = k.style;
        const PageSpot page = compose(k.c, k.r);
        const QString rule = QString::fromLatin1(k.rule);
        const int xL = page.xa, xR = page.xa + page.S.cx;
        const int y = rule == u"content"_qs ? page.ya + page.P.AllPicH : page.ya;
        QList<QList<int>> found;
        for (const Call &line : surface.calls(QStringLiteral("line")))
            if (line.pen.width == 1 && line.args[1] == y && line.args[3] == y)
                found << line.args;
        QList<QList<int>> expected;
        if (!rule.isEmpty())
            expected << QList<int>{rule == u"title at block"_qs ? xR - 250 : xL, y, xR, y};
        EXPECT_EQ(found, expected) << k.thumbnail << k.allPages << k.bandBelow << k.style << " page " << k.c << ", "
                                   << k.r;
    }
}

} // namespace varo
