#pragma once

#include "schedule/scratchallocator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * Rows of a work list by work id: a flat open-addressing table that the
 * calculation fills once per run and asks for every relation entry.
 *
 * Relations mostly join works with nearby ids, so runs of sixteen
 * consecutive ids keep to neighbouring slots and only the runs are
 * scattered: lookups for related works then share cache lines.
 */
class IdIndex
{
public:
    IdIndex(std::size_t expected, CalcScratch &scratch) : m_slots(ScratchAllocator<Slot>(scratch))
    {
        const std::size_t slots = std::bit_ceil(expected * 2 + 2);
        m_slots.resize(slots);
        m_shift = 64 - std::countr_zero(slots);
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
        // Fibonacci hashing of the run: the high bits of the product spread strided runs too.
        constexpr uint32_t runLength = 16;
        const std::size_t mask = m_slots.size() - 1;
        const uint64_t run = uint64_t(uint32_t(id) / runLength) * 0x9E3779B97F4A7C15ull;
        std::size_t i = (std::size_t(run >> m_shift) * runLength + uint32_t(id) % runLength) & mask;
        while (m_slots[i].row >= 0 && m_slots[i].id != id)
            i = (i + 1) & mask;
        return &m_slots[i];
    }

    void grow()
    {
        LargeVector<Slot> old(m_slots.get_allocator());
        old.swap(m_slots);
        m_slots.resize(old.size() * 2);
        --m_shift;
        for (const Slot &slot : old) {
            if (slot.row >= 0)
                *slotOf(slot.id) = slot;
        }
    }

    LargeVector<Slot> m_slots;
    int m_shift = 64;
    std::size_t m_used = 0;
};

} // namespace varo
