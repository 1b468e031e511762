// The flat id table under the work collection and the loop check.
#include "base/idtable.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>

namespace varo {

namespace {

TEST(IdTable, FindsInsertsAndErases)
{
    IdTable<int> table;
    EXPECT_EQ(table.find(5), nullptr);
    // On an empty table, finding and erasing must simply report nothing.
    EXPECT_FALSE(table.erase(5));
    EXPECT_TRUE(table.insert(5, 50));
    // A refused insert must leave the first value in place, as the next check shows.
    EXPECT_FALSE(table.insert(5, 51));
    EXPECT_EQ(*table.find(5), 50);
    // The subscript creates a missing entry, here under a negative id.
    table[-30] = 7;
    EXPECT_EQ(*table.find(-30), 7);
    EXPECT_EQ(table.size(), 2);
    EXPECT_TRUE(table.erase(5));
    EXPECT_EQ(table.find(5), nullptr);
    // Removing one id must not break the lookup of another.
    EXPECT_EQ(*table.find(-30), 7);
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.find(-30), nullptr);
}

// Runs of consecutive ids, strides, negative and extreme ids, with removals in
// between, checked against a plain map after every step.
TEST(IdTable, AgreesWithAMapUnderRandomEdits)
{
    // A fixed seed repeats the same edits on each run, so a failure can be reproduced.
    QRandomGenerator random(99);
    const int32_t strides[] = {1, 10, 16, 1024, 65536};
    for (int32_t stride : strides) {
        IdTable<int> table;
        std::map<int32_t, int> reference;
        for (int step = 0; step < 20000; ++step) {
            // About a third of the keys come from the whole 32-bit range; the rest are multiples
            // of the stride from 3300 values, few enough to repeat often. The largest, 2999 times
            // 65536, still fits in 32 bits.
            const int32_t key = random.bounded(3) == 0 ? int32_t(random.generate())
                                                       : int32_t(random.bounded(-300, 3000)) * stride;
            switch (random.bounded(3)) {
            case 0:
                // emplace also refuses a present key and keeps its old value, so both results must
                // match.
                EXPECT_EQ(table.insert(key, step), reference.emplace(key, step).second);
                break;
            case 1:
                EXPECT_EQ(table.erase(key), reference.erase(key) == 1);
                break;
            default: {
                const int *found = table.find(key);
                const auto expected = reference.find(key);
                // Stops the test on a mismatch, since the next lines use both results.
                ASSERT_EQ(found != nullptr, expected != reference.end()) << key;
                if (found) {
                    EXPECT_EQ(*found, expected->second);
                }
            }
            }
        }
        EXPECT_EQ(table.size(), int32_t(reference.size()));
        // A final sweep catches entries lost by an edit to some other key.
        for (const auto &[key, value] : reference) {
            ASSERT_NE(table.find(key), nullptr) << key;
            EXPECT_EQ(*table.find(key), value);
        }
    }
}

} // namespace

} // namespace varo
