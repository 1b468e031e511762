/*
 * Exercises a registry of line segments, each a rectangle with two task ids, and its separate pair
 * of picked lists. Segments are added first and then read back by number, given as an integer or
 * as text. The picked lists are written by index and cut by removal, apart from the segments.
 */
#include "views/linklineregistry.h"

#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {

TEST(LinkLineRegistry, NumbersSegmentsFromOneAfterEveryClearing)
{
    LinkLineRegistry r;
    r.AddDJXStructNew(1, 2, 3, 4, 0, 0);
    // A segment with both task ids 0 is not stored and uses up no number.
    EXPECT_EQ(r.GetDJXCount(), 0);
    r.AddDJXStructNew(1, 2, 3, 4, 7, 5);
    r.AddDJXStructNew(3, 4, 3, 9, 7, 5);
    EXPECT_EQ(r.GetDJXCount(), 2);
    EXPECT_EQ(r.GetDJXRect(2), (RECT{3, 4, 3, 9}));
    r.RemoveAll();
    r.AddDJXStructNew(10, 20, 30, 40, 8, 6);
    EXPECT_EQ(r.entry(1)->Number, 1);
    EXPECT_EQ(r.GetDJXRect(QStringLiteral("1")), (RECT{10, 20, 30, 40}));
    EXPECT_EQ(r.GetDJXSTaskID(1), 8);
    EXPECT_EQ(r.GetDJXETaskID(QStringLiteral("1")), 6);
}

TEST(LinkLineRegistry, MissingEntriesReadEmpty)
{
    LinkLineRegistry r;
    r.AddDJXStructNew(1, 2, 3, 4, 7, 5);
    for (int32_t at : {0, 2, -1}) {
        EXPECT_EQ(r.GetDJXRect(at), RECT{}) << at;
        EXPECT_EQ(r.GetDJXSTaskID(at), 0) << at;
        EXPECT_EQ(r.GetDJXETaskID(at), 0) << at;
    }
    // Text keys match exactly, so "01" does not find segment 1.
    for (const char *key : {"2", "01", "x", ""})
        EXPECT_EQ(r.GetDJXRect(QString::fromLatin1(key)), RECT{}) << key;
}

TEST(LinkLineRegistry, PickedListsGrowCutAndShiftDown)
{
    LinkLineRegistry r;
    EXPECT_EQ(r.DJXRelationArraySTask(1), 0);
    for (int32_t i = 1; i <= 3; ++i) {
        r.setDJXRelationArraySTask(i, 10 * i);
        r.setDJXRelationArrayETask(i, i);
    }
    // Removing slot 2 from 10, 20, 30 copies 30 down but leaves the top slot in place, giving 10,
    // 30, 30.
    r.RemoveAtDJXRelationArray(2);
    EXPECT_EQ((std::vector<int32_t>{r.DJXRelationArraySTask(1), r.DJXRelationArraySTask(2), r.DJXRelationArraySTask(3)}),
              (std::vector<int32_t>{10, 30, 30}));
    EXPECT_EQ(r.DJXRelationArrayETask(2), 3);
    EXPECT_EQ(r.DJXRelationArraySTask(4), 0);

    for (int32_t i = 1; i <= 5; ++i)
        r.setDJXRelationArraySTask(i, i);
    // Writing below the top cuts the list there, so slot 3 reads 0 afterwards.
    r.setDJXRelationArraySTask(2, 9);
    EXPECT_EQ(r.DJXRelationArraySTask(3), 0);
    r.setDJXRelationArraySTask(-1, 4);
    EXPECT_EQ(r.DJXRelationArraySTask(2), 9);

    r.RemoveAllDJXRelationArray();
    EXPECT_EQ(errorNumberOf([&] { r.RemoveAtDJXRelationArray(1); }), VbError::SubscriptOutOfRange);
}

} // namespace varo
