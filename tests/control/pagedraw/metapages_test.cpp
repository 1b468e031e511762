// The one-page layouts of the metafile export: where the frame, title,
// legend, ruler, table headings and chart of the bar chart land, and the
// network's page hanging from the top margin, at 15 twips per pixel.
#include "pagedrawfixture.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/recordingsurface.h"
#include "pagedraw/metapages.h"

namespace varo {

namespace {

using Call = gfx::RecordingSurface::Call;

QList<QList<int>> rectanglesOf(const gfx::RecordingSurface &surface)
{
    QList<QList<int>> boxes;
    for (const Call &call : surface.calls(u"rectangle"_qs))
        boxes << call.args;
    return boxes;
}

const Call *textCall(const gfx::RecordingSurface &surface, const QString &text)
{
    for (const Call &call : surface.calls())
        if ((call.name == u"text"_qs || call.name == u"drawText"_qs) && call.text == text)
            return &call;
    return nullptr;
}

/*!
 * The page model on the metafile device at scale 1 drawing onto a
 * recording (8 x 16 pixels a character); margins and title band 56.7
 * pixels, a printable width of 680.4 and a 37.8-pixel ruler band.
 */
class MetaPageTest : public PageDrawFixture
{
protected:
    MetaPageTest()
    {
        set.Device = 存图元;
        set.PreviewPFDSX = 1;
        set.PnumX = 1;
        set.PnumY = 1;
        hdt->SetLeftDay(d0());
        meta.GetHDC(&surface);
        meta.ShadowPic = &picture;
        meta.MinX = 0;
        meta.MinY = 0;
    }

    gfx::RecordingSurface surface;
    DrawObject picture{&surface};
    MoxMeta meta;
};

} // namespace

// Three rows of 20 pixels plus one and the ruler band: the framed chart is 117.8 pixels high.
TEST_F(MetaPageTest, TheBarChartPageFramesTitlesAndLabelsTheChart)
{
    set.setTtext(u"Plan"_qs);
    const QSize extents = DrawHdtMetaPage(set, plan(), charts(), *hdt, picture, meta);

    const QList<QList<int>> boxes = rectanglesOf(surface);
    ASSERT_GE(boxes.size(), 3);
    // The table's 150 pixels and the axis at the chart's 20 pixels a day, from
    // the lead day before the first shown day to the lead day after the plan's end.
    EXPECT_EQ(boxes[0], (QList<int>{57, 113, 57 + 150 + 22 * 20 + 1, 232})) << "the frame";
    const Call *lastEntry = textCall(surface, u"自由时间"_qs);
    ASSERT_NE(lastEntry, nullptr);
    // The legend row ends 20 pixels after its last text, further right than the chart; then the right margin.
    EXPECT_EQ(extents.width(), lastEntry->args[0] + 4 * 8 + 20 + 57);
    // Legend boxes of 76 x 12 pixels, 13 pixels under the frame; texts 10 pixels on, the next box 20 after the text.
    EXPECT_EQ(boxes[1], (QList<int>{97, 244, 173, 256}));
    EXPECT_EQ(boxes[2], (QList<int>{235, 244, 311, 256}));
    const Call *critical = textCall(surface, u"关键工作"_qs);
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->args.mid(0, 2), (QList<int>{183, 244}));

    const Call *title = textCall(surface, u"Plan"_qs);
    ASSERT_NE(title, nullptr);
    EXPECT_GE(title->args[1], 57);
    EXPECT_LT(title->args[1], 113);

    // Headings of the two printed columns, 100 and 50 pixels wide, in the band left of the ruler.
    QList<QList<int>> lines;
    for (const Call &call : surface.calls(u"line"_qs))
        lines << call.args;
    EXPECT_TRUE(lines.contains(QList<int>({157, 113, 157, 151})));
    EXPECT_TRUE(lines.contains(QList<int>({207, 113, 207, 151})));
    EXPECT_TRUE(lines.contains(QList<int>({57, 151, 207, 151})));
    EXPECT_NE(textCall(surface, u"名称"_qs), nullptr);
    EXPECT_NE(textCall(surface, u"工期"_qs), nullptr);

    // The chart starts one lead day before the first shown day, its rows under the ruler band.
    EXPECT_EQ(hdt->LeftDay, d0() - 1);
    EXPECT_EQ(set.OffsetY(), -151);
    bool barFound = false;
    for (const Call &call : surface.calls(u"rectangle"_qs)) {
        if (call.brush.color != Red || call.brush.style != gfx::BS_SOLID || call.args[1] >= 232)
            continue; // not a bar: the legend's sample lies under the frame
        barFound = true;
        EXPECT_EQ(call.args[0], 207 + 20);
        EXPECT_EQ(call.args[1], 151 + 4) << "the first row right under the band, the 12-pixel bar centred in it";
        break;
    }
    EXPECT_TRUE(barFound);
}

// Ten rows of 20 pixels and the ruler band make the network 237.8 pixels high; top margin 75.6, bottom
// 18.9. The page is as wide as the network's axis at its own 20 pixels a day and a centimetre.
TEST_F(MetaPageTest, TheNetworkPageHangsFromTheTopMargin)
{
    struct Case
    {
        bool infoBar;
        bool downRuler;
        QList<QList<int>> frames;
    };
    const Case cases[] = {
        {false, false, {{57, 170, 514, 363}}},
        {true, false, {{157, 170, 614, 363}, {57, 132, 614, 363}}},
        {false, true, {{57, 170, 514, 401}}},
    };
    set.Flag = 双代号;
    set.bUPcm = 2;
    set.bDOWNcm = 0.5f;
    set.setTtext(u"Net"_qs);
    works->Item(3)->drawY = 9;
    dwlt->mInfoBarW = 100;
    dwlt->SetLeftDay(d0());
    for (const Case &c : cases) {
        surface.clear();
        dwlt->bShowInfoBar = c.infoBar;
        set.SetDownTatal = c.downRuler;
        const QSize extents = DrawDwltMetaPage(set, plan(), charts(), *dwlt, picture, meta);
        // 21 days of 20 pixels, from the first shown day to the lead day after the plan's end, a
        // centimetre for a milestone's name, and the margins.
        EXPECT_EQ(extents.width(), vb::CLng(56.7 + 21 * 20 + 37.8 + (c.infoBar ? 100 : 0) + 56.7));

        const QList<QList<int>> boxes = rectanglesOf(surface);
        for (const QList<int> &frame : c.frames)
            EXPECT_TRUE(boxes.contains(frame)) << c.infoBar << c.downRuler << " " << frame[0] << "," << frame[1];
        EXPECT_EQ(set.OffsetY(), -170) << "the rows start under the title band and the ruler, below the top margin";
        const Call *title = textCall(surface, u"Net"_qs);
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->args[1], 76);
        EXPECT_LT(title->args[1], 132);
    }
}

} // namespace varo
