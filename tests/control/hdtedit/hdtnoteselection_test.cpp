/*
 * Checks how notes on the bar chart are hit, marked, selected and moved. A test adds texts to the
 * view, takes their pixel boxes from GetObjectRect and probes points relative to them.
 * PointerObject leaves what it finds in the view's CatchType and CatchName, and SeleObjectAdd then
 * works on that catch, so the pointer call has to come first. The selection is read from SeleTXTS
 * and its marks from the overlay handed over at construction.
 */
#include "editplan.h"
#include "chartparts/xoroverlay.h"
#include "hdtedit/hdtnoteselection.h"

namespace varo {
namespace {

class NoteSelectionTest : public EditPlan
{
protected:
    //! A text of 60 x 20 pixels at day 10 (x 200), row 7, with a leader when asked.
    CTxtPtr text(bool leader)
    {
        NoteLeader withLeader;
        // Add gets the address of this rectangle, so it is declared outside the if and lives until
        // the call is over.
        const RECT none;
        if (leader)
            withLeader = {false, true, &none};
        return view().DTXTS->Add(u"note"_qs, float(d0() + 10), 7, 60, 20, 0, u"宋体"_qs, 9, {}, 1, withLeader);
    }
    RECT box(const CTxtPtr &t, RECT *leader = nullptr) const
    {
        return notes.GetObjectRect(RECT(), QString::number(t->Id), 文本, leader);
    }

    XorOverlay marks;
    HdtNoteSelection notes{view(), marks};
};

TEST_F(NoteSelectionTest, ALeaderWithoutAnEndGetsOneARowBelowTheBoxsCorner)
{
    const CTxtPtr t = text(true);
    RECT leader;
    const RECT b = box(t, &leader);
    // The leader starts at the lower right corner, held as anchor 5, and drops one row of 30
    // pixels. The box is 20 pixels high, so the end lies at 7 + 20/30 + 1 rows.
    EXPECT_EQ(leader, (RECT{b.Right, b.Bottom, b.Right, b.Bottom + 30}));
    EXPECT_EQ(t->DragStartPointX, 5);
    EXPECT_FLOAT_EQ(t->DragEndPointY(), 7 + 20.0f / 30 + 1);
}

TEST_F(NoteSelectionTest, TheLeaderEndIsCaughtWithinItsTolerance)
{
    const CTxtPtr t = text(true);
    RECT leader;
    box(t, &leader);
    const int32_t ex = leader.Right, ey = leader.Bottom;
    // The catch area is lopsided: 3 pixels to the left, 7 to the right, 5 up and 4 down. Each
    // limit is tested with the last offset that hits and the first that misses.
    const struct
    {
        int32_t dx, dy;
        bool hit;
    } cases[] = {{-3, 0, true}, {-4, 0, false}, {7, 0, true}, {8, 0, false},
                 {0, -5, true}, {0, -6, false}, {0, 4, true},  {0, 5, false}};
    for (const auto &c : cases)
        EXPECT_EQ(notes.PInDargTxt(ex + c.dx, ey + c.dy, true) != 0, c.hit) << c.dx << ", " << c.dy;
}

TEST_F(NoteSelectionTest, APictureWinsOverATextAndATextBoxOverALeaderEnd)
{
    const CTxtPtr t = text(false);
    const RECT b = box(t);
    EXPECT_EQ(notes.PointerObject(float(b.Left + 1), float(b.Top + 1), false), HdtNoteSelection::Note);
    EXPECT_EQ(view().CatchType, 文本);
    auto pic = std::make_shared<CPic>();
    pic->Id = 4;
    // The picture shares the text's corner, so the same probe point lies in both.
    pic->Pleft = t->Mleft;
    pic->Ptop = t->Mtop;
    pic->Pwidth = pic->Pheight = 10;
    view().DPICS->AddEx(pic);
    notes.PointerObject(float(b.Left + 1), float(b.Top + 1), false);
    EXPECT_EQ(view().CatchType, 图片);
    EXPECT_EQ(view().CatchName, u"4"_qs);
    notes.PointerObject(float(b.Left + 1), float(b.Top + 1), true);
    EXPECT_EQ(view().CatchType, 图片);
    notes.PointerObject(500, 5, false);
    EXPECT_EQ(view().CatchType, 空图元);
    EXPECT_EQ(view().CatchName, QString());
}

TEST_F(NoteSelectionTest, MarksDrawnTwiceVanishAndAClickReplacesOrTogglesTheSelection)
{
    const CTxtPtr a = text(false);
    const CTxtPtr b = text(false);
    // Two rows are 60 pixels, so the 20 pixel high boxes stay apart and a probe meets one text
    // only.
    b->Mtop = 9;
    const RECT boxA = box(a), boxB = box(b);
    notes.PointerObject(float(boxA.Left + 1), float(boxA.Top + 1), false);
    notes.SeleObjectAdd(0, false);
    notes.PointerObject(float(boxB.Left + 1), float(boxB.Top + 1), false);
    notes.SeleObjectAdd(2, false);
    EXPECT_EQ(view().SeleTXTS->Count(1), 2);
    EXPECT_EQ(marks.marks().size(), 2u);
    const std::vector<XorMark> before = marks.marks();
    notes.SeleObjectShadow(5, 10);
    // The second identical shadow cancels the first, as drawing by exclusive or does.
    notes.SeleObjectShadow(5, 10);
    EXPECT_EQ(marks.marks(), before);
    notes.PointerObject(float(boxA.Left + 1), float(boxA.Top + 1), false);
    // With 2 a click on a selected text takes it out; with 0, as below, it replaces the selection.
    notes.SeleObjectAdd(2, true);
    EXPECT_EQ(view().SeleTXTS->Count(1), 1);
    ASSERT_EQ(marks.marks().size(), 1u);
    EXPECT_EQ(marks.marks()[0].rect.Top, boxB.Top + 1);
    notes.PointerObject(float(boxA.Left + 1), float(boxA.Top + 1), false);
    notes.SeleObjectAdd(0, false);
    EXPECT_EQ(view().SeleTXTS->Count(1), 1);
    EXPECT_EQ(view().SeleTXTS->Item(1, 1), a);
}

TEST_F(NoteSelectionTest, AMovedTextTurnsItsLeaderTowardsTheEndAndEveryMoveIsRecorded)
{
    const CTxtPtr t = text(true);
    t->setDragEndPointX(float(d0() + 15)); // right of the box (x 200 to 260)
    t->setDragEndPointY(7.2f);             // level with its upper half
    view().SeleTXTS->AddEx(t, QString(), 1);
    notes.SeleObjectMove(0, 0.5f, false);
    EXPECT_EQ(t->DragStartPointX, 4);
    EXPECT_EQ(view().dResumes->Item(1)->Dx, 0);
    t->setDragEndPointX(float(d0() + 11)); // inside the box: the anchor stays
    notes.SeleObjectMove(0, 0, false);
    EXPECT_EQ(t->DragStartPointX, 4);
    // The second move covers no distance and is recorded all the same.
    EXPECT_EQ(view().dResumes->Count(), 2);
}

} // namespace
} // namespace varo
