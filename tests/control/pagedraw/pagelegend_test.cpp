// The legend row under the frame: which pages carry it and where each sample
// and text lands, at 15 twips per pixel, on the zoom view and on thumbnails.
#include "decorfixture.h"

#include "device/gfxtypes.h"

namespace varo {

namespace {

using Call = gfx::RecordingSurface::Call;

QList<int> xsOf(const QList<Call> &calls)
{
    QList<int> xs;
    for (const Call &call : calls)
        xs << call.args[0];
    return xs;
}

} // namespace

/*!
 * Bars 10 pixels high (non-critical 6), one centimetre 38 pixels, so every
 * sample is 76 pixels wide; the recording measures 8 x 16 pixels a
 * character. The frame's A + U is 4, so the row lies 9 pixels below the
 * content.
 */
class PageLegendTest : public DecorFixture
{
protected:
    PageLegendTest()
    {
        set.bShowHdtTL = true;
        hdt->setHdtBarHeightCM(float(10 * 15 / 567.0));
        hdt->setHdtComBarHCM(float(6 * 15 / 567.0));
        set.WGJC = 0x0000FF;
    }

    //! The row's top on the bottom-left page of the 3 x 2 grid.
    int rowTop(const PageSpot &page) const { return page.ya + page.P.AllPicH + 9; }
};

TEST_F(PageLegendTest, OnlyTheBottomLeftPageOrEveryPageWithMarginsCarriesIt)
{
    struct Case
    {
        DrawType kind;
        bool allPages;
        int16_t c, r;
        bool drawn;
    };
    const Case cases[] = {
        {横道图, false, 0, 1, true}, {横道图, false, 1, 1, false}, {横道图, false, 0, 0, false},
        {横道图, true, 2, 0, true},  {资源图, false, 0, 1, false},
    };
    for (const Case &k : cases) {
        set.Flag = k.kind;
        pass.SavedFlag = k.kind;
        set.aLLB = k.allPages;
        compose(k.c, k.r);
        bool found = false;
        for (const Call &text : surface.calls(QStringLiteral("text")))
            found = found || text.text == u"关键工作"_qs;
        EXPECT_EQ(found, k.drawn) << k.kind << " " << k.allPages << " page " << k.c << ", " << k.r;
    }
}

TEST_F(PageLegendTest, BarChartSamplesSitOnTheRowOrAreCentredOnIt)
{
    for (const bool thumbs : {false, true}) {
        thumbnail = thumbs;
        const PageSpot page = compose(0, 1);
        const int y = rowTop(page);
        const QList<Call> boxes = surface.calls(QStringLiteral("rectangle"));
        ASSERT_EQ(boxes.size(), 5) << thumbs;
        const int full = thumbs ? y : y + 3;
        const QList<int> lefts{57, 195, 341, 495, 617};
        for (int i = 0; i < 5; ++i) {
            const int top = i == 1 ? y + 5 : full;
            const int height = i == 1 ? 6 : 10;
            EXPECT_EQ(boxes[i].args, (QList<int>{lefts[i], top, lefts[i] + 76, top + height})) << thumbs << " " << i;
        }
        EXPECT_EQ(boxes[0].brush, (gfx::Brush{gfx::BS_SOLID, 0x0000FF, 0}));
        const QList<Call> texts = surface.calls(QStringLiteral("text"));
        ASSERT_EQ(texts.size(), 6);
        EXPECT_EQ(xsOf(texts).mid(0, 5), (QList<int>{143, 281, 427, 581, 703}));
        EXPECT_EQ(texts[4].args[1], y);
        // The milestone starts the next line, at the left edge (TheLegendWrapsWithinTheFrameOfThePage).
        const QList<Call> diamonds = surface.calls(QStringLiteral("polygon"));
        ASSERT_FALSE(diamonds.isEmpty());
        const int yb = full + 21 + 10;
        EXPECT_EQ(diamonds.first().args.mid(0, 8), (QList<int>{62, yb, 57, yb - 5, 62, yb - 10, 67, yb - 5}));
    }
}

// On A4 the bar chart's milestone would end at 803, past the page's right
// edge at 794: it starts a second line, 21 pixels down (the 16-pixel text
// and 5), at the page's left edge. On a page 10 cm wide both legends take
// lines enough to stay inside it, every item whole.
TEST_F(PageLegendTest, TheLegendWrapsWithinTheFrameOfThePage)
{
    const PageSpot a4 = compose(0, 1);
    ASSERT_EQ(a4.xa + a4.S.cx, 794);
    const QList<Call> a4Texts = surface.calls(QStringLiteral("text"));
    ASSERT_EQ(a4Texts.size(), 6);
    EXPECT_EQ(a4Texts.last().text, u"里程碑"_qs);
    EXPECT_EQ(a4Texts.last().args.mid(0, 2), (QList<int>{86, rowTop(a4) + 21}));
    const QList<Call> diamonds = surface.calls(QStringLiteral("polygon"));
    ASSERT_FALSE(diamonds.isEmpty());
    EXPECT_EQ(diamonds.first().args[0], 62) << "the diamond stays right of the page's left edge";

    set.pWcm = 10;
    dwlt->McR = 9;
    for (const DrawType kind : {横道图, 双代号}) {
        set.Flag = kind;
        pass.SavedFlag = kind;
        for (const bool thumbs : {false, true}) {
            thumbnail = thumbs;
            const PageSpot page = compose(0, 1);
            const int left = page.xa;
            const int right = page.xa + page.S.cx;
            ASSERT_EQ(right, 378);
            const QList<Call> texts = surface.calls(QStringLiteral("text"));
            ASSERT_EQ(texts.size(), kind == 横道图 ? 6 : 4) << kind << thumbs;
            QList<int> lineTops;
            for (const Call &text : texts) {
                // The recording measures 8 pixels a character.
                EXPECT_GE(text.args[0], left) << text.text.toStdString();
                EXPECT_LE(text.args[0] + 8 * text.text.size(), right) << kind << thumbs << text.text.toStdString();
                if (!lineTops.contains(text.args[1]))
                    lineTops << text.args[1];
            }
            EXPECT_GE(lineTops.size(), kind == 横道图 ? 3 : 2) << kind << thumbs;
            for (const QString &name : {u"rectangle"_qs, u"line"_qs, u"image"_qs}) {
                for (const Call &sample : surface.calls(name)) {
                    if (sample.args[1] < rowTop(page))
                        continue; // the frame
                    EXPECT_GE(sample.args[0], left) << name.toStdString();
                    EXPECT_LE(sample.args[2], right) << kind << thumbs << name.toStdString();
                }
            }
        }
    }
}

TEST_F(PageLegendTest, NetworkSamplesAreLinesAZigzagAndTheMilestoneFlag)
{
    set.Flag = 双代号;
    pass.SavedFlag = 双代号;
    dwlt->McR = 9;
    dwlt->mTasks = std::make_shared<CTasks>();
    auto work = std::make_shared<CTask>();
    work->Id = 1;
    work->drawY = 40;
    dwlt->mTasks->Add(work);
    for (const bool thumbs : {false, true}) {
        thumbnail = thumbs;
        const PageSpot page = compose(0, 1);
        const int middle = rowTop(page) + 8;
        const QList<Call> lines = surface.calls(QStringLiteral("line"));
        QList<Call> samples;
        for (const Call &line : lines)
            if (line.args[1] == middle && line.args[3] == middle)
                samples << line;
        ASSERT_EQ(samples.size(), 2) << thumbs;
        EXPECT_EQ(samples[0].args, (QList<int>{57, middle, 133, middle}));
        EXPECT_EQ(samples[0].pen.width, 2);
        EXPECT_EQ(samples[0].pen.color, 0x0000FFu);
        EXPECT_EQ(samples[1].args[0], 195);
        const QList<Call> zigzags = surface.calls(QStringLiteral("polyline"));
        ASSERT_EQ(zigzags.size(), 1);
        const QList<int> &points = zigzags.first().args;
        // 25 steps of 3 pixels; thumbnails close the zigzag on the middle line at the sample's end.
        ASSERT_EQ(points.size(), thumbs ? 54 : 52);
        EXPECT_EQ(points.mid(0, 6), (QList<int>{341, middle, 344, middle - 2, 347, middle + 1}));
        EXPECT_EQ(points.mid(50, 2), (QList<int>{416, middle - 2}));
        if (thumbs) {
            EXPECT_EQ(points.mid(52, 2), (QList<int>{417, middle}));
        }
        const QList<Call> flags = surface.calls(QStringLiteral("image"));
        ASSERT_EQ(flags.size(), 1);
        EXPECT_EQ(flags.first().args, (QList<int>{479, middle - 9, 497, middle + 9}));
        EXPECT_EQ(xsOf(surface.calls(QStringLiteral("text"))), (QList<int>{143, 281, 427, 508}));
    }
}

TEST_F(PageLegendTest, ARemarkBandBelowPushesTheRowBelowIt)
{
    set.SetRemark = true;
    set.SetRemarkHV = true;
    set.PriRemarkW = 250;
    set.PriRemarkH = 150;
    const PageSpot page = compose(0, 1);
    const QList<Call> texts = surface.calls(QStringLiteral("text"));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first().args[1], rowTop(page) + 150);
}

} // namespace varo
