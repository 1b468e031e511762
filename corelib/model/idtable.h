#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varo {

/*!
 * A hash table from work ids to values, in one flat array.
 *
 * Plans number their works in order (1, 2, 3 or 10, 20, 30), and relations
 * mostly join works with nearby ids. So the table keeps every run of sixteen
 * consecutive ids in sixteen neighbouring slots and scatters only the runs:
 * walks over related works then find their entries in a few cache lines,
 * while strided or clustered ids still spread over the whole table.
 * Open addressing with linear probing; removal shifts the probe chain back,
 * so no tombstones pile up.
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
    int32_t size() const { return int32_t(m_size); }

    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size())
            rehash(count * 2);
    }

    T *find(int32_t key)
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot &slot = m_slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    const T *find(int32_t key) const { return const_cast<IdTable *>(this)->find(key); }
    bool contains(int32_t key) const { return find(key) != nullptr; }

    //! The value under \a key, a default one inserted when there is none.
    T &operator[](int32_t key)
    {
        if (T *found = find(key))
            return *found;
        return insertNew(key, T {});
    }

    //! Stores \a value under \a key unless the key is present; false then.
    bool insert(int32_t key, T value)
    {
        if (contains(key))
            return false;
        insertNew(key, std::move(value));
        return true;
    }

    bool erase(int32_t key)
    {
        if (m_slots.empty())
            return false;
        std::size_t hole = home(key);
        while (m_slots[hole].used && m_slots[hole].key != key)
            hole = next(hole);
        if (!m_slots[hole].used)
            return false;
        // Pull back every later entry of the chain that may sit in the hole.
        for (std::size_t i = next(hole); m_slots[i].used; i = next(i)) {
            const std::size_t wanted = home(m_slots[i].key);
            const bool reachable = hole <= i ? (wanted <= hole || wanted > i) : (wanted <= hole && wanted > i);
            if (reachable) {
                m_slots[hole] = std::move(m_slots[i]);
                hole = i;
            }
        }
        m_slots[hole] = Slot();
        --m_size;
        return true;
    }

    void clear()
    {
        m_slots.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t runLength = 16;
    // A work's children are mostly a handful; larger tables grow by doubling.
    static constexpr std::size_t smallest = 8;

    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    std::size_t home(int32_t key) const
    {
        // Fibonacci hashing of the run number, then the id's place in its run.
        const uint32_t id = uint32_t(key);
        const uint64_t run = (uint64_t(id / runLength) * 0x9E3779B97F4A7C15ull) >> 32;
        return (run * runLength + id % runLength) & (m_slots.size() - 1);
    }

    T &insertNew(int32_t key, T value)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            rehash(std::max(smallest, m_slots.size() * 2));
        std::size_t i = home(key);
        while (m_slots[i].used)
            i = next(i);
        m_slots[i] = Slot {key, true, std::move(value)};
        ++m_size;
        return m_slots[i].value;
    }

    void rehash(std::size_t wanted)
    {
        std::size_t capacity = smallest;
        while (capacity < wanted)
            capacity *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_size = 0;
        for (Slot &slot : old) {
            if (slot.used)
                insertNew(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

} // namespace varo
