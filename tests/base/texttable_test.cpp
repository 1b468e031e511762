#include "base/texttable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace varo {

namespace {

// Random additions and removals over a few dozen keys, so that probe
// chains run into each other and removals shift them back; after every step
// the table holds exactly what a map given the same steps holds.
TEST(TextTable, HoldsWhatAMapHoldsThroughAdditionsAndRemovals)
{
    std::mt19937 random(7);
    std::vector<QString> keys;
    for (int i = 0; i < 40; ++i)
        keys.push_back(QStringLiteral("%1.%2").arg(i / 17, 3, 10, QLatin1Char('0')).arg(i % 17));
    TextTable<QString, int> table;
    std::map<QString, int> expected;
    for (int step = 0; step < 20000; ++step) {
        const QString &key = keys[random() % keys.size()];
        if (random() % 3 == 0) {
            ASSERT_EQ(table.erase(key), expected.erase(key) == 1) << step;
        } else {
            const auto [value, added] = table.tryEmplace(key, step);
            const auto [entry, inserted] = expected.try_emplace(key, step);
            ASSERT_EQ(added, inserted) << step;
            ASSERT_EQ(*value, entry->second) << step;
        }
        ASSERT_EQ(table.size(), expected.size());
        for (const QString &probe : keys) {
            const int *found = table.find(probe);
            const auto held = expected.find(probe);
            ASSERT_EQ(found != nullptr, held != expected.end()) << step << ' ' << probe.toStdString();
            if (found) {
                ASSERT_EQ(*found, held->second);
            }
        }
    }
    std::map<QString, int> visited;
    table.forEach([&](const QString &key, int value) { EXPECT_TRUE(visited.emplace(key, value).second); });
    EXPECT_EQ(visited, expected);
}

//! The first \a count keys whose hashes put them into \a slot of the smallest table, of eight slots.
std::vector<QString> keysAt(std::size_t slot, std::size_t count)
{
    std::vector<QString> keys;
    for (int i = 0; keys.size() < count; ++i) {
        const QString key = QString::number(i);
        if ((TextHash()(key) & 7) == slot)
            keys.push_back(key);
    }
    return keys;
}

// A chain running round the end of the table: each removal must leave
// every other key reachable from its own slot.
TEST(TextTable, RemovalsKeepAChainRunningRoundTheEndWhole)
{
    const std::vector<QString> last = keysAt(7, 2);
    const QString first = keysAt(0, 1).front();
    TextTable<QString, int> table;
    table.tryEmplace(last[0], 1);
    table.tryEmplace(last[1], 2);
    table.tryEmplace(first, 3);
    ASSERT_TRUE(table.erase(last[0]));
    ASSERT_NE(table.find(last[1]), nullptr);
    EXPECT_EQ(*table.find(last[1]), 2);
    ASSERT_TRUE(table.erase(last[1]));
    ASSERT_NE(table.find(first), nullptr);
    EXPECT_EQ(*table.find(first), 3);
}

TEST(TextTable, KeepsItsOwnKeysAndLooksUpByView)
{
    TextTable<QString, std::vector<int>> table;
    for (int i = 0; i < 50; ++i)
        table[QString::number(i)].push_back(i);
    table[QStringLiteral("7")].push_back(70);
    const QString text = QStringLiteral("x7y");
    ASSERT_NE(table.find(QStringView(text).mid(1, 1)), nullptr);
    EXPECT_EQ(*table.find(QStringView(text).mid(1, 1)), (std::vector<int> {7, 70}));
    EXPECT_FALSE(table.contains(u"50"));
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_FALSE(table.contains(u"7"));
}

} // namespace

} // namespace varo
