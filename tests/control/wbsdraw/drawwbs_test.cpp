// The WBS tree's drawing by recorded calls: boxes and upright names where
// the area shows them, the connectors, the project box, zoom and offsets.
#include "wbsplan.h"

#include "qstringprinter.h"

#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "wbsdraw/drawwbs.h"

#include <QList>
#include <gtest/gtest.h>

namespace varo {

namespace {

constexpr gfx::Color Red = 0x0000FF;

class DrawWbsTest : public ::testing::Test
{
protected:
    DrawWbsTest()
    {
        page.Flag = 画WBS树;
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 9;
        page.setWorkFont(font);
        WbsProjectBox() = RECT{40, 20, 100, 48};
    }

    CTask &box(int32_t id, const QString &name, RECT r, int32_t parent = 0)
    {
        CTask &work = p.add(id, name, parent);
        work.Left = r.Left;
        work.Top = r.Top;
        work.Right = r.Right;
        work.Bottom = r.Bottom;
        return work;
    }

    void draw(QSize area = {2000, 2000}, double fontScale = 1)
    {
        DrawObject target(&surface);
        MoxMeta meta;
        DrawWbsDiagram(meta, WbsScene{*p.plan, page, target, area, u"办公楼"_qs, fontScale});
        drawnFont = target.Font();
    }

    QList<QList<int>> redLines() const
    {
        QList<QList<int>> lines;
        for (const auto &call : surface.calls(u"line"_qs))
            if (call.pen.color == Red)
                lines << call.args;
        return lines;
    }

    WbsPlan p;
    PrintSet page;
    gfx::RecordingSurface surface;
    gfx::FontSpec drawnFont;
};

// A summary with one child stands over it: one line from its bottom centre to the child's top.
TEST_F(DrawWbsTest, ASingleChildHangsOnOneLine)
{
    box(1, u"基础"_qs, {20, 86, 56, 134});
    box(2, u"挖土"_qs, {20, 200, 56, 248}, 1);
    draw();
    const QList<QList<int>> lines = redLines();
    EXPECT_TRUE(lines.contains(QList<int>{38, 134, 38, 200}));
    // The rest joins the project box to the top level, above the summary.
    for (const QList<int> &line : lines) {
        if (line != QList<int>{38, 134, 38, 200}) {
            EXPECT_LE(std::max(line[1], line[3]), 86) << line[0] << "," << line[1];
        }
    }
}

// A single child of flow code 20 or more has no column: nothing joins it.
TEST_F(DrawWbsTest, AHiddenSingleChildIsNotJoined)
{
    box(1, u"基础"_qs, {20, 86, 56, 134});
    box(2, u"流水段"_qs, {500, 500, 536, 548}, 1).Flow = 20;
    draw();
    for (const QList<int> &line : redLines())
        EXPECT_LE(std::max(line[1], line[3]), 86) << line[0] << "," << line[1];
}

// Several children: a stub 15 x zoom above each, a bar across at the last
// stub's height and a line down from the parent, all scaled and shifted.
TEST_F(DrawWbsTest, SeveralChildrenHangOnABarAtZoomTwo)
{
    box(1, u"基础"_qs, {76, 86, 112, 134});
    box(2, u"挖土"_qs, {20, 200, 56, 248}, 1);
    box(3, u"垫层"_qs, {76, 200, 112, 248}, 1);
    box(4, u"浇筑"_qs, {132, 200, 168, 248}, 1);
    page.setPFDSX(2);
    page.setOffsetX(10);
    page.setOffsetY(50);
    draw();
    const QList<QList<int>> children = {{56, 300, 56, 270},  {168, 300, 168, 270}, {280, 300, 280, 270},
                                        {56, 270, 280, 270}, {168, 168, 168, 270}};
    const QList<QList<int>> lines = redLines();
    for (const QList<int> &line : children)
        EXPECT_TRUE(lines.contains(line)) << line[0] << "," << line[1] << "," << line[2] << "," << line[3];
    // The project box (60, -60, 180, -4) reaches the top-level summary's stub.
    EXPECT_TRUE(lines.contains(QList<int>{168, 72, 168, 42}));
    EXPECT_TRUE(lines.contains(QList<int>{120, -4, 120, 42}));
    EXPECT_EQ(lines.size(), children.size() + 3);
    const auto frames = surface.calls(u"rectangle"_qs);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first().args, (QList<int>{132, 72, 205, 169}));
    EXPECT_EQ(drawnFont.size, 9);
}

// Boxes the area does not reach and works of flow code 20 or more are not
// drawn; names run down the box a character a line, half a line in; the
// project box is drawn whatever the area, its name centred.
TEST_F(DrawWbsTest, BoxesOutsideTheAreaAndFlowWorksAreLeftOut)
{
    box(1, u"甲乙"_qs, {20, 40, 56, 88});
    box(2, u"丙"_qs, {400, 40, 436, 88});
    box(3, u"丁"_qs, {60, 40, 96, 88}).Flow = 20;
    WbsProjectBox() = RECT{500, 500, 560, 548};
    draw({200, 150}, 2);
    const auto frames = surface.calls(u"rectangle"_qs);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].args, (QList<int>{20, 40, 57, 89}));
    EXPECT_EQ(frames[1].args, (QList<int>{500, 500, 561, 549}));
    const auto texts = surface.calls(u"text"_qs);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, u"甲"_qs);
    EXPECT_EQ(texts[0].args, (QList<int>{30, 48}));
    EXPECT_EQ(texts[1].text, u"乙"_qs);
    EXPECT_EQ(texts[1].args, (QList<int>{30, 64}));
    const auto titles = surface.calls(u"drawText"_qs);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0].text, u"办公楼"_qs);
    EXPECT_EQ(drawnFont.size, 18) << "the names in the work font times the font scale";
}

// The layout's own list of placed works draws what the walk over the whole
// plan draws, wherever the view stands.
TEST_F(DrawWbsTest, TheLayoutsListDrawsWhatTheWholePlanDraws)
{
    int32_t id = 0;
    for (int group = 1; group <= 6; ++group) {
        const int32_t summary = ++id;
        p.add(summary, u"分部"_qs + QString::number(group));
        for (int leaf = 0; leaf < 4 + group; ++leaf)
            p.add(++id, u"工作名称"_qs.left(1 + leaf % 4), summary);
    }
    const int32_t single = ++id;
    p.add(single, u"单"_qs);
    p.add(++id, u"独子"_qs, single);
    WbsLayout(*p.plan).CreatWBS(p.rows(), WbsMetrics{36, 12, 60});
    CTasks walked;
    walked.Copy(*p.plan);
    const struct
    {
        float zoom;
        int32_t x;
        int32_t y;
        QSize area;
    } views[] = {{1, 0, 0, {300, 200}}, {2, 400, 60, {300, 200}}, {0.5f, 900, 0, {200, 300}}, {1.5f, 1700, 0, {400, 400}}};
    for (const auto &v : views) {
        page.setPFDSX(v.zoom);
        page.setOffsetX(v.x);
        page.setOffsetY(v.y);
        const auto listed = [&](const CTasks &works) {
            gfx::RecordingSurface recording;
            DrawObject target(&recording);
            MoxMeta meta;
            DrawWbsDiagram(meta, WbsScene{works, page, target, v.area, u"办公楼"_qs, 1});
            QStringList calls;
            for (const auto &call : recording.calls()) {
                QStringList args;
                for (int a : call.args)
                    args << QString::number(a);
                calls << call.name + u' ' + call.text + u' ' + args.join(u',');
            }
            return calls;
        };
        const QStringList fromLayout = listed(*p.plan);
        EXPECT_EQ(fromLayout, listed(walked)) << v.zoom << " at " << v.x << "," << v.y;
        EXPECT_GT(fromLayout.size(), 8) << v.zoom << " at " << v.x << "," << v.y;
    }
}

// A font too small for one pixel would be the device's default font, far
// larger than the boxes: the names of a thumbnail keep one point.
TEST_F(DrawWbsTest, TheNamesFontKeepsOnePointAtTheSmallestScales)
{
    box(1, u"甲"_qs, {20, 40, 56, 88});
    const struct
    {
        double fontScale;
        double size;
    } cases[] = {{1, 9}, {0.2, 1.8}, {0.05, 1}, {0.001, 1}};
    for (const auto &c : cases) {
        draw({2000, 2000}, c.fontScale);
        EXPECT_DOUBLE_EQ(drawnFont.size, c.size) << c.fontScale;
    }
}

} // namespace

} // namespace varo
