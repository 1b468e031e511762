#pragma once

#include "base/keyhash.h"
#include "schedule/scratchallocator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * Rows of a work list by work id: a flat open-addressing table that the
 * calculation fills once per run and asks for every relation entry, placed
 * as KeyHash::idSlot says (lookups for related works share cache lines).
 */
class IdIndex
{
public:
    IdIndex(std::size_t expected, CalcScratch &scratch) : m_slots(ScratchAllocator<Slot>(scratch))
    {
        m_slots.resize(std::bit_ceil(expected * 2 + 2));
    }

    //! Files \a row under \a id unless the id has a row already; false then.
    bool insert(int32_t id, int32_t row)
    {
        Slot *slot = slotOf(id);
        if (slot->row >= 0)
            return false;
        *slot = {id, row};
        if (++m_used * 2 > m_slots.size())
            grow();
        return true;
    }

    //! The row filed under \a id, -1 when none.
    int32_t find(int32_t id) const { return const_cast<IdIndex *>(this)->slotOf(id)->row; }

private:
    struct Slot
    {
        int32_t id = 0;
        int32_t row = -1;
    };

    Slot *slotOf(int32_t id)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = KeyHash::idSlot(id, mask);
        while (m_slots[i].row >= 0 && m_slots[i].id != id)
            i = (i + 1) & mask;
        return &m_slots[i];
    }

    void grow()
    {
        LargeVector<Slot> old(m_slots.get_allocator());
        old.swap(m_slots);
        m_slots.resize(old.size() * 2);
        for (const Slot &slot : old) {
            if (slot.row >= 0)
                *slotOf(slot.id) = slot;
        }
    }

    LargeVector<Slot> m_slots;
    std::size_t m_used = 0;
};

} // namespace varo
