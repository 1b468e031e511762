/*
 * Tests the drawing of the bar chart by three routes: as pixels of an image, as the calls a
 * recording surface receives, and as a metafile played back. The plan comes from HdtPlan, and each
 * test sets the view's options, draws through DrawHdt and compares coordinates. At zoom 1 a day is
 * 20 pixels wide and a row 30 high, so day 8 lies at x = 160 and the middle of the second row at y
 * = 45. HdFree switches parts of the chart on by code: LOG for relation lines, NAM for names, SCH
 * for progress.
 */
#include "hdtplan.h"

#include "device/paintersurface.h"
#include "hdtedit/hdtnoteselection.h"
#include "chartparts/xoroverlay.h"
#include "device/recordingsurface.h"
#include "device/wmfplayer.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdtlinks.h"
#include "drawnnote.h"

#include <QFile>
#include <QTemporaryDir>

namespace varo {

using gfx::RecordingSurface;

QImage HdtPlan::drawImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the tests also sample empty places and expect white
    // there.
    image.fill(Qt::white);
    {
        // The surface lives in its own block so that painting on the image has ended before the
        // image is returned.
        gfx::PainterSurface surface(&image);
        DrawObject canvas(&surface);
        MoxMeta meta;
        meta.GetHDC(&surface);
        meta.ShadowPic = &canvas;
        DrawHdt(scene(), *view, &canvas, meta, RECT{0, 0, w, h}, 0);
        meta.GetHDC(nullptr);
    }
    return image;
}

namespace {

// Turns a chart colour, with red in the lowest byte, into Qt's order: 0x00FFFF has red FF, green
// FF and blue 00, which is yellow.
QRgb rgbOf(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

//! The chart drawn through a drawing layer onto a recording surface.
class Recorded
{
public:
    Recorded() { meta.GetHDC(&rec); }
    // End points x1, y1, x2, y2 of the lines drawn in this colour, in drawing order. Colour is how
    // the tests tell the kinds of line apart.
    QList<QList<int>> lines(uint32_t color) const
    {
        QList<QList<int>> out;
        for (const auto &c : rec.calls(u"line"_qs))
            if (c.pen.color == color)
                out << c.args;
        return out;
    }
    // Arguments of the first text call with exactly this text, position first; empty if it was not
    // drawn.
    QList<int> textAt(const QString &text) const
    {
        for (const auto &c : rec.calls(u"text"_qs))
            if (c.text == text)
                return c.args;
        return {};
    }
    // Declared before meta, which draws on it, so it is destroyed after it.
    RecordingSurface rec;
    MoxMeta meta;
};

class DrawHdtTest : public HdtPlan
{
protected:
    void record(Recorded &r, int w = 640, int h = 240)
    {
        // No canvas is passed, unlike in drawImage(), so the drawing reaches the recorder through
        // meta.
        DrawHdt(scene(), *view, nullptr, r.meta, RECT{0, 0, w, h}, 0);
    }
};

} // namespace

TEST_F(DrawHdtTest, BarsAreFilledByKindAndFloat)
{
    view->HdFree = u"LOG,NAM,FRE,SCH,"_qs;
    ps.mCurQFXDate = d0() + 8;
    const QImage image = drawImage();
    struct Case
    {
        const char *what;
        QPoint at;
        uint32_t color;
    };
    // The sample points follow from the scale. Work 2 runs from x = 100 to 200 and is half done,
    // so its strip ends at 150: 120 lies on it and 180 beside it. The milestone is centred on x =
    // 200, with one sample 3 pixels to either side.
    const Case cases[] = {
        {"critical bar", {50, 15}, Red},
        {"non-critical bar below its strip", {170, 45}, Blue},
        {"below a non-critical bar's lower height", {170, 50}, 0xFFFFFF},
        {"progress strip over the done half", {120, 42}, 0x00FFFF},
        {"undone half beside the strip", {180, 42}, Blue},
        {"free float after the bar", {220, 43}, Green},
        {"milestone diamond's left half", {197, 75}, Red},
        {"milestone diamond's right half", {203, 75}, Red},
        {"beside the diamond", {209, 75}, 0xFFFFFF},
        {"summary bar", {120, 105}, Red},
        {"fixed window with float", {280, 133}, Blue},
        {"critical bar after finish-finish", {360, 165}, Red},
    };
    for (const Case &c : cases)
        EXPECT_EQ(image.pixel(c.at), rgbOf(c.color)) << c.what;
}

TEST_F(DrawHdtTest, RelationLinesAreRoutedByTypeAndRegistered)
{
    Recorded r;
    record(r);
    const LinkLineRegistry &links = view->mDJXRectCol;
    QList<QList<int>> segments;
    // The registry counts from 1. Its S number is the successor and its E number the predecessor,
    // so the relation 1 -> 2 is listed as 2, 1.
    for (int32_t i = 1; i <= links.GetDJXCount(); ++i) {
        const RECT s = links.GetDJXRect(i);
        segments << QList<int>{links.GetDJXSTaskID(i), links.GetDJXETaskID(i), s.Left, s.Top, s.Right, s.Bottom};
    }
    // A line leaves at the middle of the predecessor's row and arrives 2 pixels above the middle
    // of the successor's: from y = 15 to 43, not 45. The jog is 15 pixels, which gives x = -15 to
    // the left of 0 and 415 to the right of 400.
    const QList<QList<int>> expected{
        // 1 -> 2 finish-start straight down at the shared date.
        {2, 1, 100, 15, 100, 43},
        // 2 -> 3 finish-start onto the milestone.
        {3, 2, 200, 45, 200, 73},
        // 1 -> 5 start-start: out left by the jog, down, in from the left.
        {5, 1, 0, 15, -15, 15},
        {5, 1, -15, 15, -15, 133},
        {5, 1, -15, 133, 240, 133},
        // 5 -> 6 finish-finish: out right past the later finish, down, back in.
        {6, 5, 320, 135, 415, 135},
        {6, 5, 415, 135, 415, 163},
        {6, 5, 415, 163, 400, 163},
        // 3 -> 6 start-finish to a later finish: half a row down, right, down, back in.
        {6, 3, 200, 75, 200, 90},
        {6, 3, 200, 90, 415, 90},
        {6, 3, 415, 90, 415, 163},
        {6, 3, 415, 163, 400, 163},
    };
    EXPECT_EQ(segments, expected);
}

// For preview, printing and metafiles the relation lines are still drawn, but none is registered.
TEST_F(DrawHdtTest, OnlyTheWindowRegistersLinkLines)
{
    for (DeviceType device : {打印预览, 打印, 存图元}) {
        ps.Device = device;
        view->mDJXRectCol.RemoveAll();
        Recorded r;
        record(r);
        EXPECT_EQ(view->mDJXRectCol.GetDJXCount(), 0) << device;
        EXPECT_FALSE(r.lines(0).isEmpty()) << device;
    }
}

TEST_F(DrawHdtTest, LinkLinesFollowTheOptionAndSkipHiddenPredecessors)
{
    view->HdFree = u"NAM,"_qs;
    Recorded off;
    record(off);
    EXPECT_EQ(view->mDJXRectCol.GetDJXCount(), 0);

    view->HdFree = u"LOG,"_qs;
    // Row -1 takes the work out of the chart; no line may then start from it.
    work(1).HdtRow = -1;
    Recorded hidden;
    record(hidden);
    for (int32_t i = 1; i <= view->mDJXRectCol.GetDJXCount(); ++i)
        EXPECT_NE(view->mDJXRectCol.GetDJXETaskID(i), 1);
}

TEST_F(DrawHdtTest, FrontLineRunsThroughProgressAndLateUnstartedWorks)
{
    view->HdFree = u"SCH,"_qs;
    ps.mCurQFXDate = d0() + 8;
    const QList<int> check{160, 0, 160, 240};
    {
        const PinnedClock late(QDate(2024, 1, 10));
        // The clock is shared by the process and the pinned one is local, so the former clock goes
        // back in as soon as the drawing is done.
        const Clock *kept = Clock::install(&late);
        Recorded r;
        record(r);
        Clock::install(kept);
        // The line leaves the check date at the top, bends to work 2's progress at x = 150, then
        // to the start of an unstarted work at x = 40, and returns to the check date under the
        // seventh row, 7 * 30 = 210.
        const QList<QList<int>> expected{{160, 0, 150, 43}, {150, 43, 40, 193}, {40, 193, 160, 210}};
        EXPECT_EQ(r.lines(0xFF00FF), expected);
        EXPECT_EQ(r.lines(0x0000FF), QList<QList<int>>{check});
    }
    {
        const PinnedClock early(QDate(2024, 1, 2));
        const Clock *kept = Clock::install(&early);
        Recorded r;
        record(r);
        Clock::install(kept);
        // Same check date, earlier clock: the unstarted work is not late yet and loses its point.
        // Lateness is therefore judged by the clock and not by the check date.
        const QList<QList<int>> expected{{160, 0, 150, 43}, {150, 43, 160, 210}};
        EXPECT_EQ(r.lines(0xFF00FF), expected);
    }
}

TEST_F(DrawHdtTest, CompleteWorkBeforeAMilestoneGetsNoPointAndTheMilestoneStaysAsStored)
{
    view->HdFree = u"SCH,"_qs;
    ps.mCurQFXDate = d0() + 8;
    work(2).percent1 = 100;
    // The second pass would show a change that the first drawing had left behind in the works.
    for (int pass = 0; pass < 2; ++pass) {
        Recorded r;
        record(r);
        // With work 2 complete, the first segment runs from the top straight to the late work at x
        // = 40.
        EXPECT_EQ(r.lines(0xFF00FF).front(), (QList<int>{160, 0, 40, 193})) << pass;
        EXPECT_EQ(work(3).percent1, 0) << pass;
    }
}

TEST_F(DrawHdtTest, DrawingChangesNoWorkNorSetting)
{
    view->HdFree = u"LOG,FRE,SCH,NAM,HOL,"_qs;
    // A check date before the project start, so drawing has to move the line to x = 0 without
    // writing the moved date back.
    ps.mCurQFXDate = d0() - 5;
    view->intHorLineInterval = 0;
    view->Rows = 7;
    // Copies the values out; keeping the pointers would compare the works with themselves.
    const auto snapshot = [this] {
        QList<QList<double>> out;
        for (const CTaskPtr &t : *works)
            out << QList<double>{t->percent1, double(t->HdtRow), t->drwPS, t->drwPF, t->FT, double(t->kind)};
        return out;
    };
    const auto before = snapshot();
    Recorded r;
    record(r);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ps.mCurQFXDate, d0() - 5);
    EXPECT_EQ(view->intHorLineInterval, 0);
    // The early check date is drawn at the project start; interval 0 draws a line under every row.
    EXPECT_EQ(r.lines(0x0000FF).front(), (QList<int>{0, 0, 0, 240}));
    EXPECT_EQ(r.lines(0xA0A0A0).size(), 7);
}

TEST_F(DrawHdtTest, RowLinesFallUnderEveryIntervalthRow)
{
    view->HdFree = u"HOL,"_qs;
    view->intHorLineType = 1;
    view->intHorLineInterval = 3;
    view->Rows = 10;
    shown.Destroy();
    Recorded r;
    record(r, 640, 400);
    // Each line lies 2 pixels above the lower edge of its row: 3 * 30 - 2 = 88, then 178 and 268.
    // The tenth row completes no further group of three and gets none.
    const QList<QList<int>> expected{{0, 88, 640, 88}, {0, 178, 640, 178}, {0, 268, 640, 268}};
    EXPECT_EQ(r.lines(0), expected);
}

TEST_F(DrawHdtTest, NamesFollowTheBarOrItsShape)
{
    view->HdFree = u"NAM,"_qs;
    Recorded r;
    record(r);
    // A name starts 4 pixels after the bar's end at 200 and 8 below the top of its row. The
    // milestone's name starts 17 pixels from its centre, leaving room for the diamond.
    EXPECT_EQ(r.textAt(u"Work 2"_qs), (QList<int>{204, 38}));
    EXPECT_EQ(r.textAt(u"Work 3"_qs), (QList<int>{217, 68}));
    EXPECT_EQ(r.textAt(u"Work 4"_qs), (QList<int>{250, 98}));

    view->HdFree = u"NAM,SCH,"_qs;
    Recorded withProgress;
    record(withProgress);
    EXPECT_EQ(withProgress.textAt(u"50%  Work 2"_qs), (QList<int>{204, 38}));
}

TEST_F(DrawHdtTest, TimeRegionCutsBarsAndLeavesOutWorksBeyondIt)
{
    view->HdFree = u"NAM,"_qs;
    view->blnTimeRegion = true;
    // Days 3 to 12 are shown, from x = 3 * 20 = 60. Work 1's bar, from 0 to 100, is cut to begin
    // at 60, and the note on day 1 falls outside.
    view->StartTimeRegion = 3;
    view->EndTimeRegion = 12;
    view->DTXTS->Add(u"Note"_qs, float(d0() + 1), 7, 40, 20, 0, u"DejaVu Sans"_qs, 9);
    Recorded r;
    record(r);
    const auto rects = r.rec.calls(u"rectangle"_qs);
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_EQ(rects.front().args, (QList<int>{60, 9, 100, 21}));
    for (const auto &c : rects)
        EXPECT_NE(c.args[1], 159) << "work 6 starts after the region";
    EXPECT_TRUE(r.textAt(u"Work 6"_qs).isEmpty());
    EXPECT_TRUE(r.textAt(u"Note"_qs).isEmpty());
    EXPECT_FALSE(r.rec.calls(u"clip"_qs).isEmpty());
    const QList<int> mark = r.lines(0xFF0000).front();
    // Only the mark's x and its upper end are compared; how far down it runs is left open.
    EXPECT_EQ(std::tuple(mark[0], mark[1], mark[2]), std::tuple(60, 0, 60));
}

TEST_F(DrawHdtTest, ALeaderWithoutItsEndRunsOneRowDownFromTheNotesCorner)
{
    const CTxtPtr note = view->DTXTS->Add(u"Note"_qs, float(d0() + 24), 6, 60, 20, 0, u"DejaVu Sans"_qs, 9);
    // The leader is switched on but no end is set for it, which is the case under test.
    note->ShowDragPoint = true;
    Recorded r;
    record(r);
    // The box spans (480, 180) to (540, 200); rows are 30 pixels high.
    EXPECT_TRUE(r.lines(0).contains(QList<int>({540, 200, 540, 230})));
}

// Compares two separate calculations of the same geometry, the drawing's and the hit test's, for
// the anchors 0 to 9 at two zooms and for a leader without an end. If they drift apart, a note can
// no longer be picked where it is seen.
TEST_F(DrawHdtTest, NotesAreFoundWhereTheyAreDrawn)
{
    struct Case
    {
        int anchor;
        bool ownEnd;
        float zoom;
    };
    QList<Case> cases;
    for (int anchor = 0; anchor <= 9; ++anchor)
        cases << Case{anchor, true, 1} << Case{anchor, true, 1.5f};
    cases << Case{5, false, 1} << Case{5, false, 1.5f};
    XorOverlay marks;
    HdtNoteSelection notes(*view, marks);
    for (const Case &c : cases) {
        const QString what =
            u"anchor %1, %2, zoom %3"_qs.arg(c.anchor).arg(c.ownEnd ? u"own end"_qs : u"no end"_qs).arg(c.zoom);
        // A new list for each case, so that the note just added is the only one a hit test can
        // find.
        view->DTXTS = std::make_shared<CTxtS>();
        view->setPFDSX(c.zoom);
        // 61 and 21 are odd, so their halves, 30.5 and 10.5, fall between pixels and both sides
        // have to round alike.
        const CTxtPtr note = view->DTXTS->Add(u"Note"_qs, float(d0() + 3), 9, 61, 21, 0, u"DejaVu Sans"_qs, 9);
        note->ShowBorder = true;
        note->ShowDragPoint = true;
        note->DragStartPointX = float(c.anchor);
        if (c.ownEnd) {
            note->setDragEndPointX(float(d0() + 12));
            note->setDragEndPointY(12.5f);
        }
        Recorded r;
        record(r, 640, 480);
        const DrawnNote drawn = drawnNote(r.rec, u"Note"_qs);
        RECT leader;
        const RECT box = notes.GetObjectRect(RECT(), QString::number(note->Id), 文本, &leader);
        EXPECT_EQ(box, drawn.box) << qPrintable(what);
        EXPECT_EQ((QList<int>{leader.Left, leader.Top, leader.Right, leader.Bottom}), drawn.leader) << qPrintable(what);
        const RECT &b = drawn.box;
        EXPECT_EQ(notes.PInTxtDwlt(b.Left, b.Top, true), note->Id) << qPrintable(what);
        // The right and bottom edges do not belong to the box: the last pixel inside hits, the
        // edge itself gives 0.
        EXPECT_EQ(notes.PInTxtDwlt(b.Right - 1, b.Bottom - 1, true), note->Id) << qPrintable(what);
        EXPECT_EQ(notes.PInTxtDwlt(b.Right, b.Top, true), 0) << qPrintable(what);
        EXPECT_EQ(notes.PInTxtDwlt(b.Left, b.Bottom, true), 0) << qPrintable(what);
        // The end placed by the hit test, on a half day, is drawn from the next drawing on.
        Recorded again;
        // Must come after the hit tests above, as the first recording may still show the leader's
        // old end.
        record(again, 640, 480);
        const QList<int> end = drawnNote(again.rec, u"Note"_qs).leader;
        ASSERT_EQ(end.size(), 4) << qPrintable(what);
        EXPECT_EQ(notes.PInDargTxt(end[2], end[3], true), note->Id) << qPrintable(what);
    }
}

TEST_F(DrawHdtTest, MetafileHoldsNotesAndPicturesAndReplaysToTheSamePixels)
{
    view->DTXTS->Add(u"Note"_qs, float(d0() + 24), 6, 60, 20, 0, u"DejaVu Sans"_qs, 9);
    auto pic = std::make_shared<CPic>();
    QImage green(20, 20, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    pic->pic = std::make_shared<const QImage>(green);
    // A picture is placed by date and row but sized in pixels: day 25 and row 1 put it at (500,
    // 30) to (520, 50), so the sample at (510, 40) is its centre.
    pic->Pleft = float(d0() + 25);
    pic->Ptop = 1;
    pic->Pwidth = 20;
    pic->Pheight = 20;
    view->DPICS->AddEx(pic, u"1"_qs);

    ps.Device = 存图元;
    // The metafile has no pixels of its own; a one-pixel image is enough to back the shadow object
    // handed to it.
    QImage measure(1, 1, QImage::Format_RGB32);
    gfx::PainterSurface measuring(&measure);
    DrawObject shadow(&measuring);
    MoxMeta meta;
    meta.CreateMeta(QString(), 0, 640, 240);
    meta.ShadowPic = &shadow;
    DrawHdt(scene(), *view, nullptr, meta, RECT{0, 0, 640, 240}, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hdt.wmf"_qs);
    ASSERT_TRUE(meta.SaveTheMetafile(path, meta.mdc, 640, 240));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // Played twice: the recorder shows that the note is kept as text and the picture as one image,
    // and the painter then shows the pixels.
    RecordingSurface replay;
    ASSERT_TRUE(wmf::WmfPlayer::play(bytes, replay));
    bool note = false;
    for (const auto &c : replay.calls(u"text"_qs))
        note = note || c.text == u"Note";
    EXPECT_TRUE(note);
    EXPECT_EQ(replay.calls(u"image"_qs).size(), 1);

    QImage image(640, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gfx::PainterSurface surface(&image);
        ASSERT_TRUE(wmf::WmfPlayer::play(bytes, surface));
    }
    // The bar and milestone samples repeat points of the direct drawing test, so both routes must
    // give the same colours there.
    EXPECT_EQ(image.pixel(50, 15), rgbOf(Red));
    EXPECT_EQ(image.pixel(170, 45), rgbOf(Blue));
    EXPECT_EQ(image.pixel(203, 75), rgbOf(Red));
    EXPECT_EQ(image.pixel(510, 40), rgbOf(Green));
}

} // namespace varo
