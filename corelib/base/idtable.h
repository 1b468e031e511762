#pragma once

#include "keyhash.h"
#include "probeslots.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace varo {

/*!
 * A hash table from work ids (or other whole-number keys) to values, in one
 * flat array, placed as KeyHash::idSlot says: runs of consecutive ids in
 * neighbouring slots, the runs scattered by the seeded hash.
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
    static std::size_t home(const Slot &slot, std::size_t mask) { return KeyHash::idSlot(slot.key, mask); }

    std::size_t slotOf(int32_t key) const
    {
        return m_slots.find(KeyHash::idSlot(key, m_slots.mask()), [key](const Slot &slot) { return slot.key == key; });
    }

    ProbeSlots<Slot> m_slots;
};

} // namespace varo
