/*
 * Checks the two in-place sorts through tables of cases. Each case holds the input, a direction
 * and the outcome, and a loop sorts a copy of the case and compares it with that outcome. A last
 * test covers input that raises an error, which errorNumberOf turns into a number to compare.
 */
#include "planops/sorthelpers.h"

#include "base/vberror.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

struct KeySortCase
{
    QStringList keys;
    std::vector<int32_t> ids;
    QString direction;
    QStringList sortedKeys;
    std::vector<int32_t> sortedIds;
};

// Keys move their ids with them; the direction word is read in any case and
// an unknown word leaves both arrays alone.
TEST(SortKeysWithIdsTest, SortsKeysAndCarriesTheirIds)
{
    // Equal keys need not keep their input order: ids 1, 2 of two keys 5 come out as 2, 1, while
    // 5, 7, 5 gives 1, 3, 2.
    const KeySortCase cases[] = {
        {{u"002"_qs, u"001"_qs, u"010"_qs}, {20, 10, 30}, u"UP"_qs, {u"001"_qs, u"002"_qs, u"010"_qs}, {10, 20, 30}},
        {{u"002"_qs, u"001"_qs, u"010"_qs}, {20, 10, 30}, u"down"_qs, {u"010"_qs, u"002"_qs, u"001"_qs}, {30, 20, 10}},
        {{u"b"_qs, u"A"_qs}, {1, 2}, u"Up"_qs, {u"A"_qs, u"b"_qs}, {2, 1}},
        {{u"001.002"_qs, u"001"_qs, u"001.001.003"_qs, u"001.001"_qs},
         {4, 1, 3, 2},
         u"up"_qs,
         {u"001"_qs, u"001.001"_qs, u"001.001.003"_qs, u"001.002"_qs},
         {1, 2, 3, 4}},
        {{u"x"_qs}, {7}, u"DOWN"_qs, {u"x"_qs}, {7}},
        {{u"b"_qs, u"a"_qs}, {1, 2}, u"sideways"_qs, {u"b"_qs, u"a"_qs}, {1, 2}},
        // Ties: a new key equal to a sole head goes in front of it, one between
        // equals behind the lower.
        {{u"5"_qs, u"5"_qs}, {1, 2}, u"up"_qs, {u"5"_qs, u"5"_qs}, {2, 1}},
        {{u"5"_qs, u"7"_qs, u"5"_qs}, {1, 2, 3}, u"up"_qs, {u"5"_qs, u"5"_qs, u"7"_qs}, {1, 3, 2}}};
    for (KeySortCase c : cases) {
        // The trace is built before the sort, so it shows the keys in their input order.
        SCOPED_TRACE(c.keys.join(u' ').toStdString() + " " + c.direction.toStdString());
        SortKeysWithIds(c.keys, c.ids, c.direction);
        EXPECT_EQ(c.keys, c.sortedKeys);
        EXPECT_EQ(c.ids, c.sortedIds);
    }
}

TEST(SortDoubleArrayTest, SortsByValueEitherWayAndLeavesOtherDirectionsAlone)
{
    // The 10.5 beside 10 shows that fractions count: cut to whole numbers the two would tie.
    const struct
    {
        std::vector<double> values;
        QString direction;
        std::vector<double> sorted;
    } cases[] = {
        {{30, 10, 20}, u"down"_qs, {30, 20, 10}},
        {{30, 10, 20, 10.5}, u"up"_qs, {10, 10.5, 20, 30}},
        {{-1}, u"up"_qs, {-1}},
        {{3, 1, 2}, u"across"_qs, {3, 1, 2}},
    };
    for (auto c : cases) {
        SortDoubleArray(c.values, c.direction);
        EXPECT_EQ(c.values, c.sorted) << c.direction.toStdString();
    }
}

TEST(SortHelpersTest, AnEmptyArrayOrIdsOfAnotherLengthRaiseAndChangeNothing)
{
    std::vector<double> none;
    EXPECT_EQ(errorNumberOf([&] { SortDoubleArray(none, u"up"_qs); }), VbError::SubscriptOutOfRange);
    QStringList keys{u"b"_qs, u"a"_qs};
    std::vector<int32_t> ids{1};
    // Two keys with one id: the lengths must be compared before the first move, or the keys would
    // come back as a, b.
    EXPECT_EQ(errorNumberOf([&] { SortKeysWithIds(keys, ids, u"up"_qs); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(keys, (QStringList{u"b"_qs, u"a"_qs}));
    EXPECT_EQ(ids, std::vector<int32_t>{1});
}

} // namespace
} // namespace varo
