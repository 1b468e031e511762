// Moving text notes and moving and resizing picture notes on the
// single-code canvas, driven as the canvas's mouse hands the events over.
#include "nodeedit/swltnoteeditor.h"

#include "device/printset.h"
#include "views/cpics.h"
#include "views/cswlt.h"
#include "views/ctxts.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

using Kind = SwltNoteEvent::Kind;

// Plays the part of the canvas: the helpers fill in the mouse state and pass one event to the
// editor, which keeps the mode, the note's id and the grip in that same state from one call to the
// next.
class SwltNoteEditing : public ::testing::Test
{
protected:
    SwltNoteEditing()
    {
        page.mSWLT = view;
        page.Flag = 单代号;
        view->DTXTS = std::make_shared<CTxtS>();
        view->DPICS = std::make_shared<CPics>();
    }

    CTxtPtr addText(float left, float top, int32_t w, int32_t h)
    {
        return view->DTXTS->Add(u"说明"_qs, left, top, w, h, 0xFF, u"宋体"_qs, 9);
    }
    // The Id counts on through the whole test, even when DPICS is replaced by a new list; the
    // first picture gets 1.
    CPicPtr addPicture(float left, float top, float w, float h)
    {
        const auto p = std::make_shared<CPic>();
        p->Id = ++m_lastPicture;
        p->Pleft = left;
        p->Ptop = top;
        p->Pwidth = w;
        p->Pheight = h;
        view->DPICS->AddEx(p);
        return p;
    }

    //! An idle move over no work, as the canvas hands it over.
    bool hover(QPoint at)
    {
        mouse.strMode.clear();
        mouse.strTxtID.clear();
        mouse.strPicID.clear();
        return editor.handle(mouse, {Kind::Hover, at});
    }
    void move(QPoint at) { editor.handle(mouse, {Kind::Move, at}); }
    void press(QPoint at)
    {
        mouse.ptStart = mouse.ptEnd = mouse.ptDown = at;
        editor.handle(mouse, {Kind::Press, at});
    }
    void release(QPoint at)
    {
        mouse.ptUp = at;
        editor.handle(mouse, {Kind::Release, at});
        // Cleared only now, so that the editor still finds the drag's mode while it handles the
        // release.
        mouse.strMode.clear();
    }
    //! Found at \a over, taken at \a from and dropped at \a to, with a move on the way.
    void drag(QPoint over, QPoint from, QPoint to)
    {
        ASSERT_TRUE(hover(over));
        // The move before the press sets bytGrip, which decides what the drag changes. A failed
        // ASSERT_TRUE above leaves this helper only, not the test that called it.
        move(from);
        press(from);
        move(to);
        release(to);
    }

    CSWLTPtr view = std::make_shared<CSWLT>();
    PrintSet page;
    SwltMouseState mouse;
    SwltNoteEditor editor {page};

private:
    int32_t m_lastPicture = 0;
};

TEST_F(SwltNoteEditing, ATextHasItsCornersAndBodyAPictureAllNineGrips)
{
    addText(100, 50, 60, 20);
    addPicture(300, 100, 80, 40);
    // A canvas position is the stored one less the offset, times the zoom: (100 - 50) x 2 = 100
    // across and (50 - 50) x 2 = 0 down.
    view->setPFDSX(2);
    view->OffsetX = 50;
    view->OffsetY = 50;
    // The text on the canvas: (100, 0) to (220, 40); the picture (500, 100) to (660, 180).
    ASSERT_TRUE(hover(QPoint(110, 10)));
    EXPECT_EQ(mouse.strMode, u"TXTCANCHANGE"_qs);
    EXPECT_EQ(mouse.strTxtID, u"1"_qs);
    EXPECT_EQ(mouse.MousePointer, 5);
    // The place in the array is the grip number less one: corners and edges run row by row from
    // the top left as 1 to 8, and the body is 9. A text leaves the four edge places empty. The
    // grips lie outside the note and stay 8 canvas pixels wide at zoom 2: 100 - 8 = 92.
    const std::array<QRect, 9> text {QRect(92, -8, 8, 8),  QRect(), QRect(220, -8, 8, 8), QRect(), QRect(),
                                     QRect(92, 40, 8, 8),  QRect(), QRect(220, 40, 8, 8), QRect(100, 0, 120, 40)};
    EXPECT_EQ(editor.hRgnGrip(), text);
    EXPECT_EQ(editor.takeNewGrips().size(), 5u);
    EXPECT_TRUE(editor.takeNewGrips().empty()) << "framed once";

    ASSERT_TRUE(hover(QPoint(600, 150)));
    EXPECT_EQ(mouse.strMode, u"PICCANCHANGE"_qs);
    EXPECT_EQ(mouse.strPicID, u"1"_qs);
    // Edge grips are centred on their side: 500 + 160 / 2 - 4 = 576 across and 100 + 80 / 2 - 4 =
    // 136 down.
    const std::array<QRect, 9> picture {QRect(492, 92, 8, 8),  QRect(576, 92, 8, 8),  QRect(660, 92, 8, 8),
                                        QRect(492, 136, 8, 8), QRect(660, 136, 8, 8), QRect(492, 180, 8, 8),
                                        QRect(576, 180, 8, 8), QRect(660, 180, 8, 8), QRect(500, 100, 160, 80)};
    EXPECT_EQ(editor.hRgnGrip(), picture);
}

TEST_F(SwltNoteEditing, TheFirstNoteInItsListIsFoundAndTextsBeforePictures)
{
    addPicture(0, 0, 200, 200);
    addText(10, 10, 50, 20);
    addText(30, 15, 50, 20);
    struct Case
    {
        const char *name;
        QPoint at;
        const char16_t *mode;
        const char16_t *text;
        const char16_t *picture;
    };
    // The texts cover 10 to 60 by 10 to 30 and 30 to 80 by 15 to 35. The point (60, 12) just
    // misses the first and lies above the second, so the picture beneath is found.
    const Case cases[] = {
        {"two texts overlap: the earlier", {40, 20}, u"TXTCANCHANGE", u"1", u""},
        {"only the later text", {75, 30}, u"TXTCANCHANGE", u"2", u""},
        {"a text's right edge is outside it", {60, 12}, u"PICCANCHANGE", u"", u"1"},
        {"the picture under no text", {150, 150}, u"PICCANCHANGE", u"", u"1"},
        {"no note", {250, 10}, u"", u"", u""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(hover(k.at), k.mode[0] != 0);
        EXPECT_EQ(mouse.strMode, QString::fromUtf16(k.mode));
        EXPECT_EQ(mouse.strTxtID, QString::fromUtf16(k.text));
        EXPECT_EQ(mouse.strPicID, QString::fromUtf16(k.picture));
    }
}

TEST_F(SwltNoteEditing, TheHoverZoneReachesFurtherLeftAndAboveThanRightAndBelow)
{
    addText(100, 100, 60, 20);
    struct Case
    {
        const char *name;
        QPoint at;
        bool kept;
        uint8_t grip;
        int16_t pointer;
    };
    // The text covers (100, 100) to (160, 120). Grip 0 means that the pointer is near enough to
    // keep the note but on none of its grips.
    const Case cases[] = {
        {"over the top-left grip", {95, 95}, true, 1, 8},
        {"over the bottom-left grip", {95, 125}, true, 6, 6},
        {"over the body", {130, 110}, true, 9, 5},
        {"15 pixels left of the note", {85, 110}, true, 0, 5},
        {"5 pixels right of the note", {165, 110}, true, 0, 5},
        {"15 pixels right of the note", {175, 110}, false, 0, 5},
        {"15 pixels below the note", {130, 135}, false, 0, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(hover(QPoint(130, 110)));
        // Reset so that the pointer checked below is the one this move has set.
        mouse.MousePointer = 0;
        move(k.at);
        EXPECT_EQ(mouse.strMode.isEmpty(), !k.kept);
        if (!k.kept)
            continue;
        EXPECT_EQ(mouse.bytGrip, k.grip);
        EXPECT_EQ(mouse.MousePointer, k.pointer);
        if (k.grip) {
            EXPECT_EQ(mouse.ptAnchor, QPoint(100, 100)) << "a text's grips all move it from its corner";
        }
    }
}

TEST_F(SwltNoteEditing, ATextMovesByAnyGripAndKeepsItsSize)
{
    struct Case
    {
        const char *name;
        float zoom;
        QPoint grip;   // a point of the grip, canvas pixels
        QPoint travel; // canvas pixels
        float left, top;
    };
    // The text at (100, 50), 61 x 21 at zoom 1.
    const Case cases[] = {
        {"by the top-left corner", 1, {96, 46}, {40, 10}, 140, 60},
        {"by the top-right corner", 1, {165, 46}, {-30, 5}, 70, 55},
        {"by the bottom-left corner", 1, {96, 75}, {0, -20}, 100, 30},
        {"by the bottom-right corner", 1, {165, 75}, {12, 12}, 112, 62},
        {"by the body", 1, {130, 60}, {7, 3}, 107, 53},
        {"at zoom 2, 40 pixels right", 2, {230, 110}, {40, 0}, 120, 50},
        {"at a zoom that rounds the size", 0.3f, {40, 20}, {30, 15}, 200, 100},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        view->DTXTS = std::make_shared<CTxtS>();
        const CTxtPtr t = addText(100, 50, 61, 21);
        view->setPFDSX(k.zoom);
        const QPoint inside(qRound(k.zoom * 110), qRound(k.zoom * 60));
        drag(inside, k.grip, k.grip + k.travel);
        EXPECT_FLOAT_EQ(t->Mleft, k.left);
        EXPECT_FLOAT_EQ(t->Mtop, k.top);
        EXPECT_EQ(t->MWIDTH, 61);
        EXPECT_EQ(t->MHEIGHT, 21);
        EXPECT_TRUE(mouse.strMode.isEmpty());
        EXPECT_EQ(mouse.MousePointer, 0);
    }
}

TEST_F(SwltNoteEditing, APictureResizesFromTheGripOppositeTheOneDragged)
{
    struct Case
    {
        const char *name;
        QPoint grip;
        QPoint to;
        QRectF stored; // left, top, width, height at zoom 1
    };
    // The picture at (100, 100), 80 x 40, at zoom 2 from offset (50, 50): (100, 100) to (260, 180) on the canvas.
    const Case cases[] = {
        {"top-left corner", {96, 96}, {140, 120}, {120, 110, 60, 30}},
        {"top edge", {180, 96}, {100, 60}, {100, 80, 80, 60}},
        {"top-right corner", {264, 96}, {300, 160}, {100, 130, 100, 10}},
        {"left edge", {96, 140}, {200, 0}, {150, 100, 30, 40}},
        {"right edge", {264, 140}, {200, 0}, {100, 100, 50, 40}},
        {"bottom-left corner", {96, 184}, {60, 200}, {80, 100, 100, 50}},
        {"bottom edge", {180, 184}, {0, 300}, {100, 100, 80, 100}},
        {"bottom-right corner", {264, 184}, {120, 120}, {100, 100, 10, 10}},
        {"the body moves it by the pointer's travel", {150, 150}, {170, 130}, {110, 90, 80, 40}},
    };
    view->setPFDSX(2);
    view->OffsetX = 50;
    view->OffsetY = 50;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh list for each case, since a picture left by the one before could be found first.
        view->DPICS = std::make_shared<CPics>();
        const CPicPtr p = addPicture(100, 100, 80, 40);
        drag(QPoint(150, 150), k.grip, k.to);
        EXPECT_EQ(QRectF(p->Pleft, p->Ptop, p->Pwidth, p->Pheight), k.stored);
    }
}

TEST_F(SwltNoteEditing, ARefusedResizeHandsTheDragToTheOppositeGrip)
{
    const CPicPtr p = addPicture(100, 100, 80, 40);
    ASSERT_TRUE(hover(QPoint(140, 120)));
    // Grip 8 covers (180, 140) to (187, 147); its anchor is the opposite corner, (100, 100), from
    // which the new size is measured.
    move(QPoint(183, 143));
    ASSERT_EQ(mouse.bytGrip, 8);
    press(QPoint(183, 143));
    const QRect before = mouse.rcMark;
    // 5 pixels right of the left edge: too narrow; grip 1 takes over from the same anchor.
    move(QPoint(105, 150));
    EXPECT_EQ(mouse.bytGrip, 1);
    EXPECT_EQ(mouse.rcMark, before);
    EXPECT_EQ(mouse.ptAnchor, QPoint(100, 100));
    // Right of the anchor is no place for grip 1: grip 8 again, still unchanged.
    move(QPoint(120, 150));
    EXPECT_EQ(mouse.bytGrip, 8);
    EXPECT_EQ(mouse.rcMark, before);
    // Each handover uses up a move without changing the rectangle; the next move resizes again,
    // here to 150 - 100 by 160 - 100.
    move(QPoint(150, 160));
    EXPECT_EQ(mouse.rcMark, QRect(100, 100, 50, 60));
    release(QPoint(150, 160));
    EXPECT_EQ(QRectF(p->Pleft, p->Ptop, p->Pwidth, p->Pheight), QRectF(100, 100, 50, 60));

    // The top-left corner pulled past the bottom-right one: the picture then
    // spans from that corner to the pointer.
    ASSERT_TRUE(hover(QPoint(120, 120)));
    move(QPoint(96, 96));
    ASSERT_EQ(mouse.bytGrip, 1);
    press(QPoint(96, 96));
    move(QPoint(170, 180));
    EXPECT_EQ(mouse.bytGrip, 8);
    // The same point a second time: the first move only passed the drag to grip 8, this one sizes
    // the picture from the anchor (150, 160).
    move(QPoint(170, 180));
    EXPECT_EQ(mouse.rcMark, QRect(150, 160, 20, 20));
    release(QPoint(170, 180));
    EXPECT_EQ(QRectF(p->Pleft, p->Ptop, p->Pwidth, p->Pheight), QRectF(150, 160, 20, 20));
}

TEST_F(SwltNoteEditing, TheDragShowsOneXorRectangleAndAReleaseInPlaceStoresNothing)
{
    // Whole canvas pixels cannot carry these values: 100.4 x 1.3 = 130.52 rounds to 131, and 131 /
    // 1.3 would store 100.77. A release without travel therefore must not write anything back.
    const CPicPtr p = addPicture(100.4f, 99.7f, 80.3f, 40.2f);
    view->setPFDSX(1.3f);
    ASSERT_TRUE(hover(QPoint(170, 150)));
    move(QPoint(170, 150));
    press(QPoint(170, 150));
    ASSERT_EQ(editor.feedback().marks().size(), 1u);
    EXPECT_EQ(editor.feedback().marks()[0].rect.Left, mouse.rcMark.left());
    move(QPoint(180, 150));
    // Still one mark: the old rectangle is taken off as the new one goes on. XOR drawing restores
    // the pixels beneath only when the same rectangle is drawn a second time.
    ASSERT_EQ(editor.feedback().marks().size(), 1u);
    EXPECT_EQ(editor.feedback().marks()[0].rect.Left, mouse.rcMark.left());
    move(QPoint(170, 150));
    release(QPoint(170, 150));
    EXPECT_TRUE(editor.feedback().marks().empty());
    EXPECT_EQ(QRectF(p->Pleft, p->Ptop, p->Pwidth, p->Pheight), QRectF(100.4f, 99.7f, 80.3f, 40.2f));
}

TEST_F(SwltNoteEditing, NothingToEditWithoutListsAfterAKeyOrWhenTheNoteWent)
{
    const CTxtPtr t = addText(100, 50, 60, 20);
    // A press right after a key (pointer reset) starts no drag.
    ASSERT_TRUE(hover(QPoint(110, 60)));
    mouse.MousePointer = 0;
    // With the pointer at 0 the press ends the hover mode instead of taking hold of the text.
    press(QPoint(110, 60));
    EXPECT_TRUE(mouse.strMode.isEmpty());
    // The host took the note away under the pointer: the mode ends, nothing is stored.
    ASSERT_TRUE(hover(QPoint(110, 60)));
    // The test's own t keeps the note alive after it leaves the list, so the last line can check
    // that its position is untouched.
    view->DTXTS->Remove(mouse.strTxtID);
    move(QPoint(112, 60));
    EXPECT_TRUE(mouse.strMode.isEmpty());
    // Lists a host has not made yet.
    view->DTXTS.reset();
    view->DPICS.reset();
    EXPECT_FALSE(hover(QPoint(110, 60)));
    EXPECT_TRUE(mouse.strMode.isEmpty());
    EXPECT_FLOAT_EQ(t->Mleft, 100);
}

} // namespace

} // namespace varo
