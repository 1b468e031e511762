/*
 * Checks where a CDWLT view places its works, nodes, dummy works, pictures and notes, and which of
 * them a point in window pixels hits. A DwltFixture built for one zoom is filled with objects, and
 * their rectangles are compared with figures worked out by hand. The hit calls return an object's
 * id, or 0 for a miss, and leave details such as CatchRect and CatchFFWidth in the view, so these
 * are read right after the call that set them. PointerObject covers the kinds together and answers
 * with a code that depends on WorkOper.
 */
#include "dwltfixture.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// The rectangle expected for an object that does not exist or that a date window hides.
constexpr RECT None {-1, -1, -1, -1};

} // namespace

// Rectangles printed readably in failures; found by argument-dependent lookup.
static void PrintTo(const RECT &r, std::ostream *os)
{
    *os << '(' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << ')';
}

// Expected places are written in zoom 1 pixels and passed through px. Hit tolerances are added
// after that, because they stay the same number of window pixels at either zoom.
class DwltHitTest : public ::testing::TestWithParam<float>
{
protected:
    float z() const { return GetParam(); }
    //! Pixels of \a v at the zoom under test.
    int32_t px(double v) const { return int32_t(v * z()); }
};

// Every kind measured at zoom 1 and 2: days are 10 px and rows 20 px at zoom 1, the node radius 2.
TEST_P(DwltHitTest, ObjectRectanglesFollowTheZoom)
{
    DwltFixture f(z());
    f.work(1, 10, 19, 2);                        // no free float: stops r short of both nodes
    f.work(2, 10, 19, 3)->drwFF = 3;             // a wave follows: ends at the finish
    f.node(1, 10, 2);
    f.node(2, 19, 2);
    f.node(3, 19, 5);
    f.dummy(1, 2, 4);                            // horizontal, on row 4
    f.dummy(2, 3, 9);                            // vertical, between rows 2 and 5
    f.picture(7, 4, 1.5f, 30, 10);
    f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start + 2), 3, 40, 12, 0, QString(), 9);
    f.view.mTasks->Item(QStringLiteral("1"))->NameOffset = {5, -15, 60, -3};

    struct Case
    {
        const char *name;
        图元类型 type;
        RECT expected;
    };
    // Node radius in window pixels: 2 at zoom 1, 4 at zoom 2. Arrows lose it at an end that meets
    // a node, so work 1 runs from 102 to 188 at zoom 1.
    const double r = 2 * z();
    const Case cases[] = {
        {"1", 实工作, {px(100) + int32_t(r), px(40), px(190) - int32_t(r), px(40)}},
        {"2", 实工作, {px(100) + int32_t(r), px(60), px(190), px(60)}},
        {"1", 节点, {px(100) - int32_t(r), px(40) - int32_t(r), px(100) + int32_t(r), px(40) + int32_t(r)}},
        {"1", 虚工作, {px(100) + int32_t(r), px(80), px(190) - int32_t(r), px(80)}},
        {"2", 虚工作, {px(190), px(40) + int32_t(r), px(190), px(100) - int32_t(r)}},
        {"7", 图片, {px(40), px(30), px(40) + px(30), px(30) + px(10)}},
        {"1", 文本, {px(20), px(60), px(20) + px(40), px(60) + px(12)}},
        {"1", 双代号工作名称, {px(100) + int32_t(r) + 5, px(40) - 15, px(100) + int32_t(r) + 60, px(40) - 3}},
        {"9", 实工作, None},
        {"9", 节点, None},
        {"1", 空图元, None},
    };
    // Works, nodes, dummies and notes reuse the number 1, so the kind has to pick the collection.
    // The offsets of a work's name are added unscaled, unlike the sizes of pictures and notes.
    for (const Case &c : cases)
        EXPECT_EQ(f.rect(QString::fromLatin1(c.name), c.type), c.expected) << c.name << " kind " << int(c.type);
    // Read after the loop has measured both dummies: 0 is horizontal, 1 is vertical. A vertical
    // one ignores its own row, here 9, and spans the rows of its two nodes.
    EXPECT_EQ(f.view.dFws->Item(QStringLiteral("1"))->Vh, 0);
    EXPECT_EQ(f.view.dFws->Item(QStringLiteral("2"))->Vh, 1);
}

TEST_P(DwltHitTest, ADateWindowCutsArrowsWavesAndNodes)
{
    // The window runs from day 12 to day 20. The work from day 10 to 16 therefore starts at 12 *
    // 10 = 120 pixels, with no node radius taken off, and the node on day 10 disappears.
    DwltFixture f(z());
    f.view.blnTimeRegion = true;
    f.view.StartTimeRegion = 12;
    f.view.EndTimeRegion = 20;
    auto early = f.work(1, 10, 16, 2);
    auto wave = f.work(2, 14, 18, 3);
    wave->drwFF = 6; // past the window: the wave keeps the 2 days left of it
    f.node(1, 10, 2);
    f.node(2, 16, 2);
    EXPECT_EQ(f.rect(QStringLiteral("1"), 实工作).Left, px(120));
    EXPECT_EQ(early->TimeRegionType, 1);
    EXPECT_EQ(f.rect(QStringLiteral("1"), 节点), None);
    EXPECT_NE(f.rect(QStringLiteral("2"), 节点), None);

    // Measured before CatchFF is read. The finish on day 18 plus 6 days of float would reach day
    // 24, but the window ends at day 20, which leaves 20 - 18 = 2 days, or 20 pixels at zoom 1.
    f.rect(QStringLiteral("2"), 实工作);
    EXPECT_EQ(wave->CatchFF, 2);
    EXPECT_EQ(f.view.PInWorkDwlt(px(199), px(60), true), 2); // the wave reaches the window's last day
    EXPECT_EQ(f.view.CatchFFWidth, px(20));
    EXPECT_EQ(f.view.PInWorkDwlt(px(201), px(60), true), 0);
}

TEST_P(DwltHitTest, AnArrowIsHitInABandAndGradedByThirds)
{
    // The arrow is 90 pixels long at zoom 1, so its thirds meet at 130 and 160. The start itself
    // grades as 2, not 1, pixel 160 still belongs to the middle, and the finish at 190 is already
    // a miss. Across the line the band reaches from 4 pixels above to 3 below.
    DwltFixture f(z(), 0); // radius 0: the arrow runs from L = 100 to R = 190 at zoom 1
    f.work(5, 10, 19, 2);
    const int32_t y = px(40);
    struct Case
    {
        int32_t x, dy;
        int32_t id;
        int16_t state;
    };
    const Case cases[] = {
        {px(110), 0, 5, 1}, {px(100), 0, 5, 2}, {px(160), 0, 5, 2}, {px(160) + 1, 0, 5, 3},
        {px(190), 0, 0, 0}, {px(150), -4, 5, 2}, {px(150), 3, 5, 2}, {px(150), 4, 0, 0}, {px(150), -5, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(f.view.PInWorkDwlt(c.x, y + c.dy, true), c.id) << c.x << "," << c.dy;
        EXPECT_EQ(f.view.CatchWorkState, c.state) << c.x << "," << c.dy;
    }
    // The last cases missed, yet CatchRect still holds the arrow that was measured for them.
    EXPECT_EQ(f.view.CatchRect, (RECT {px(100), y, px(190), y}));
}

TEST_P(DwltHitTest, AFreeFloatWaveIsHitOverItsDaysInPixels)
{
    // The finish on day 19 plus 3 days of float puts the end of the wave at pixel 220, which is
    // itself outside. CatchRect includes the wave, so its width has to be taken off to get back to
    // the finish at 190.
    DwltFixture f(z());
    f.work(1, 10, 19, 2)->drwFF = 3; // wave from day 19 to day 22
    const int32_t y = px(40);
    EXPECT_EQ(f.view.PInWorkDwlt(px(219), y, true), 1);
    EXPECT_EQ(f.view.CatchFFWidth, px(30));
    EXPECT_EQ(f.view.CatchRect.Right - f.view.CatchFFWidth, px(190)); // the end grip at the finish
    EXPECT_EQ(f.view.PInWorkDwlt(px(220), y, true), 0);
}

TEST_P(DwltHitTest, DummyWorksAreHitBesideTheirLineWhetherHorizontalOrVertical)
{
    // Nodes 1 and 2 share a row, which makes the first dummy horizontal on its own row 4. Nodes 2
    // and 3 share day 19, which makes the second vertical at pixel 190. Both are hit 3 pixels
    // beside the line and missed at 4, whatever the zoom.
    DwltFixture f(z());
    f.node(1, 10, 2);
    f.node(2, 19, 2);
    f.node(3, 19, 5);
    auto flat = f.dummy(1, 2, 4);
    auto upright = f.dummy(2, 3, 0);
    const int32_t flatY = px(80);
    EXPECT_EQ(f.view.PInWorFKDwlt(px(150), flatY + 3, true), flat->Id);
    EXPECT_EQ(f.view.PInWorFKDwlt(px(150), flatY + 4, true), 0);
    EXPECT_EQ(f.view.PInWorFKDwlt(px(190) + 3, px(70), true), upright->Id);
    EXPECT_EQ(f.view.CatchRect, (RECT {px(190), px(40) + int32_t(2 * z()), px(190), px(100) - int32_t(2 * z())}));
    EXPECT_EQ(f.view.PInWorFKDwlt(px(190) + 4, px(70), true), 0);
    EXPECT_EQ(f.view.PInWorFKDwlt(px(150), flatY, false), 0); // nothing selected
}

TEST_P(DwltHitTest, NodesAreHitWithinTheirRadiusAtTheZoom)
{
    // The hit area is a square, not a circle: at zoom 1 the first point lies 9 pixels left and 8
    // below the centre, about 12 away, and still hits. The left edge belongs to the square and the
    // right edge does not.
    DwltFixture f(z(), 9);
    f.node(4, 10, 2)->Visible = 1;
    f.node(5, 10, 6)->Visible = 0;
    const int32_t r = int32_t(9 * z());
    EXPECT_EQ(f.view.PInNodeDwlt(px(100) - r, px(40) + r - 1, true), 4);
    EXPECT_EQ(f.view.PInNodeDwlt(px(100) + r, px(40), true), 0);
    EXPECT_EQ(f.view.PInNodeDwlt(px(100), px(120), true), 0); // not drawn
}

TEST_P(DwltHitTest, NotesAreHitOnTheirBoxAndLeaderEnd)
{
    DwltFixture f(z());
    // Left arrives in the note as DragStartPointX. The zeros stand for an end that has not been
    // placed yet.
    const RECT leader {5, 0, 0, 0};
    NoteLeader withLeader {false, true, &leader};
    auto note = f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start + 2), 3, 40, 12, 0, QString(), 9, {},
                                  1, withLeader);
    auto other = f.view.DTXTS->Add(QStringLiteral("m"), float(DwltFixture::Start + 2), 8, 40, 12, 0, QString(), 9, {2});
    EXPECT_EQ(f.view.PInTxtDwlt(px(30), px(60) + 1, true), note->Id);
    EXPECT_EQ(f.view.PInTxtDwlt(px(30), px(160) + 1, true), 0); // not an ordinary note
    (void)other;

    // No end yet: the leader runs one row down from the bottom-right corner, and the note keeps it.
    RECT line;
    // At zoom 1 the box is {20, 60, 60, 72}, so the leader runs from (60, 72) to (60, 92).
    // Measuring also stores that end in the note, which the drag point checks below rely on.
    const RECT box = f.rect(QString::number(note->Id), 文本, &line);
    EXPECT_EQ(line, (RECT {box.Right, box.Bottom, box.Right, box.Bottom + px(20)}));
    EXPECT_EQ(note->DragStartPointX, 5);
    EXPECT_NE(note->DragEndPointY(), 0);
    // The grip is not centred on the end: 7 pixels to the right still hits, while 4 to the left
    // misses. Without ShowDragPoint it cannot be caught at all.
    EXPECT_EQ(f.view.PInDargTxt(line.Right + 7, line.Bottom - 5, true), note->Id);
    EXPECT_EQ(f.view.PInDargTxt(line.Right + 8, line.Bottom, true), 0);
    EXPECT_EQ(f.view.PInDargTxt(line.Right - 4, line.Bottom, true), 0);
    note->ShowDragPoint = false;
    EXPECT_EQ(f.view.PInDargTxt(line.Right, line.Bottom, true), 0);
}

TEST_P(DwltHitTest, PointerCodesFollowTheEditingMode)
{
    // The objects lie far apart, so each point can meet just the one it is meant for. The name box
    // sits above the arrow, from 20 to 8 pixels over it.
    DwltFixture f(z());
    f.work(5, 10, 19, 2)->NameOffset = {0, -20, 50, -8};
    f.node(1, 30, 6);
    f.node(2, 40, 6);
    f.dummy(1, 2, 6);
    f.picture(7, 50, 10, 30, 10);
    f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start + 50), 14, 40, 12, 0, QString(), 9);
    const int32_t arrowY = px(40);
    struct Case
    {
        工作状态 mode;
        int32_t x, y;
        int16_t code;
        图元类型 type;
    };
    // In the adding mode the third of the arrow decides: -1 near the start, 7 in the middle, -2
    // near the finish. Deleting gives -3 for works and dummies alike. While names are being moved,
    // the arrow itself is no target.
    const Case cases[] = {
        {移动, px(150), arrowY, 7, 实工作},
        {可增加工作, px(110), arrowY, -1, 实工作},
        {可增加工作, px(150), arrowY, 7, 实工作},
        {可增加工作, px(180), arrowY, -2, 实工作},
        {删除工作, px(150), arrowY, -3, 实工作},
        {移动, px(300), px(120), 7, 节点},
        {移动, px(350), px(120) + 2, 7, 虚工作},
        {删除工作, px(350), px(120) + 2, -3, 虚工作},
        {移动, px(510), px(205), 5, 图片},
        {移动, px(510), px(285), 5, 文本},
        {移动, px(700), px(700), 0, 空图元},
        {移动工作名称, px(110), arrowY - px(10), 5, 双代号工作名称},
        {移动工作名称, px(150), arrowY, 0, 空图元},
    };
    for (const Case &c : cases) {
        f.view.WorkOper = c.mode;
        EXPECT_EQ(f.view.PointerObject(float(c.x), float(c.y), false), c.code) << c.x << "," << c.y;
        EXPECT_EQ(f.view.CatchType, c.type) << c.x << "," << c.y;
    }
    // Asking only for the pointer keeps what was caught.
    f.view.WorkOper = 移动;
    // Catches work 5 first, so that the query over an empty spot has something it could overwrite.
    f.view.PointerObject(float(px(150)), float(arrowY), false);
    EXPECT_EQ(f.view.PointerObject(float(px(700)), float(px(700)), true), 0);
    EXPECT_EQ(f.view.CatchType, 实工作);
    EXPECT_EQ(f.view.CatchName, QStringLiteral("5"));
}

TEST_P(DwltHitTest, InfoBarBoundariesAreFoundWhereTheyAreDrawn)
{
    // The second text starts on row 4, so the boundary lies at 4 * 20 = 80 pixels at zoom 1, with
    // 4 pixels of tolerance. The bar width scales too: at zoom 2 it is 240, which is why pixel 220
    // still hits and 260 does not.
    DwltFixture f(z());
    f.view.bShowInfoBar = true;
    f.view.mInfoBarW = 120;
    f.view.DBarTXTS->Add(QStringLiteral("a"), 0, 0, 100, 20, 0, QString(), 9, {}, 2);
    auto second = f.view.DBarTXTS->Add(QStringLiteral("b"), 0, 4, 100, 20, 0, QString(), 9, {}, 2);
    float y = 0;
    EXPECT_EQ(f.view.InfoBarBoundaryAt(50, float(px(80)) + 4, y), second->Id);
    EXPECT_EQ(y, float(px(80)));
    EXPECT_EQ(f.view.InfoBarBoundaryAt(50, float(px(80)) + 5, y), 0);
    EXPECT_EQ(f.view.InfoBarBoundaryAt(50, 0, y), 0);   // never above the first text
    EXPECT_EQ(f.view.InfoBarBoundaryAt(float(px(130)), float(px(80)), y), 0); // right of the bar as drawn
    EXPECT_EQ(f.view.InfoBarBoundaryAt(float(px(110)), float(px(80)), y), second->Id);
}

// Both factors are exact in float, so px gives whole pixels without rounding noise for the whole
// numbers used here.
INSTANTIATE_TEST_SUITE_P(Zoom, DwltHitTest, ::testing::Values(1.0f, 2.0f));

} // namespace varo
