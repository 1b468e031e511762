/*
 * Checks the keyed collections of a network drawing: nodes, dummy works and lines. Their members
 * can be reached by position, counted from 1, or by a text key made from their number, and the two
 * drift apart once members are removed or reordered. CNodes takes its keys from the caller, while
 * CFworks and CLline number what they add from a counter that removals do not turn back. The
 * collections also differ in how they report trouble: some calls return null or false, others
 * raise a VB error number.
 */
#include "model/cfworks.h"
#include "model/clline.h"
#include "model/cnodes.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

QStringList keysOf(const CNodes &nodes)
{
    QStringList keys;
    for (const CNodePtr &node : nodes)
        keys << QString::number(node->n);
    return keys;
}

TEST(CNodes, AddNumbersANodeByItsTrimmedKeyAndRoundsItsRowHalfToEven)
{
    struct Case
    {
        const char *key;
        float ny;
        bool stored;
        int32_t row;
    };
    // Rows round half to even, so 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. Blank keys, letters
    // and a number beyond 32 bits are refused.
    const Case cases[] = {
        {" 7 ", 3, true, 3}, {"8", 2.5f, true, 2}, {"9", 3.5f, true, 4}, {"10", -0.5f, true, 0},
        {"", 1, false, 0},   {"  ", 1, false, 0}, {"ab", 1, false, 0},  {"99999999999", 1, false, 0},
    };
    for (const Case &c : cases) {
        CNodes nodes;
        QString key = QString::fromLatin1(c.key);
        const CNodePtr node = nodes.Add(10.5f, c.ny, key);
        EXPECT_EQ(bool(node), c.stored) << c.key;
        // The caller's key is trimmed in place even when the node is refused.
        EXPECT_EQ(key, QString::fromLatin1(c.key).trimmed());
        if (node) {
            EXPECT_EQ(node->Ny, c.row) << c.key;
            EXPECT_EQ(node->Nx, 10.5f);
            EXPECT_EQ(nodes.Item(key), node);
        }
    }
}

TEST(CNodes, ARepeatedKeyStoresNothingUnlessTheNewNodeMayReplaceTheOld)
{
    CNodes nodes;
    for (const char *k : {"1", "2", "3"}) {
        QString key = QString::fromLatin1(k);
        nodes.Add(0, 0, key);
    }
    QString key = QStringLiteral("1");
    EXPECT_FALSE(nodes.Add(5, 0, key));
    EXPECT_EQ(nodes.Item(QStringLiteral("1"))->Nx, 0);
    // With the last argument true the call still returns null, yet the new node has taken the
    // place of the old one. It goes to the end, so the order 1, 2, 3 becomes 2, 3, 1.
    EXPECT_FALSE(nodes.Add(5, 0, key, true));
    EXPECT_EQ(keysOf(nodes), QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(nodes.Item(3)->Nx, 5);
}

TEST(CNodes, AddExPlacesANodeByPositionOrKeyAndItemAndRemoveTellMissingOnesApart)
{
    CNodes nodes;
    for (int32_t n : {1, 3}) {
        QString key;
        auto node = std::make_shared<CNode>();
        node->n = n;
        ASSERT_TRUE(nodes.AddEx(node, key));
        EXPECT_EQ(key, QString::number(n));
    }
    auto two = std::make_shared<CNode>();
    two->n = 2;
    QString key;
    // The third argument names the member to insert before, the fourth the one to insert after.
    // Starting from 1, 3, this puts 2 in front of key 3.
    EXPECT_TRUE(nodes.AddEx(two, key, CNodes::IndexOrKey(QStringLiteral("3"))));
    EXPECT_FALSE(nodes.AddEx(two, key));
    auto four = std::make_shared<CNode>();
    four->n = 4;
    key.clear();
    // Giving both a before and an after is refused and leaves the collection as it was.
    EXPECT_FALSE(nodes.AddEx(four, key, CNodes::IndexOrKey(1), CNodes::IndexOrKey(2)));
    EXPECT_TRUE(nodes.AddEx(four, key, std::nullopt, CNodes::IndexOrKey(3)));
    EXPECT_EQ(keysOf(nodes), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    EXPECT_FALSE(nodes.Item(QStringLiteral("9")));
    EXPECT_FALSE(nodes.Item(9));
    // Item answers a missing node with null, but Remove raises an error for it.
    EXPECT_EQ(errorNumberOf([&] { nodes.Remove(QStringLiteral("9")); }), VbError::InvalidArgument);
    nodes.Remove(1);
    EXPECT_EQ(nodes.Count(), 3);
}

TEST(CNodes, GetMaxIDAndGetMaxYStartFromZero)
{
    CNodes nodes;
    EXPECT_EQ(nodes.GetMaxID(), 0);
    // The highest number and the lowest row sit on different nodes than the highest row: 12 has
    // row 4, while 5 has row 9. Each maximum is therefore found on its own.
    for (const auto &[k, y] : {std::pair("-3", -2.0f), std::pair("12", 4.0f), std::pair("5", 9.0f)}) {
        QString key = QString::fromLatin1(k);
        nodes.Add(0, y, key);
    }
    EXPECT_EQ(nodes.GetMaxID(), 12);
    EXPECT_EQ(nodes.GetMaxY(), 9);
}

TEST(CFworks, NumbersFromARunningCounterThatNothingTakesBack)
{
    CFworks works;
    // A zero at either end is refused without using up a number, so the first work stored below
    // still gets 1.
    EXPECT_FALSE(works.Add(0, 1, 0, 0, QString()));
    EXPECT_FALSE(works.Add(1, 0, 0, 0, QString()));
    EXPECT_EQ(works.Add(2, 1, 0, 0, QString())->Id, 1);
    works.Remove(QStringLiteral("1"));
    // Negative ends are accepted; only zero is turned away.
    EXPECT_EQ(works.Add(-2, -1, 0, 0, QString())->Id, 2);
    works.Clear();
    EXPECT_EQ(works.Add(2, 1, 0, 0, QString())->Id, 3);
}

TEST(CFworks, AddFailsWhenAddExTookItsKey)
{
    CFworks works;
    auto parked = std::make_shared<CFwork>();
    parked->Id = 1;
    QString key;
    ASSERT_TRUE(works.AddEx(parked, key));
    EXPECT_EQ(key, QStringLiteral("1"));
    // AddEx stored key 1 without moving the counter, so Add picks 1 as well and collides.
    EXPECT_EQ(errorNumberOf([&] { works.Add(2, 1, 0, 0, QString()); }), VbError::DuplicateKey);
}

TEST(CFworks, CleanRenumbersInOrderAndTheCounterGoesOn)
{
    CFworks works;
    for (int i = 1; i <= 9; ++i)
        works.Add(2, 1, 0, 0, QString());
    for (int i = 1; i <= 9; ++i) {
        if (i != 3 && i != 7 && i != 9)
            works.Remove(QString::number(i));
    }
    // Works 3, 7 and 9 are left and become 1, 2 and 3, in keys as well as in Id. The counter has
    // already handed out 9, so the next work gets 10.
    EXPECT_EQ(works.Clean(), 3);
    EXPECT_EQ(works.Item(QStringLiteral("3")), works.Item(3));
    EXPECT_EQ(works.Item(2)->Id, 2);
    EXPECT_EQ(works.Add(2, 1, 0, 0, QString())->Id, 10);
}

TEST(CFworks, GetMaxYLeavesOutVerticalDummyWorks)
{
    CFworks works;
    works.Add(2, 1, 4, 0, QString(), 0);
    works.Add(2, 1, 9, 0, QString(), 1);
    works.Add(2, 1, 6, 0, QString(), 0);
    // The work at 9 is left out because its last argument is 1; the highest of the others is 6.
    EXPECT_EQ(works.GetMaxY(), 6);
}

TEST(CLline, ExChangOrdersByFirstYKeepingTiesAndKeys)
{
    CLline lines;
    for (int32_t y : {5, 3, 5, 1})
        lines.Add(0, y, 10, y);
    lines.ExChang();
    QList<int32_t> ids;
    for (const CSLinePtr &line : lines)
        ids << line->Id;
    EXPECT_EQ(ids, QList<int32_t>({4, 2, 1, 3}));
    EXPECT_EQ(lines.Item(QStringLiteral("1"))->Y1, 5);
}

TEST(CLline, ItemAndRemoveGoByKeyAndFailForMissingOnes)
{
    CLline lines;
    lines.Add(0, 0, 0, 0);
    lines.Add(0, 0, 0, 0);
    lines.Add(0, 0, 0, 0);
    lines.Remove(QStringLiteral("1"));
    lines.Remove(QStringLiteral("2"));
    // Position 1 now holds the line whose key is 3, so an integer and a text argument must not be
    // interchanged.
    EXPECT_EQ(lines.Item(1)->Id, 3);
    EXPECT_EQ(lines.Add(0, 0, 0, 0)->Id, 4);
    // Unlike the Item of CNodes, this one raises an error for a missing key.
    EXPECT_EQ(errorNumberOf([&] { lines.Item(QStringLiteral("2")); }), VbError::InvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { lines.Remove(QStringLiteral("2")); }), VbError::InvalidArgument);
}

TEST(CLline, ExChangeKeySwapsEndPointsColourAndStyleOnly)
{
    CLline lines;
    const CSLinePtr a = lines.Add(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const CSLinePtr b = lines.Add(11, 12, 13, 14, 15, 16, 17, 18, 19);
    lines.ExChangeKey(QStringLiteral("1"), QStringLiteral("2"));
    // The first six fields come from the other line; the number, both node numbers and the width
    // remain those of a.
    EXPECT_EQ(std::tuple(a->X1, a->Y1, a->X2, a->Y2, a->c, a->S, a->Id, a->Ns, a->Ne, a->W),
              std::tuple(11, 12, 13, 14, 15, uint8_t(16), 1, 7, 8, int16_t(9)));
    // Swapping a line with itself must change nothing, and the second swap then restores the
    // starting values.
    lines.ExChangeKey(QStringLiteral("1"), QStringLiteral("1"));
    lines.ExChangeKey(QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(std::tuple(a->X1, a->Y1, a->c), std::tuple(1, 2, 5));
}

} // namespace
} // namespace varo
