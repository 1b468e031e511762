/*
 * Checks CresumeS, the list of undo records, which can be read by position from 1 or by a text
 * key. The keys come from record ids, and both ways of access have to agree when records are taken
 * off the end and new ones are added.
 */
#include "views/cresumes.h"

#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

CresumePtr record(int32_t id)
{
    auto r = std::make_shared<Cresume>();
    r->Id = id;
    return r;
}

// What every writer does: Id = count + 1, empty key.
CresumePtr append(CresumeS &list)
{
    // Numbering by count holds as long as records leave from the end. With 1, 2, 3 and the first
    // removed, the next id would be 3 again and its key refused.
    QString key;
    return list.Add(record(list.Count() + 1), key);
}

} // namespace

TEST(CresumeS, EmptyKeyBecomesTheIdAndIsWrittenBack)
{
    CresumeS list;
    QString key;
    const CresumePtr added = list.Add(record(7), key);
    EXPECT_EQ(key, QStringLiteral("7"));
    EXPECT_EQ(list.Item(QStringLiteral("7")), added);
    EXPECT_EQ(list.Item(1), added);
}

TEST(CresumeS, SecondRecordWithTheSameIdIsRefusedAndNothingAdded)
{
    CresumeS list;
    list.Add(record(1));
    EXPECT_EQ(errorNumberOf([&] { list.Add(record(1)); }), VbError::DuplicateKey);
    EXPECT_EQ(list.Count(), 1);
}

TEST(CresumeS, MissingRecordsReadAsNoneAndRemoveIgnoresThem)
{
    CresumeS list;
    append(list);
    append(list);
    // Two records are present, so 0, 3 and -1 lie just outside or below the valid positions 1 and
    // 2.
    for (int32_t position : {0, 3, -1})
        EXPECT_EQ(list.Item(position), nullptr) << position;
    EXPECT_EQ(list.Item(QStringLiteral("x")), nullptr);
    list.Remove(QStringLiteral("x"));
    list.Remove(9);
    EXPECT_EQ(list.Count(), 2);
}

TEST(CresumeS, UndoFromTheEndKeepsPositionAndKeyInStep)
{
    CresumeS list;
    for (int i = 0; i < 3; ++i)
        append(list);
    // Leaves two records, so the next one gets id 3 and takes over both the freed key and the last
    // position.
    list.Remove(QStringLiteral("3"));
    const CresumePtr again = append(list);
    EXPECT_EQ(again->Id, 3);
    EXPECT_EQ(list.Item(3), list.Item(QStringLiteral("3")));
    std::vector<int32_t> order;
    for (const CresumePtr &r : list)
        order.push_back(r->Id);
    EXPECT_EQ(order, (std::vector<int32_t> {1, 2, 3}));
}

} // namespace varo
