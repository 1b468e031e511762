/*
 * Checks the note collection CTxtS, which keeps notes in two numbered sets and finds them by a
 * string key. The tests add notes through one helper with fixed values, then look at the ids
 * handed out, the sharing of notes between collections, the leader points, the errors, the
 * enumeration and the scaling. Each test starts from an empty collection, so expected ids follow
 * from the order of its calls.
 */
#include "views/ctxts.h"

#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

// The fixed position 1.5, 2.5, size 25 by 12 and font size 9 are the starting values that the
// scaling test computes from.
CTxtPtr addNote(CTxtS &notes, int16_t set = 1, const NoteLeader &leader = {})
{
    return notes.Add(QStringLiteral("注"), 1.5f, 2.5f, 25, 12, 0xFF, QStringLiteral("宋体"), 9, {}, set, leader);
}

std::vector<int32_t> idsOf(const CTxtS &notes)
{
    std::vector<int32_t> ids;
    for (const CTxtPtr &note : notes)
        ids.push_back(note->Id);
    return ids;
}

} // namespace

TEST(CTxtS, IdsCountPerSetAndSetTwoRestartsWhenEmpty)
{
    CTxtS notes;
    for (int i = 0; i < 3; ++i)
        addNote(notes);
    EXPECT_EQ(addNote(notes, 2)->Id, 1);
    EXPECT_EQ(addNote(notes, 2)->Id, 2);
    // Set 1 goes on from its own ids; a counter shared with set 2 would hand out 3 again.
    EXPECT_EQ(addNote(notes)->Id, 4);
    EXPECT_EQ(notes.Count(1), 4);

    // The key is the id written as text. Removing both notes empties set 2, so its numbering
    // starts again at 1 instead of going on at 3.
    notes.Remove(QStringLiteral("1"), 2);
    notes.Remove(QStringLiteral("2"), 2);
    EXPECT_EQ(addNote(notes, 2)->Id, 1);
}

TEST(CTxtS, AddStepsOverKeysThatAddExTook)
{
    CTxtS notes;
    auto stranger = std::make_shared<CTxt>();
    // The given key takes "1" whatever Id the stranger carries, so the next Add has to move on to
    // 2.
    notes.AddEx(stranger, QStringLiteral("1"));
    const CTxtPtr note = addNote(notes);
    EXPECT_EQ(note->Id, 2);
    EXPECT_EQ(notes.Item(QStringLiteral("2")), note);
    EXPECT_EQ(notes.Item(QStringLiteral("1")), stranger);
}

TEST(CTxtS, AddExSharesTheNoteUnderItsIdOrTheGivenKey)
{
    CTxtS chart;
    CTxtS selection;
    const CTxtPtr note = addNote(chart);
    // Without a key the note goes in under its own Id, here "1", which is why adding it again
    // below is a duplicate.
    selection.AddEx(note);
    selection.Item(QStringLiteral("1"))->mText = QStringLiteral("改");
    EXPECT_EQ(chart.Item(1)->mText, QStringLiteral("改"));
    EXPECT_EQ(errorNumberOf([&] { selection.AddEx(note); }), VbError::DuplicateKey);
}

TEST(CTxtS, LeaderTakesAnchorAndEndFromTheRectangle)
{
    CTxtS notes;
    const RECT placed {3, 0, 40, 7};
    const CTxtPtr a = addNote(notes, 1, {false, true, &placed});
    EXPECT_EQ(a->DragStartPointX, 3);
    EXPECT_EQ(a->DragEndPointX(), 40);
    EXPECT_EQ(a->DragEndPointY(), 7);
    EXPECT_TRUE(a->ShowDragPoint);

    // With a default rectangle the end stays at 0, but the anchor becomes 5.
    const RECT unplaced;
    const CTxtPtr b = addNote(notes, 1, {true, false, &unplaced});
    EXPECT_EQ(b->DragStartPointX, 5);
    EXPECT_EQ(b->DragEndPointX(), 0);
    EXPECT_TRUE(b->ShowBorder);

    EXPECT_EQ(errorNumberOf([&] { addNote(notes, 1, {true, false, nullptr}); }), VbError::TypeMismatch);
}

TEST(CTxtS, SetNumbersOutsideTheSetsAreErrors)
{
    CTxtS notes;
    EXPECT_EQ(notes.Count(2), 0);
    EXPECT_EQ(errorNumberOf([&] { notes.Count(0); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { notes.Count(3); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { addNote(notes, 0); }), VbError::ObjectNotSet);
    // Looking up an unknown key gives null, while removing one is an error.
    EXPECT_EQ(notes.Item(QStringLiteral("9")), nullptr);
    EXPECT_EQ(errorNumberOf([&] { notes.Remove(QStringLiteral("9")); }), VbError::InvalidArgument);
}

TEST(CTxtS, EnumerationRunsOverSetTwoOnlyWhenAskedForIt)
{
    CTxtS notes;
    addNote(notes);
    addNote(notes);
    addNote(notes, 2);
    notes.bForEachSelmBarCol = true;
    EXPECT_EQ(idsOf(notes), (std::vector<int32_t> {1, 2}));
    // The flag alone leaves the loop on set 1; the index has to be 2 as well. The single id 1 is
    // the note of set 2, which has its own numbering.
    notes.nIndexSelBarCol = 2;
    EXPECT_EQ(idsOf(notes), (std::vector<int32_t> {1}));
}

TEST(CTxtS, ScalingRoundsSizesAndLeavesTheLeaderEnd)
{
    CTxtS notes;
    const RECT placed {1, 0, 40, 7};
    const CTxtPtr note = addNote(notes, 1, {false, true, &placed});
    // A factor of zero or less is refused and leaves the note as it was.
    EXPECT_FALSE(notes.fx(0));
    EXPECT_FALSE(notes.fx(-1));
    EXPECT_EQ(note->MFSIZE, 9);

    ASSERT_TRUE(notes.fx(2));
    EXPECT_EQ(note->MFSIZE, 18);
    EXPECT_EQ(note->MWIDTH, 50);
    EXPECT_EQ(note->MHEIGHT, 24);
    EXPECT_EQ(note->Mleft, 3);
    EXPECT_EQ(note->Mtop, 5);
    EXPECT_EQ(note->DragEndPointX(), 40);

    // Factors build on the current size, not the first one: 18 * 0.25 = 4.5, whereas 9 * 0.25
    // would give 2.
    ASSERT_TRUE(notes.fx(0.25f));
    EXPECT_EQ(note->MFSIZE, 4); // 4.5 to the even neighbour
}

} // namespace varo
