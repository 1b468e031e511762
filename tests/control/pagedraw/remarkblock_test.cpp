// The remark block: its separator, the title block's dates, and the
// explanation strip that runs on from page to page.
#include "decorfixture.h"

#include "axistesting.h"
#include "device/paintersurface.h"

#include <QImage>

namespace varo {

namespace {

using Call = gfx::RecordingSurface::Call;

// Each word is a "w" and its index padded to three digits, so words(3) gives "w000 w001 w002". The
// number lets shownOfStrip turn a drawn word back into its position, and the equal width keeps the
// text easy to follow across pages.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0'));
    return list.join(u' ');
}

// The whole text of a call must match; a longer text that merely contains it does not count.
bool hasText(const QList<Call> &calls, const QString &text)
{
    for (const Call &call : calls)
        if (call.text == text)
            return true;
    return false;
}

} // namespace

/*!
 * A remark block of 250 x 150 pixels on the zoom view; the project runs 20
 * days from 2024-01-01.
 */
class RemarkBlockTest : public DecorFixture
{
protected:
    RemarkBlockTest()
    {
        set.SetRemark = true;
        set.PriRemarkW = 250;
        set.PriRemarkH = 150;
        // Day 1 is the start date itself, so 20 days end on 2024-01-20.
        project.StartDate = axistesting::serial(2024, 1, 1);
        project.restTime = 20;
    }

    /*!
     * What of the strip page (c, r) shows, as positions along the strip: the
     * words of its first line whose cells reach into the page's band (across
     * a row), or the lines that do (down a column).
     */
    QList<int> shownOfStrip(int16_t c, int16_t r, const QString &text, bool across)
    {
        compose(c, r);
        const QList<Call> &calls = surface.calls();
        // The strip is recognised by the drawText call that carries its full text, with its clip
        // call directly before it. If either is missing the result is empty, which the caller's
        // check for an empty page reports.
        qsizetype at = 0;
        while (at < calls.size() && !(calls[at].name == u"drawText"_qs && calls[at].text == text))
            ++at;
        if (at == calls.size() || at == 0 || calls[at - 1].name != u"clip"_qs)
            return {};
        // The clip gives the part of the strip this page shows, as left, top, right, bottom. The
        // drawText rectangle gives the strip's own top, from which lines are numbered even where
        // it lies outside the band.
        const QList<int> band = calls[at - 1].args;
        const int stripTop = calls[at].args[1];
        QList<int> shown;
        // The single lines follow as "text" calls until the clip is lifted; later text belongs to
        // something else on the page.
        for (qsizetype i = at + 1; i < calls.size() && calls[i].name != u"unclip"_qs; ++i) {
            const Call &line = calls[i];
            if (line.name != u"text"_qs)
                continue;
            const int x = line.args[0], y = line.args[1];
            // A line wholly above or below the band is left out, but one cut by the edge counts as
            // shown.
            if (y + surface.charHeight <= band[1] || y >= band[3])
                continue;
            const int lineNumber = (y - stripTop) / surface.charHeight;
            if (!across) {
                shown << lineNumber;
                continue;
            }
            // Across a row the pages show different stretches of the same lines, so following the
            // first line is enough to prove the order.
            if (lineNumber != 0)
                continue;
            const QStringList lineWords = line.text.split(u' ');
            int left = x;
            for (const QString &word : lineWords) {
                // The recording surface gives each character the same width, so a word's cell
                // follows from its length. The next word starts one more character on, for the
                // space that split() took away.
                const int right = left + int(word.size()) * surface.charWidth;
                if (right > band[0] && left < band[2])
                    shown << word.mid(1).toInt();
                left = right + surface.charWidth;
            }
        }
        return shown;
    }
};

TEST_F(RemarkBlockTest, TitleBlockShowsTheProjectOrThePrintWindowDates)
{
    struct Case
    {
        bool window;
        const char16_t *start, *end, *days;
    };
    // The window's days are offsets from the project start: 3 gives 2024-01-04, while 10 marks the
    // end of the last day, 2024-01-10, so the length is 10 - 3 = 7 days.
    const Case cases[] = {{false, u"2024-01-01", u"2024-01-20", u"20天"}, {true, u"2024-01-04", u"2024-01-10", u"7天"}};
    set.PnumX = set.PnumY = 1;
    for (const Case &k : cases) {
        set.setBlnTimeRegion(k.window);
        set.setStartTimeRegion(3);
        set.setEndTimeRegion(10);
        compose(0, 0);
        const QList<Call> texts = surface.calls(QStringLiteral("drawText"));
        EXPECT_TRUE(hasText(texts, QString::fromUtf16(k.start))) << k.window;
        EXPECT_TRUE(hasText(texts, QString::fromUtf16(k.end))) << k.window;
        EXPECT_TRUE(hasText(texts, QString::fromUtf16(k.days))) << k.window;
        EXPECT_TRUE(hasText(texts, u"起始时间"_qs));
    }
}

TEST_F(RemarkBlockTest, BlockStandsRightOfTheContentOrInTheBandBelowIt)
{
    set.PnumX = set.PnumY = 1;
    for (const bool below : {false, true}) {
        // The flag is held both in the settings and in the pass, and the two are kept equal here.
        set.SetRemarkHV = below;
        pass.PSetRemarkHV = below;
        const PageSpot page = compose(0, 0);
        const int right = page.xa + page.S.cx, left = right - 250, bottom = page.ya + page.P.AllPicH;
        // Below the content the block starts at the content's bottom edge; at the right its 150
        // pixels end there, so its top lies 150 higher.
        const QList<Call> lines = surface.calls(QStringLiteral("line"));
        // The title block's top grid line, and the separator of a block at the right.
        const int top = below ? bottom : bottom - 150;
        const bool blockTop = std::any_of(lines.begin(), lines.end(), [&](const Call &line) {
            return line.args == QList<int>{left, top, right, top};
        });
        // The separator runs the full height of the content along the block's left edge, and is
        // expected just for a block at the right.
        const bool separator = std::any_of(lines.begin(), lines.end(), [&](const Call &line) {
            return line.args == QList<int>{left, page.ya, left, bottom};
        });
        EXPECT_TRUE(blockTop) << below;
        EXPECT_EQ(separator, !below);
    }
}

// The start date's label stands for the whole block here; the title block test shows that it is
// drawn when there is one.
TEST_F(RemarkBlockTest, NoBlockWithoutAWidthForIt)
{
    set.PnumX = set.PnumY = 1;
    set.Device = 窗体;
    compose(0, 0);
    EXPECT_FALSE(hasText(surface.calls(QStringLiteral("drawText")), u"起始时间"_qs));
}

TEST_F(RemarkBlockTest, StripReadsOnAcrossTheRowAndDownTheColumn)
{
    struct Case
    {
        bool across;
        int32_t columns, rows;
        int wordCount;
        bool onePass = false;
    };
    // The word counts make the text outlast the first page: 60 words make one line of 299
    // characters across, and 600 words make 2999 characters to wrap down the column.
    const Case cases[] = {{true, 3, 1, 60}, {false, 1, 3, 600}, {false, 1, 3, 600, true}};
    for (const Case &k : cases) {
        // A thumbnail pass counts the column's row heights once for all its pages.
        std::vector<int32_t> counted;
        pass.stripRowHeights = k.onePass ? &counted : nullptr;
        set.PnumX = k.columns;
        set.PnumY = k.rows;
        set.SetRemarkHV = k.across;
        pass.PSetRemarkHV = k.across;
        const QString text = words(k.wordCount);
        remarks[17] = text;
        QList<int> run;
        const int pages = k.across ? k.columns : k.rows;
        for (int16_t i = 0; i < pages; ++i) {
            const QList<int> shown = shownOfStrip(k.across ? i : 0, k.across ? 0 : i, text, k.across);
            // The first two pages must show part of the strip. The last one may be empty, since
            // the text can end before it.
            if (i < 2) {
                ASSERT_FALSE(shown.isEmpty()) << k.across << " page " << i;
            }
            for (const int item : shown) {
                // A word or line cut by a page edge is seen on both pages, so one repeat of the
                // last item is allowed. If page 0 ends with 24, page 1 may begin with 24 or 25,
                // but 26 would be a gap.
                if (!run.isEmpty() && item == run.last())
                    continue;
                EXPECT_EQ(item, run.isEmpty() ? 0 : run.last() + 1) << k.across << " page " << i;
                run << item;
            }
        }
        EXPECT_TRUE(surface.calls(QStringLiteral("image")).isEmpty());
        // In a shared pass the vector ends with one height for each of the three rows, not three
        // for each page drawn; without sharing it stays empty.
        EXPECT_EQ(counted.size(), size_t(k.onePass ? k.rows : 0));
    }
    // The vector lived inside the loop, so the pass, which outlives it, must not keep its address.
    pass.stripRowHeights = nullptr;
}

// The strip's text must not appear, while a polygon call shows that the band was still painted
// over.
TEST_F(RemarkBlockTest, StripOfAKindWithoutExplanationOnlyClearsTheBand)
{
    set.PnumX = set.PnumY = 1;
    set.Flag = 资源图;
    pass.SavedFlag = 资源图;
    set.SetRemarkHV = true;
    remarks[17] = u"说明"_qs;
    compose(0, 0);
    EXPECT_FALSE(hasText(surface.calls(QStringLiteral("drawText")), u"说明"_qs));
    EXPECT_FALSE(surface.calls(QStringLiteral("polygon")).isEmpty());
}

TEST_F(RemarkBlockTest, OnAPictureTheBandIsClearedAndItsTextPainted)
{
    set.PnumX = set.PnumY = 1;
    hdt->Rows = 40;
    set.SetRemarkHV = true;
    pass.PSetRemarkHV = true;
    FontType font;
    font.FontName = u"DejaVu Sans"_qs;
    font.FontSize = 12;
    set.setRemarkFont(font);
    remarks[17] = words(200);
    // The grey fill marks what has not been painted: any pixel of the band still equal to the one
    // in the corner was missed by the clearing.
    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    PageSpot page = spot(0, 0);
    const int bandTop = page.ya + page.P.AllPicH;
    {
        // The inner scope ends the painting before the pixels are read. The pass outlives the draw
        // object made here, so mMeta is given null before the scope closes.
        gfx::PainterSurface picture(&image);
        DrawObject pictureObj(&picture);
        PageTarget onPicture{pictureObj, &image, image.size()};
        pass.mMeta.GetOBJ(pictureObj);
        DrawPageDecorations(set, project, remarks, pass, onPicture, page);
        pass.mMeta.GetHDC(nullptr);
    }
    // One pixel is left out at each side, and at the band's top and bottom below, so that frame
    // and grid lines are not counted as text.
    const int left = page.xa + 1, right = page.xa + page.S.cx - 250 - 1;
    // The frame's left side; in the band no grey is left, and its first lines hold text.
    EXPECT_EQ(image.pixel(page.xa, bandTop - 20), qRgb(0, 0, 0));
    int grey = 0, dark = 0;
    for (int x = left; x < right; ++x)
        for (int y = bandTop + 1; y < bandTop + 149; ++y) {
            grey += image.pixel(x, y) == image.pixel(0, 0);
            // Dark means a grey value under 128. The fill is lighter than that, so an unpainted
            // band could not pass for text.
            dark += y < bandTop + 30 && qGray(image.pixel(x, y)) < 128;
        }
    EXPECT_EQ(grey, 0);
    EXPECT_GT(dark, 50);
}

} // namespace varo
