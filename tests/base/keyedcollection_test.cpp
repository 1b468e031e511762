/*
 * Checks a collection that is reached both by key and by position counted from 1. The tests cover
 * order under inserts and removals, errors for bad positions, and keys that are numbers in text
 * form. The last one runs long mixed edits against a plain string list, which serves as the model
 * of what the collection should hold.
 */
#include "base/keyedcollection.h"

#include <gtest/gtest.h>
#include <limits>

namespace varo {

namespace {

// Walks the iterators by hand because a range loop yields only the values, while the key is read
// from the iterator.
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
    // The refused add must not have replaced the value.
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
    // Access by position has to skip the removed slot: b moves up to position 1.
    EXPECT_EQ(c.at(1), 2);
    EXPECT_EQ(c.positionOf(QStringLiteral("c")), 2);
    // A removed key can be used again, but goes to the end instead of its old place.
    c.add(QStringLiteral("a"), 4);
    EXPECT_EQ(keysOf(c), QStringList({u"b"_qs, u"c"_qs, u"a"_qs}));
}

TEST(KeyedCollection, InsertsBeforeAndAfterAPosition)
{
    KeyedCollection<int> c = abc();
    c.insertBefore(1, QStringLiteral("x"), 0);
    // Position 2 is counted after the first insert, so it means a in x, a, b, c, and y lands
    // behind it.
    c.insertAfter(2, QStringLiteral("y"), 5);
    EXPECT_EQ(keysOf(c), QStringList({u"x"_qs, u"a"_qs, u"y"_qs, u"b"_qs, u"c"_qs}));
    EXPECT_EQ(*c.find(QStringLiteral("b")), 2);
    EXPECT_EQ(c.positionOf(QStringLiteral("b")), 4);
}

TEST(KeyedCollection, BadPositionsRaiseSubscriptOutOfRange)
{
    KeyedCollection<int> c = abc();
    // Three entries make 1 to 3 the valid positions; 0, one past the end and a negative are all
    // refused.
    for (int bad : {0, 4, -1}) {
        try {
            c.at(bad);
            ADD_FAILURE() << bad;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::SubscriptOutOfRange);
        }
    }
    // Inserting before the position just past the end is refused too, so it cannot serve as an
    // append.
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
    // The multiples of 7 from 0 to 994 remain, 143 in all, each 7 above the one before.
    int expected = 0;
    for (int v : c) {
        EXPECT_EQ(v, expected);
        expected += 7;
    }
    EXPECT_EQ(c.count(), 143);
    EXPECT_EQ(c.at(143), 994);
}

// A key that is a number's decimal text is held as the number: added by
// the number or by its text, it is one key, and its text comes back; texts
// that only look like numbers stay texts of their own.
TEST(KeyedCollection, ANumberAndItsDecimalTextAreOneKey)
{
    // Runs the same checks on a small and a larger collection, as the two look keys up in
    // different ways.
    for (const int entries : {3, 40}) {
        SCOPED_TRACE(entries);
        KeyedCollection<int> c;
        // Adds one entry fewer than the count, so -7 takes exactly that position and 010 the next.
        for (int i = 1; i < entries; ++i)
            c.add(i * 10, i);
        EXPECT_TRUE(c.add(-7, -7));
        EXPECT_FALSE(c.add(QStringLiteral("10"), 0));
        EXPECT_FALSE(c.add(QStringLiteral("-7"), 0));
        EXPECT_FALSE(c.add(20, 0));
        // A leading zero, a plus sign, a negative zero, a value one past the 32-bit maximum and an
        // exponent: none is the plain decimal text of a 32-bit number.
        for (const QString &text : {u"010"_qs, u"+10"_qs, u"-0"_qs, u"2147483648"_qs, u"1e1"_qs}) {
            EXPECT_TRUE(c.add(text, 100)) << text.toStdString();
            EXPECT_EQ(*c.find(text), 100) << text.toStdString();
        }
        EXPECT_EQ(*c.find(QStringLiteral("10")), 1);
        EXPECT_EQ(c.keyAt(1), u"10");
        EXPECT_EQ(c.keyAt(entries), u"-7");
        EXPECT_EQ(c.keyAt(entries + 1), u"010");
        EXPECT_EQ(c.positionOf(QStringLiteral("-7")), entries);
        // Renaming decides the form of the key anew: 010 was a text, but 11 is a number, so adding
        // the number 11 is refused.
        EXPECT_TRUE(c.rekey(QStringLiteral("010"), QStringLiteral("11")));
        EXPECT_EQ(*c.find(QStringLiteral("11")), 100);
        EXPECT_FALSE(c.add(11, 0));
        EXPECT_TRUE(c.remove(QStringLiteral("-7")));
        EXPECT_TRUE(c.add(-7, 8));
        EXPECT_EQ(c.keyAt(c.count()), u"-7");
        for (auto it = c.begin(); it != c.end(); ++it)
            EXPECT_EQ(it.keyNumber(), KeyedCollection<int>::numberOf(it.key())) << it.key().toStdString();
        // The lowest value is a special case, since its magnitude has no positive 32-bit
        // counterpart.
        EXPECT_EQ(KeyedCollection<int>::numberOf(u"-2147483648"), std::numeric_limits<int32_t>::min());
    }
}

// Small collections scan their slots and larger ones index their keys:
// edits that cross between the two, with removed slots not yet packed and
// the index entries of removed keys given to new ones, must keep lookups,
// positions and order in step.
TEST(KeyedCollection, AgreesWithAListWhileGrowingAndShrinking)
{
    KeyedCollection<int> c;
    QStringList expected;
    // Compares count, lookups, positions and order with the list, whose indexes start at 0, hence
    // the i + 1.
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
            // Removes from the middle, so that the entries behind it have to change position.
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
        // First reached at i = 5, when six adds and two removals leave four entries, enough for
        // index 1.
        if (i % 6 == 5) {
            const QString renamed = QStringLiteral("r") + key;
            EXPECT_TRUE(c.rekey(expected[1], renamed));
            expected[1] = renamed;
        }
        if (i % 7 == 6) {
            const QString first = QStringLiteral("s") + key;
            const QString second = QStringLiteral("t") + key;
            EXPECT_TRUE(c.insertRunAfter(2, {{first, i}, {second, i}}));
            // The list inserts one key at a time, so the second goes in first and is pushed back
            // by the other.
            expected.insert(2, second);
            expected.insert(2, first);
        }
        EXPECT_FALSE(c.add(expected.first(), -1)) << i;
        check(i);
    }
    while (!expected.isEmpty()) {
        EXPECT_TRUE(c.remove(expected.takeLast()));
        // Negative steps mark failures from the shrinking phase; the last call checks the empty
        // collection.
        check(-expected.size());
    }
    // An emptied collection must start again at position 1.
    c.add(QStringLiteral("again"), 1);
    EXPECT_EQ(c.positionOf(QStringLiteral("again")), 1);
}

} // namespace

} // namespace varo
