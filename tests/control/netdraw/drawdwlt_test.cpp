#include "netscene.h"

#include "base/screenmetrics.h"
#include "device/recordingsurface.h"
#include "device/wmfplayer.h"
#include "drawnnote.h"
#include "measuredtexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

using gfx::RecordingSurface;

class Twips : public ScreenMetrics
{
public:
    explicit Twips(float t) : m_t(t) {}
    float twipsPerPixelX() const override { return m_t; }
    float twipsPerPixelY() const override { return m_t; }

private:
    float m_t;
};

class DrawDwltTest : public NetScene
{
protected:
    void record(DwltDrawContext &c)
    {
        meta.GetHDC(&rec);
        DrawDwlt(meta, *view, plan(), c);
    }
    void record()
    {
        DwltDrawContext c = context();
        record(c);
    }
    QList<RecordingSurface::Call> linesIn(uint32_t color) const
    {
        QList<RecordingSurface::Call> out;
        for (const auto &call : rec.calls(u"line"_qs))
            if (call.pen.color == color)
                out << call;
        return out;
    }
    QList<QList<int>> linesAtX(int x) const
    {
        QList<QList<int>> out;
        for (const auto &call : rec.calls(u"line"_qs))
            if (call.args[0] == x && call.args[2] == x)
                out << call.args;
        return out;
    }

    RecordingSurface rec;
    MoxMeta meta;
};

TEST_F(DrawDwltTest, PenWidthsAndNodeRadiusFollowTheTargetAndTheLineFactor)
{
    struct Case
    {
        const char *name;
        DeviceType device;
        uint8_t mode;
        float factor;
        float twips;
        bool numbers;
        int critical, normal, radius;
    };
    const Case cases[] = {
        {"thin factor on screen", 窗体, 1, 0.33f, 15, true, 2, 1, 9},
        {"thick factor on screen", 窗体, 1, 1.6f, 15, true, 3, 2, 9},
        {"printer at 600 dpi", 打印, 2, 1, 15, true, 12, 6, 9},
        {"thumbnail", 窗体, 9, 1, 15, true, 0, 0, 9},
        {"plain nodes at 15 twips", 窗体, 1, 1, 15, false, 2, 1, 3},
        {"plain nodes at 12 twips", 窗体, 1, 1, 12, false, 2, 1, 4},
    };
    for (const Case &k : cases) {
        Twips twips(k.twips);
        const ScreenMetrics *kept = ScreenMetrics::install(&twips);
        rec.clear();
        print.Device = k.device;
        print.setPstyle(k.numbers ? u"有数字"_qs : u"无数字"_qs);
        DwltDrawContext c = context();
        c.mode = k.mode;
        c.lineWidth = k.factor;
        c.printerTwipsX = 2.4;
        record(c);
        ScreenMetrics::install(kept);
        SCOPED_TRACE(k.name);
        EXPECT_EQ(view->McR, k.radius);
        ASSERT_FALSE(linesIn(Red).isEmpty());
        EXPECT_EQ(linesIn(Red).first().pen.width, k.critical);
        EXPECT_EQ(linesIn(Blue).first().pen.width, k.normal);
    }
    Twips fine(15);
    const ScreenMetrics *kept = ScreenMetrics::install(&fine);
    print.setPstyle(u"无数字"_qs);
    print.mDWLT->setPFDSX(0.1f);
    DwltDrawContext c = context();
    c.mode = 9;
    record(c);
    ScreenMetrics::install(kept);
    EXPECT_EQ(view->McR, 20);
}

TEST_F(DrawDwltTest, ArrowsRunFromNodeToNodeWithLegsMeetingTheCircles)
{
    record();
    // Work 1 on its nodes' row: the line stops the arrow room (6) before the end node's circle.
    QList<QList<int>> critical;
    for (const auto &call : linesIn(Red))
        critical << call.args;
    EXPECT_TRUE(critical.contains(QList<int>{29, 30, 65, 30}));
    // Work 4's start leg leaves node 1 at legInset 7 inside the circle, legCut 9 below its centre,
    // and hops (radius 6) over work 5's arrow on row 4.
    EXPECT_EQ(linesAtX(22), (QList<QList<int>>{{22, 39, 22, 114}, {22, 126, 22, 180}}));
    // Work 2's end leg rises to node 3 and stops the arrow room above the circle's cut.
    EXPECT_EQ(linesAtX(158), (QList<QList<int>>{{158, 45, 158, 90}}));
    // The dummy work is dotted, between the circles of nodes 2 and 7, with its head drawn at once.
    QList<QList<int>> dotted;
    for (const auto &call : rec.calls(u"line"_qs))
        if (call.pen.style == gfx::PS_DOT && call.pen.color == Blue)
            dotted << call.args;
    EXPECT_TRUE(dotted.contains(QList<int>{80, 39, 80, 111}));
}

TEST_F(DrawDwltTest, FreeFloatIsAWaveFromTheArrowsEndToTheEndNode)
{
    record();
    QList<int> wave;
    for (const auto &call : rec.calls(u"polyline"_qs))
        if (call.pen.color == 0x00FF00)
            wave = call.args;
    // From r.Right 127 (x of day 6, legInset 7 on) to xEnd 158, step 3: 10 waves.
    QList<int> expected{127, 90};
    for (int i = 1; i <= 10; ++i)
        expected << 127 + 3 * i << (i % 2 == 0 ? 91 : 88);
    expected << 158 << 90;
    EXPECT_EQ(wave, expected);
}

//! The network drawn on \a surface as on a picture, which measures its texts, circles and flags.
void drawMeasured(MeasuredTexts &surface, CDWLT &view, const DwltPlan &plan, DwltDrawContext context)
{
    DrawObject canvas(&surface);
    MoxMeta meta;
    meta.GetHDC(&surface);
    meta.ShadowPic = &canvas;
    context.target = &canvas;
    DrawDwlt(meta, view, plan, context);
    meta.GetHDC(nullptr);
}

// The flag stands on top of the milestone's circle: right of the circle
// are the milestone's own name and that of the work leaving its node.
TEST_F(DrawDwltTest, MilestoneStartNodeCarriesTheFlagOnTopOfItsCircle)
{
    QString eight = u"8"_qs;
    view->dNodes->Add(12, 1, eight)->color = Blue;
    placed(6, 8, 12, 3, 8, 1);
    record();
    const auto images = rec.calls(u"image"_qs);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().args, (QList<int>{151, 3, 169, 21}));
    EXPECT_EQ(node(3)->Stype, 0);
    int numbers = 0;
    for (const auto &name : {u"text"_qs, u"drawText"_qs})
        for (const auto &call : rec.calls(name))
            numbers += call.text == u"3"_qs;
    EXPECT_EQ(numbers, 1);

    MeasuredTexts drawn;
    drawMeasured(drawn, *view, plan(), context());
    ASSERT_EQ(drawn.images.size(), 1);
    int names = 0;
    for (const auto &[text, box] : drawn.texts) {
        if (!text.contains(u"W3"_qs) && !text.contains(u"W6"_qs))
            continue;
        ++names;
        EXPECT_FALSE(drawn.images.first().intersects(box)) << text.toStdString();
    }
    EXPECT_EQ(names, 2);
}

// A number too wide for its circle is drawn smaller, whatever the zoom and
// the work font, so that no circle cuts it.
TEST_F(DrawDwltTest, NodeNumbersFitInsideTheirCircles)
{
    struct Case
    {
        const char *name;
        float zoom;
        float points;
    };
    const Case cases[] = {{"zoom 1", 1, 8}, {"a large work font", 1, 12}, {"zoom 0.5", 0.5f, 8}, {"zoom 2", 2, 10}};
    const QStringList texts{u"7"_qs, u"98"_qs, u"403"_qs, u"1024"_qs};
    for (int n = 1; n <= 7; ++n)
        node(n)->Text = texts[n % texts.size()];
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        view->setPFDSX(k.zoom);
        FontType font = print.WorkFont();
        font.FontSize = k.points;
        print.setWorkFont(font);
        MeasuredTexts drawn;
        drawMeasured(drawn, *view, plan(), context(640, 480));
        int numbers = 0;
        for (const auto &[circle, pen] : drawn.ellipses) {
            for (const auto &[text, box] : drawn.texts) {
                if (!texts.contains(text) || !circle.contains(box.center()))
                    continue;
                ++numbers;
                EXPECT_TRUE(circle.adjusted(pen, 0, -pen, 0).contains(box)) << text.toStdString();
            }
        }
        EXPECT_EQ(numbers, 7);
    }
}

TEST_F(DrawDwltTest, FrontLineRunsThroughProgressWithTheClockPinned)
{
    view->HdFree = u"SCH,"_qs;
    at(1)->percent1 = 100;
    at(1)->join1 = u"3;77;"_qs;  // 77 names no work: passed over
    at(3)->join = u"1;"_qs;
    at(2)->percent1 = 50;
    at(2)->drwCF = 5;
    at(2)->waitTime1 = 1;
    at(5)->join = u"1;"_qs;
    record();
    QList<QList<int>> front;
    for (const auto &call : linesIn(gfx::colors::Magenta))
        front << call.args;
    // From the check date (the axis start, x 0) down by rows: work 1 done before a milestone, the
    // milestone taken as reached 2 pixels under its row, work 2 at its progress, work 4 late and
    // unstarted; closed at the bottom. Work 5 waits for work 1.
    EXPECT_EQ(front, (QList<QList<int>>{
                         {0, 0, 20, 30}, {20, 30, 160, 32}, {160, 32, 100, 90}, {100, 90, 20, 180}, {20, 180, 0, 240}}));
    EXPECT_EQ(linesIn(Red).last().args, (QList<int>{0, 0, 0, 240}));
    EXPECT_EQ(at(3)->percent1, 0);
}

TEST_F(DrawDwltTest, DrawingChangesNoDataAndPassesOverWhatItCannotDraw)
{
    at(4)->WBS = u"cut001"_qs;
    at(5)->Name = u"cut but kept"_qs;
    at(5)->TxtMouseOffset = RECT{0, 0, 0, 999};
    at(2)->Ne = 42;
    view->dFws->Add(99, 2, 1, 0, QString());
    node(6)->Text.clear();
    view->WorkOper = 移动;
    rec.setPen(gfx::Pen{gfx::PS_DASH, 3, 0x123456});
    record();
    EXPECT_EQ(view->WorkOper, 移动);
    EXPECT_EQ(rec.pen(), (gfx::Pen{gfx::PS_DASH, 3, 0x123456}));
    EXPECT_EQ(rec.calls(u"clip"_qs).size(), rec.calls(u"unclip"_qs).size());
    EXPECT_EQ(std::tuple(at(4)->Visible, at(2)->Visible, at(5)->Visible), std::tuple(0, 0, 1));
    EXPECT_EQ(at(5)->TxtMouseOffset.Bottom, 999);
    EXPECT_TRUE(node(6)->Text.isEmpty());
}

TEST_F(DrawDwltTest, InfoBarShiftsTheNetworkAndClipsItRightOfTheBar)
{
    view->bShowInfoBar = true;
    view->mInfoBarW = 40;
    view->DBarTXTS->Add(QString(), 0, 0, 0, 0, 0, u"DejaVu Sans"_qs, 8, {}, 2);
    view->DBarTXTS->Add(u"Trade"_qs, 0, 4, 0, 0, 0, u"DejaVu Sans"_qs, 8, {}, 2);
    DwltDrawContext c = context();
    record(c);
    EXPECT_EQ(c.xOffset, 40);
    QList<QList<int>> critical;
    for (const auto &call : linesIn(Red))
        critical << call.args;
    EXPECT_TRUE(critical.contains(QList<int>{69, 30, 105, 30}));
    QList<QList<int>> separators;
    for (const auto &call : rec.calls(u"line"_qs))
        if (call.pen.style == gfx::PS_DOT && call.pen.color == 0)
            separators << call.args;
    EXPECT_EQ(separators, (QList<QList<int>>{{0, 120, 320, 120}}));
    ASSERT_FALSE(rec.calls(u"clip"_qs).isEmpty());
    EXPECT_EQ(rec.calls(u"clip"_qs).first().args.first(), 40);
}

TEST_F(DrawDwltTest, APrintedTimeRegionIsMarkedAndDrawsOnlyItsWorksNodes)
{
    print.Device = 打印预览;
    view->blnTimeRegion = true;
    view->StartTimeRegion = 2;
    view->EndTimeRegion = 6;
    record();
    // Breaks at days 2 and 6 (x 40 and 120), clipped from the region's first day to 2 pixels past its last.
    QList<QList<int>> marks;
    for (const auto &call : rec.calls(u"line"_qs).first(10))
        marks << call.args;
    EXPECT_EQ(marks[0], (QList<int>{40, 124, 40, 240}));
    EXPECT_EQ(marks[9], (QList<int>{120, 124, 120, 240}));
    EXPECT_EQ(rec.calls(u"clip"_qs).first().args, (QList<int>{40, 0, 122, 240}));
    // Nodes 2 and 6 lie in the region and belong to works; node 7 only to the dummy work, which is not drawn.
    QList<int> nodes;
    for (const CNodePtr &n : *view->dNodes)
        if (n->Visible)
            nodes << n->n;
    EXPECT_EQ(nodes, (QList<int>{2, 6}));
    EXPECT_EQ(view->dFws->Item(1)->Visible, 0);
}

TEST_F(DrawDwltTest, PictureAndMetafileShowTheSamePixels)
{
    const QImage picture = drawImage();

    print.Device = 存图元;
    QImage measure(1, 1, QImage::Format_RGB32);
    gfx::PainterSurface measuring(&measure);
    DrawObject shadow(&measuring);
    MoxMeta recording;
    recording.CreateMeta(QString(), 0, 320, 240);
    recording.ShadowPic = &shadow;
    DwltDrawContext c = context();
    DrawDwlt(recording, *view, plan(), c);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"net.wmf"_qs);
    ASSERT_TRUE(recording.SaveTheMetafile(path, recording.mdc, 320, 240));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage replayed(320, 240, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        gfx::PainterSurface surface(&replayed);
        ASSERT_TRUE(wmf::WmfPlayer::play(file.readAll(), surface));
    }
    // The critical arrow, the wave, a node circle's edge and its white inside, the long leg and the hop.
    for (const QPoint p : {QPoint(45, 30), QPoint(130, 88), QPoint(11, 30), QPoint(14, 27), QPoint(22, 100),
                           QPoint(26, 120)})
        EXPECT_EQ(replayed.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
    EXPECT_EQ(picture.pixel(45, 30), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(14, 27), qRgb(255, 255, 255));
}

TEST_F(DrawDwltTest, NotesAreFoundWhereTheyAreDrawn)
{
    struct Case
    {
        int anchor;
        bool ownEnd;
        float zoom;
    };
    QList<Case> cases;
    for (int anchor = 0; anchor <= 9; ++anchor)
        cases << Case{anchor, true, 1} << Case{anchor, true, 0.3f};
    cases << Case{5, false, 1} << Case{5, false, 1.5f};
    for (const Case &c : cases) {
        const QString what =
            u"anchor %1, %2, zoom %3"_qs.arg(c.anchor).arg(c.ownEnd ? u"own end"_qs : u"no end"_qs).arg(c.zoom);
        view->DTXTS = std::make_shared<CTxtS>();
        view->setPFDSX(c.zoom);
        // 15 pixels at zoom 0.3 end the box on a half pixel.
        const CTxtPtr note = view->DTXTS->Add(u"N"_qs, float(d0() + 10), 7, 15, 21, 0, u"DejaVu Sans"_qs, 9);
        note->ShowBorder = true;
        note->ShowDragPoint = true;
        note->DragStartPointX = float(c.anchor);
        if (c.ownEnd) {
            note->setDragEndPointX(float(d0() + 14));
            note->setDragEndPointY(9.5f);
        }
        rec.clear();
        DwltDrawContext context = this->context(640, 480);
        record(context);
        const auto [drawn, drawnLeader] = drawnNote(rec, u"N"_qs);
        RECT box;
        RECT leader;
        view->GetObjectRect(box, QString::number(note->Id), 文本, &leader);
        EXPECT_EQ(box, drawn) << qPrintable(what);
        EXPECT_EQ((QList<int>{leader.Left, leader.Top, leader.Right, leader.Bottom}), drawnLeader) << qPrintable(what);
        EXPECT_EQ(view->PInTxtDwlt(drawn.Left, drawn.Top, true), note->Id) << qPrintable(what);
        EXPECT_EQ(view->PInTxtDwlt(drawn.Right - 1, drawn.Bottom - 1, true), note->Id) << qPrintable(what);
        EXPECT_EQ(view->PInTxtDwlt(drawn.Right, drawn.Top, true), 0) << qPrintable(what);
        EXPECT_EQ(view->PInTxtDwlt(drawn.Left, drawn.Bottom, true), 0) << qPrintable(what);
        // The end placed by the hit test, on a half day, is drawn from the next drawing on.
        rec.clear();
        DwltDrawContext again = this->context(640, 480);
        record(again);
        const QList<int> end = drawnNote(rec, u"N"_qs).leader;
        ASSERT_EQ(end.size(), 4) << qPrintable(what);
        EXPECT_EQ(view->PInDargTxt(end[2], end[3], true), note->Id) << qPrintable(what);
    }
}

} // namespace
} // namespace varo
