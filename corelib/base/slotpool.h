#pragma once

#include "varo_core_export.h"

#include "base/adaptivemutex.h"

#include <cstddef>

namespace varo {

/*!
 * Slots of one size in blocks of 2 MB that the system is asked to back by
 * huge pages: what the many objects of one kind a plan holds (its works)
 * are made in. A plan read in first touches a hundred megabytes; on
 * ordinary pages each of its 4 KB takes a fault of its own, which on some
 * machines costs more than building the works.
 *
 * A block goes back to the system once its last slot is free, but for one
 * empty block kept, so that a work made and dropped over and over maps
 * nothing anew. Any thread may take and give back slots.
 */
class VARO_CORE_EXPORT SlotPool
{
public:
    //! Slots of \a slotSize bytes (at most a tenth of a block), aligned to 16 bytes.
    explicit SlotPool(std::size_t slotSize);
    ~SlotPool();
    SlotPool(const SlotPool &) = delete;
    SlotPool &operator=(const SlotPool &) = delete;

    //! A free slot; raises std::bad_alloc when the system gives no block.
    void *allocate();
    //! Gives back \a slot, taken from this pool.
    void deallocate(void *slot) noexcept;

    //! The blocks held from the system, the empty one kept included.
    std::size_t blockCount() const;
    //! How many slots one block holds.
    std::size_t slotsPerBlock() const { return m_slotsPerBlock; }

private:
    struct Block;

    Block *newBlock();
    void release(Block *block) noexcept;
    void makeAvailable(Block *block) noexcept;
    void makeUnavailable(Block *block) noexcept;

    const std::size_t m_slotSize;
    const std::size_t m_slotsPerBlock;
    //! Held for a few instructions at a time, by every thread making works alike (a plan file's parts read at once).
    mutable AdaptiveMutex m_mutex;
    //! The blocks with a free slot, none of them empty.
    Block *m_available = nullptr;
    Block *m_spare = nullptr;
    std::size_t m_blocks = 0;
};

} // namespace varo
