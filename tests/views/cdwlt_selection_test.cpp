/*
 * Covers how objects enter and leave the selection of a CDWLT view and how SeleObjectMove shifts
 * what is selected. A click is imitated by setting CatchType and CatchName and calling
 * SelectCaught. Moves take rows first and days second, act on the Sele collections, and change
 * works, dummies, nodes and notes in place. Unless the third argument is true, a move also adds a
 * Cresume to dResumes, from which the old places can be read.
 */
#include "dwltfixture.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// Node numbers in the order the collection is walked, which a move of selected nodes changes.
QStringList nodeOrder(const CNodes &nodes)
{
    QStringList keys;
    for (const CNodePtr &n : nodes)
        keys << QString::number(n->n);
    return keys;
}

// Sets the two fields that SelectCaught goes by, so no coordinates are needed.
void catchObject(CDWLT &view, 图元类型 type, int32_t id)
{
    view.CatchType = type;
    view.CatchName = QString::number(id);
}

} // namespace

TEST(DwltSelection, ClicksAddRemoveOrKeepTheCaughtObject)
{
    DwltFixture f;
    f.work(1, 0, 5, 1);
    f.work(2, 5, 9, 1);
    f.node(3, 5, 1);
    struct Case
    {
        图元类型 type;
        int32_t id;
        int16_t shift;
        bool isSele;
        bool changed;
        int32_t works, nodes;
    };
    // Applied in order to one selection.
    const Case cases[] = {
        {实工作, 1, 0, false, true, 1, 0},
        {实工作, 2, 1, false, true, 2, 0},
        {节点, 3, 1, false, true, 2, 1},
        {实工作, 1, 0, true, false, 2, 1},      // a plain click on a selected work keeps it all
        {实工作, 1, 1, true, true, 1, 1},       // with Shift it leaves the selection
        {实工作, 9, 1, false, false, 1, 1},     // no such work
        {双代号工作名称, 1, 0, true, true, 2, 1}, // a name always adds its work
        {双代号工作名称, 1, 0, true, false, 2, 1},
        {空图元, 0, 1, false, false, 2, 1},
    };
    // The totals build up from row to row, so the cases cannot be reordered. After Shift has
    // dropped work 1, the name row brings it back although isSele is true; the same row again
    // changes nothing, because the work is already in.
    for (const Case &c : cases) {
        catchObject(f.view, c.type, c.id);
        EXPECT_EQ(f.view.SelectCaught(c.shift, c.isSele), c.changed) << int(c.type) << " " << c.id;
        EXPECT_EQ(f.view.SeleDTasks->Count(), c.works);
        EXPECT_EQ(f.view.SeleNodes->Count(), c.nodes);
    }
    f.view.ClearSelection();
    EXPECT_EQ(f.view.SeleCount(), 0);
}

// Expected values are the same at both zooms, since places are stored in days and rows, not in
// pixels.
class DwltMove : public ::testing::TestWithParam<float>
{
};

TEST_P(DwltMove, TheTopmostObjectStopsAtRowOneWhileNotesMoveTheWholeWay)
{
    // Work 1 goes from node 1 to node 2 on row 2, work 2 from node 3 to node 2 on row 4. The
    // highest selected row is 2, so of the 5 rows asked for just one is possible for works and
    // dummies.
    DwltFixture f(GetParam());
    auto a = f.work(1, 0, 5, 2, 1, 2);
    auto b = f.work(2, 0, 5, 4, 3, 2); // shares end node 2 with a
    auto dummy = f.dummy(2, 4, 6);
    f.node(1, 0, 2);
    f.node(2, 5, 3);
    f.node(3, 0, 4);
    f.node(4, 8, 6);
    auto note = f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start), 10, 20, 10, 0, QString(), 9);
    f.view.SeleDTasks->Add(a);
    f.view.SeleDTasks->Add(b);
    QString key = QString::number(dummy->Id);
    f.view.SeleFwS->AddEx(dummy, key);
    f.view.SeleTXTS->AddEx(note);

    // Works go from rows 2 and 4 to 1 and 3 and the dummy from 6 to 5, keeping their distances.
    // The note is not held back and goes from 10 to 5.
    f.view.SeleObjectMove(-5, 0, false, false);
    EXPECT_EQ(a->drawY, 1);
    EXPECT_EQ(b->drawY, 3);
    EXPECT_EQ(dummy->Y, 5);
    EXPECT_EQ(note->Mtop, 5);
    // Unshared start nodes follow their works; the shared end node stays.
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("1"))->Ny, 1);
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("3"))->Ny, 3);
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("2"))->Ny, 3);

    ASSERT_EQ(f.view.dResumes->Count(), 1);
    // The record lists each id with its row before the move. Dy is the requested shift with its
    // sign turned, 5, not the single row that the works really moved.
    const CresumePtr undo = f.view.dResumes->Item(1);
    EXPECT_EQ(undo->WorkID, QStringLiteral("1,2;2,4;"));
    EXPECT_EQ(undo->FWorkID, QStringLiteral("1,6;"));
    EXPECT_EQ(undo->TxtID, QString::number(note->Id) + u',');
    EXPECT_EQ(undo->Dy, 5);
    EXPECT_EQ(undo->Id, 1);
}

TEST_P(DwltMove, SelectedNodesMoveFirstAndVerticalDummiesKeepTheirRow)
{
    DwltFixture f(GetParam());
    auto w = f.work(1, 0, 5, 2, 1, 2);
    f.node(1, 0, 2);
    f.node(2, 5, 2);
    auto moved = f.node(3, 5, 4);
    f.node(4, 5, 8);
    auto upright = f.dummy(3, 4, 4);
    RECT r;
    // The move treats a vertical dummy differently, so Vh has to be set by measuring before the
    // move starts.
    f.view.GetObjectRect(r, QString::number(upright->Id), 虚工作); // measured vertical
    ASSERT_EQ(upright->Vh, 1);
    QString key = QStringLiteral("3");
    f.view.SeleNodes->AddEx(moved, key);
    QString dummyKey = QString::number(upright->Id);
    f.view.SeleFwS->AddEx(upright, dummyKey);
    f.view.SeleDTasks->Add(w);

    // Node 3 goes from row 4 to 5 and to the front of dNodes, while the others keep their order.
    // The third argument is true, so no undo record is written.
    f.view.SeleObjectMove(1, 0, true, false);
    EXPECT_EQ(moved->Ny, 5);
    EXPECT_EQ(upright->Y, 4);
    EXPECT_EQ(w->drawY, 3);
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("1"))->Ny, 2); // nodes selected: the work's nodes stay
    EXPECT_EQ(nodeOrder(*f.view.dNodes), (QStringList {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(f.view.dResumes->Count(), 0);
}

TEST_P(DwltMove, ALeaderTakesTheAnchorFacingItsEnd)
{
    DwltFixture f(GetParam());
    const RECT end {1, 0, 0, 0};
    const NoteLeader leader {false, true, &end};
    auto note = f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start + 10), 10, 40, 20, 0, QString(),
                                  9, {}, 1, leader);
    f.view.SeleTXTS->AddEx(note);
    struct Case
    {
        float endDays, endRow;
        float anchorBefore, anchorAfter;
    };
    // The box spans days 10 to 14 and rows 10 to 11 at zoom 1 (10 to 12 and 10 to 10.5 at zoom 2).
    const Case cases[] = {
        {20, 15, 1, 5},  // right of and below the box
        {8, 5, 3, 1},    // left of and above
        {13.5f, 5, 2, 2}, // above the right half: kept
    };
    // A move by zero leaves the box where it is and still chooses the anchor anew. At zoom 2 the
    // box ends at day 12, so the third end, at day 13.5, is then beside it, and anchor 2 has to
    // stand there too.
    for (const Case &c : cases) {
        note->DragStartPointX = c.anchorBefore;
        note->setDragEndPointX(float(DwltFixture::Start + c.endDays));
        note->setDragEndPointY(c.endRow);
        f.view.SeleObjectMove(0, 0, true, false);
        EXPECT_EQ(note->DragStartPointX, c.anchorAfter) << c.endDays << "," << c.endRow;
    }
    // Only the end moves with bMoveDragPoint.
    f.view.SeleObjectMove(2, 3, true, true);
    // The last case left the end on row 5, so 2 rows more give 7 while the box stays on row 10.
    EXPECT_EQ(note->Mtop, 10);
    EXPECT_EQ(note->DragEndPointY(), 7);
}

TEST(DwltMoveRecord, OnlyTextsSelectedRecordsTheirIds)
{
    DwltFixture f;
    auto note = f.view.DTXTS->Add(QStringLiteral("n"), float(DwltFixture::Start), 3, 20, 10, 0, QString(), 9);
    f.view.SeleTXTS->AddEx(note);
    f.view.SeleObjectMove(1.5f, 2.5f, false, false);
    const CresumePtr undo = f.view.dResumes->Item(1);
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->WorkID.isEmpty() && undo->FWorkID.isEmpty() && undo->NodeID.isEmpty() && undo->PicID.isEmpty());
    EXPECT_EQ(undo->TxtID, QString::number(note->Id) + u',');
    // Both halves round to the even number: -2.5 days and -1.5 rows are each recorded as -2. The
    // note itself moves by the exact 1.5 rows.
    EXPECT_EQ(undo->Dx, -2);
    EXPECT_EQ(undo->Dy, -2);
    EXPECT_EQ(note->Mtop, 4.5f);
    // Started at 0 to show that the call writes both. Notes do not count as rows, so the range
    // comes back empty, with the low end above the high one.
    int32_t lo = 0;
    int32_t hi = 0;
    f.view.GetSeleRowRange(lo, hi);
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(9999, -9999));
}

INSTANTIATE_TEST_SUITE_P(Zoom, DwltMove, ::testing::Values(1.0f, 2.0f));

} // namespace varo
