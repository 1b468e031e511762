#include "base/slotpool.h"

#include "base/addresschecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace varo {
namespace {

// A whole number of the slots' 16-byte alignment: slots lie back to back.
constexpr std::size_t slotSize = 1008;

bool overlap(const std::vector<void *> &slots)
{
    std::vector<std::uintptr_t> starts;
    for (void *slot : slots)
        starts.push_back(reinterpret_cast<std::uintptr_t>(slot));
    std::sort(starts.begin(), starts.end());
    return std::adjacent_find(starts.begin(), starts.end(), [](std::uintptr_t a, std::uintptr_t b) {
               return b - a < slotSize;
           }) != starts.end();
}

// Filling slots whole proves each lies apart from every other: a slot
// handed out twice, or a block's header inside a slot, is overwritten.
TEST(SlotPool, HandsOutSeparateAlignedSlotsAndReusesFreedOnes)
{
    SlotPool pool(slotSize);
    const std::size_t count = 3 * pool.slotsPerBlock() + 7;
    std::vector<void *> slots;
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(pool.allocate());
        std::memset(slots.back(), int(i % 251), slotSize);
    }
    EXPECT_FALSE(overlap(slots));
    EXPECT_EQ(pool.blockCount(), 4u);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slots[i]) % 16, 0u);
        EXPECT_EQ(static_cast<unsigned char *>(slots[i])[slotSize - 1], i % 251) << i;
    }
    // Freed slots of a full block are taken again before any block is added.
    std::vector<void *> freed(slots.begin() + 10, slots.begin() + 20);
    for (void *slot : freed)
        pool.deallocate(slot);
    std::vector<void *> again;
    for (int i = 0; i < 10; ++i)
        again.push_back(pool.allocate());
    std::sort(freed.begin(), freed.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, freed);
    EXPECT_EQ(pool.blockCount(), 4u);
    for (void *slot : slots)
        pool.deallocate(slot);
}

// Blocks go back to the system as they empty, but one, which the next
// slot taken uses instead of mapping a block anew.
TEST(SlotPool, GivesBackEmptiedBlocksButOne)
{
    SlotPool pool(slotSize);
    std::vector<void *> slots;
    for (std::size_t i = 0; i < 2 * pool.slotsPerBlock() + 1; ++i)
        slots.push_back(pool.allocate());
    ASSERT_EQ(pool.blockCount(), 3u);
    for (void *slot : slots)
        pool.deallocate(slot);
    EXPECT_EQ(pool.blockCount(), 1u);

    // Made and dropped over and over, a slot keeps to the one block.
    for (int i = 0; i < 1000; ++i)
        pool.deallocate(pool.allocate());
    EXPECT_EQ(pool.blockCount(), 1u);

    // The block kept hands its slots out afresh.
    std::vector<void *> refill;
    for (std::size_t i = 0; i < pool.slotsPerBlock(); ++i)
        refill.push_back(pool.allocate());
    EXPECT_EQ(pool.blockCount(), 1u);
    EXPECT_FALSE(overlap(refill));
    for (void *slot : refill)
        pool.deallocate(slot);
}

// A work used after it was dropped is caught as freed memory is.
TEST(SlotPool, FreeSlotsReadAsFreedToTheAddressChecker)
{
#if defined(VARO_ADDRESS_CHECKER)
    SlotPool pool(slotSize);
    void *slot = pool.allocate();
    void *untouched = static_cast<std::byte *>(slot) + slotSize;
    EXPECT_FALSE(__asan_region_is_poisoned(slot, slotSize));
    EXPECT_TRUE(__asan_address_is_poisoned(untouched));
    void *other = pool.allocate();
    pool.deallocate(slot);
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<std::byte *>(slot) + slotSize / 2));
    pool.deallocate(other);
#else
    GTEST_SKIP() << "built without the address checker";
#endif
}

// Threads take and give back slots at once, some given back by a thread
// other than the one that took them; run under the thread checker too.
TEST(SlotPool, ServesThreadsAtOnce)
{
    SlotPool pool(slotSize);
    constexpr int threadCount = 4;
    constexpr int perThread = 3000;
    std::vector<std::vector<void *>> taken(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&pool, &taken, t] {
            for (int i = 0; i < perThread; ++i) {
                void *slot = pool.allocate();
                std::memset(slot, t, slotSize);
                if (i % 3 == 0)
                    pool.deallocate(slot);
                else
                    taken[t].push_back(slot);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    std::vector<void *> all;
    for (int t = 0; t < threadCount; ++t) {
        for (void *slot : taken[t])
            EXPECT_EQ(static_cast<unsigned char *>(slot)[slotSize / 2], t);
        all.insert(all.end(), taken[t].begin(), taken[t].end());
    }
    EXPECT_FALSE(overlap(all));
    threads.clear();
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&pool, &taken, t] {
            for (void *slot : taken[(t + 1) % threadCount])
                pool.deallocate(slot);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(pool.blockCount(), 1u);
}

} // namespace
} // namespace varo
