#include "base/keyedcollection.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

QStringList keysOf(const KeyedCollection<int> &c)
{
    QStringList keys;
    for (auto it = c.begin(); it != c.end(); ++it)
        keys.append(it.key());
    return keys;
}

KeyedCollection<int> abc()
{
    KeyedCollection<int> c;
    c.add(QStringLiteral("a"), 1);
    c.add(QStringLiteral("b"), 2);
    c.add(QStringLiteral("c"), 3);
    return c;
}

TEST(KeyedCollection, KeepsInsertionOrderAndRefusesDuplicateKeys)
{
    KeyedCollection<int> c = abc();
    EXPECT_FALSE(c.add(QStringLiteral("b"), 9));
    EXPECT_EQ(*c.find(QStringLiteral("b")), 2);
    EXPECT_EQ(c.at(3), 3);
    EXPECT_EQ(c.keyAt(1), u"a");
    EXPECT_EQ(c.find(QStringLiteral("zz")), nullptr);
    EXPECT_EQ(keysOf(c), QStringList({u"a"_qs, u"b"_qs, u"c"_qs}));
}

TEST(KeyedCollection, PositionsCloseUpAfterRemoval)
{
    KeyedCollection<int> c = abc();
    EXPECT_TRUE(c.remove(QStringLiteral("a")));
    EXPECT_FALSE(c.remove(QStringLiteral("a")));
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(*c.find(QStringLiteral("c")), 3); // lookups and visits work before the slots are packed
    std::vector<int> visited;
    c.forEachValue([&](int value) { visited.push_back(value); });
    EXPECT_EQ(visited, (std::vector<int> {2, 3}));
    EXPECT_EQ(c.at(1), 2);
    EXPECT_EQ(c.positionOf(QStringLiteral("c")), 2);
    c.add(QStringLiteral("a"), 4);
    EXPECT_EQ(keysOf(c), QStringList({u"b"_qs, u"c"_qs, u"a"_qs}));
}

TEST(KeyedCollection, InsertsBeforeAndAfterAPosition)
{
    KeyedCollection<int> c = abc();
    c.insertBefore(1, QStringLiteral("x"), 0);
    c.insertAfter(2, QStringLiteral("y"), 5);
    EXPECT_EQ(keysOf(c), QStringList({u"x"_qs, u"a"_qs, u"y"_qs, u"b"_qs, u"c"_qs}));
    EXPECT_EQ(*c.find(QStringLiteral("b")), 2);
    EXPECT_EQ(c.positionOf(QStringLiteral("b")), 4);
}

TEST(KeyedCollection, BadPositionsRaiseSubscriptOutOfRange)
{
    KeyedCollection<int> c = abc();
    for (int bad : {0, 4, -1}) {
        try {
            c.at(bad);
            ADD_FAILURE() << bad;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(c.insertBefore(4, QStringLiteral("z"), 0), VbError);
}

TEST(KeyedCollection, RemovingMostEntriesKeepsTheRestInOrder)
{
    KeyedCollection<int> c;
    for (int i = 0; i < 1000; ++i)
        c.add(QString::number(i), i);
    for (int i = 0; i < 1000; ++i)
        if (i % 7 != 0)
            c.remove(QString::number(i));
    int expected = 0;
    for (int v : c) {
        EXPECT_EQ(v, expected);
        expected += 7;
    }
    EXPECT_EQ(c.count(), 143);
    EXPECT_EQ(c.at(143), 994);
}

// Small collections scan their slots and larger ones index their keys:
// edits that cross between the two, with removed slots not yet packed and
// the index entries of removed keys given to new ones, must keep lookups,
// positions and order in step.
TEST(KeyedCollection, AgreesWithAListWhileGrowingAndShrinking)
{
    KeyedCollection<int> c;
    QStringList expected;
    auto check = [&](int step) {
        ASSERT_EQ(c.count(), expected.size()) << step;
        for (int i = 0; i < expected.size(); ++i) {
            ASSERT_NE(c.find(expected[i]), nullptr) << step;
            EXPECT_EQ(c.positionOf(expected[i]), i + 1) << step;
        }
        EXPECT_EQ(keysOf(c), expected) << step;
    };
    for (int i = 0; i < 40; ++i) {
        const QString key = QString::number(i);
        if (i % 5 == 4) {
            c.insertBefore(1, key, i);
            expected.prepend(key);
        } else {
            c.add(key, i);
            expected.append(key);
        }
        if (i % 3 == 2) {
            const QString gone = expected.takeAt(expected.size() / 2);
            EXPECT_TRUE(c.remove(gone));
            EXPECT_EQ(c.find(gone), nullptr);
            EXPECT_FALSE(c.contains(gone));
            // Added again behind slots not yet packed, then refused as present.
            if (i % 4 == 0) {
                EXPECT_TRUE(c.add(gone, i));
                expected.append(gone);
            }
        }
        if (i % 6 == 5) {
            const QString renamed = QStringLiteral("r") + key;
            EXPECT_TRUE(c.rekey(expected[1], renamed));
            expected[1] = renamed;
        }
        if (i % 7 == 6) {
            const QString first = QStringLiteral("s") + key;
            const QString second = QStringLiteral("t") + key;
            EXPECT_TRUE(c.insertRunAfter(2, {{first, i}, {second, i}}));
            expected.insert(2, second);
            expected.insert(2, first);
        }
        EXPECT_FALSE(c.add(expected.first(), -1)) << i;
        check(i);
    }
    while (!expected.isEmpty()) {
        EXPECT_TRUE(c.remove(expected.takeLast()));
        check(-expected.size());
    }
    c.add(QStringLiteral("again"), 1);
    EXPECT_EQ(c.positionOf(QStringLiteral("again")), 1);
}

} // namespace

} // namespace varo
