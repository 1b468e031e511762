#include "base/slotpool.h"

#include "base/addresschecker.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include <sys/mman.h>

namespace varo {

namespace {

constexpr std::size_t blockSize = std::size_t(2) << 20;
constexpr std::size_t slotAlignment = 16;
constexpr std::size_t headerSize = 64;

std::size_t roundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// A free slot reads as an error under the address checker until it is
// taken again, as freed memory does.
void markFree([[maybe_unused]] void *memory, [[maybe_unused]] std::size_t bytes)
{
#if defined(VARO_ADDRESS_CHECKER)
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}

void markTaken([[maybe_unused]] void *memory, [[maybe_unused]] std::size_t bytes)
{
#if defined(VARO_ADDRESS_CHECKER)
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

void *mapBlock()
{
    // Twice the size, so that an aligned block lies within; the rest goes back.
    void *mapped = mmap(nullptr, 2 * blockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(start, blockSize);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + blockSize - aligned)
        munmap(reinterpret_cast<void *>(aligned + blockSize), tail);
    void *block = reinterpret_cast<void *>(aligned);
    // Only advice: without huge pages the block stays on ordinary ones.
    madvise(block, blockSize, MADV_HUGEPAGE);
#if defined(VARO_ADDRESS_CHECKER)
    // Objects in a block may hold the only pointers to what they own: the leak checker looks in.
    __lsan_register_root_region(block, blockSize);
#endif
    return block;
}

void unmapBlock(void *block) noexcept
{
#if defined(VARO_ADDRESS_CHECKER)
    __lsan_unregister_root_region(block, blockSize);
    // Memory mapped here later must not read as freed.
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize);
#endif
    munmap(block, blockSize);
}

} // namespace

// Kept at the start of its block, so a slot finds its block by its address.
struct SlotPool::Block
{
    Block *previous = nullptr;
    Block *next = nullptr;
    //! Freed slots, each holding the next one's address in its first bytes.
    void *freeSlots = nullptr;
    //! Slots taken now.
    std::size_t live = 0;
    //! Slots ever taken since the block was new: those past it were never touched.
    std::size_t touched = 0;

    std::byte *slots() { return reinterpret_cast<std::byte *>(this) + headerSize; }

    static Block *of(void *slot)
    {
        return reinterpret_cast<Block *>(reinterpret_cast<std::uintptr_t>(slot) & ~(blockSize - 1));
    }
};

SlotPool::SlotPool(std::size_t slotSize)
    : m_slotSize(roundUp(std::max(slotSize, sizeof(void *)), slotAlignment)),
      m_slotsPerBlock((blockSize - headerSize) / m_slotSize)
{
    static_assert(sizeof(Block) <= headerSize);
    if (m_slotsPerBlock < 10)
        throw std::invalid_argument("a slot of a pool must be at most a tenth of its block");
}

// Slots still taken keep their blocks: only the empty one kept goes.
SlotPool::~SlotPool()
{
    if (m_spare)
        release(m_spare);
}

void *SlotPool::allocate()
{
    const std::lock_guard lock(m_mutex);
    Block *block = m_available;
    if (!block) {
        block = m_spare ? std::exchange(m_spare, nullptr) : newBlock();
        makeAvailable(block);
    }
    void *const slot = block->freeSlots ? block->freeSlots : block->slots() + block->touched++ * m_slotSize;
    markTaken(slot, m_slotSize);
    if (slot == block->freeSlots)
        block->freeSlots = *static_cast<void **>(slot);
    if (++block->live == m_slotsPerBlock)
        makeUnavailable(block);
    return slot;
}

void SlotPool::deallocate(void *slot) noexcept
{
    const std::lock_guard lock(m_mutex);
    Block *block = Block::of(slot);
    *static_cast<void **>(slot) = block->freeSlots;
    block->freeSlots = slot;
    markFree(slot, m_slotSize);
    const bool wasFull = block->live-- == m_slotsPerBlock;
    if (block->live == 0) {
        // A block holds ten slots or more, so it was not full: it was available.
        makeUnavailable(block);
        if (m_spare) {
            release(block);
            return;
        }
        // Emptied whole, it hands out its slots from the first again.
        block->freeSlots = nullptr;
        block->touched = 0;
        m_spare = block;
    } else if (wasFull) {
        makeAvailable(block);
    }
}

std::size_t SlotPool::blockCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_blocks;
}

SlotPool::Block *SlotPool::newBlock()
{
    void *memory = mapBlock();
    auto *block = new (memory) Block;
    markFree(block->slots(), blockSize - headerSize);
    ++m_blocks;
    return block;
}

void SlotPool::release(Block *block) noexcept
{
    block->~Block();
    unmapBlock(block);
    --m_blocks;
}

void SlotPool::makeAvailable(Block *block) noexcept
{
    block->previous = nullptr;
    block->next = m_available;
    if (m_available)
        m_available->previous = block;
    m_available = block;
}

void SlotPool::makeUnavailable(Block *block) noexcept
{
    if (block->previous)
        block->previous->next = block->next;
    else
        m_available = block->next;
    if (block->next)
        block->next->previous = block->previous;
    block->previous = block->next = nullptr;
}

} // namespace varo
