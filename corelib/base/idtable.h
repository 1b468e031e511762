#pragma once

#include "probeslots.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace varo {

/*!
 * A hash table from work ids (or other whole-number keys) to values, in one
 * flat array.
 *
 * Plans number their works in order (1, 2, 3 or 10, 20, 30), and relations
 * mostly join works with nearby ids. So the table keeps every run of sixteen
 * consecutive ids in sixteen neighbouring slots and scatters only the runs:
 * walks over related works then find their entries in a few cache lines,
 * while strided or clustered ids still spread over the whole table.
 */
template<typename T>
class IdTable
{
    struct Slot
    {
        int32_t key = 0;
        bool used = false;
        T value {};
    };

public:
    int32_t size() const { return int32_t(m_slots.count()); }
    void reserve(std::size_t count) { m_slots.reserve(count, home); }

    T *find(int32_t key)
    {
        if (!m_slots.hasRoom())
            return nullptr;
        Slot &slot = m_slots[slotOf(key)];
        return slot.used ? &slot.value : nullptr;
    }
    const T *find(int32_t key) const { return const_cast<IdTable *>(this)->find(key); }
    bool contains(int32_t key) const { return find(key) != nullptr; }

    //! The value under \a key, a default one inserted when there is none.
    T &operator[](int32_t key)
    {
        if (T *found = find(key))
            return *found;
        return m_slots.insert(Slot {key, true, T {}}, home).value;
    }

    //! Stores \a value under \a key unless the key is present; false then.
    bool insert(int32_t key, T value)
    {
        if (contains(key))
            return false;
        m_slots.insert(Slot {key, true, std::move(value)}, home);
        return true;
    }

    bool erase(int32_t key)
    {
        if (!m_slots.hasRoom())
            return false;
        const std::size_t slot = slotOf(key);
        if (!m_slots[slot].used)
            return false;
        m_slots.vacate(slot, home);
        return true;
    }

    void clear() { m_slots.clear(); }

private:
    static constexpr std::size_t runLength = 16;

    static std::size_t homeOf(int32_t key, std::size_t mask)
    {
        // Fibonacci hashing of the run number, then the id's place in its run.
        const uint32_t id = uint32_t(key);
        const uint64_t run = (uint64_t(id / runLength) * 0x9E3779B97F4A7C15ull) >> 32;
        return (run * runLength + id % runLength) & mask;
    }
    static std::size_t home(const Slot &slot, std::size_t mask) { return homeOf(slot.key, mask); }

    std::size_t slotOf(int32_t key) const
    {
        return m_slots.find(homeOf(key, m_slots.mask()), [key](const Slot &slot) { return slot.key == key; });
    }

    ProbeSlots<Slot> m_slots;
};

} // namespace varo
