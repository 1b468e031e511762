#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace varo {

/*!
 * The slots of a hash table with open addressing and linear probing, a
 * power of two of them and at most half used: what the tables keyed by
 * ids and by texts share. A Slot is default-constructible as free and has
 * a `used` flag; the table says where an entry's chain begins (a home
 * function of a slot and the capacity's mask) and which entry it seeks.
 * Removal shifts the probe chain back, so no tombstones pile up.
 */
template<typename Slot>
class ProbeSlots
{
public:
    std::size_t count() const { return m_count; }
    std::size_t mask() const { return m_slots.size() - 1; }
    bool hasRoom() const { return !m_slots.empty(); }
    Slot &operator[](std::size_t i) { return m_slots[i]; }
    const Slot &operator[](std::size_t i) const { return m_slots[i]; }

    /*!
     * The slot of the chain beginning at \a home that \a seeks holds, or the
     * free slot that ends the chain; only once there is room.
     */
    template<typename Seeks>
    std::size_t find(std::size_t home, Seeks seeks) const
    {
        std::size_t i = home;
        while (m_slots[i].used && !seeks(m_slots[i]))
            i = next(i);
        return i;
    }

    template<typename Home>
    void reserve(std::size_t count, Home home)
    {
        if (count * 2 > m_slots.size())
            rehash(count * 2, home);
    }

    //! Adds \a slot, whose entry is not held yet, growing first when half the slots are used.
    template<typename Home>
    Slot &insert(Slot slot, Home home)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            rehash(std::max(smallest, m_slots.size() * 2), home);
        return place(std::move(slot), home);
    }

    //! Frees slot \a hole, pulling back every later entry of its chain that may sit in it.
    template<typename Home>
    void vacate(std::size_t hole, Home home)
    {
        for (std::size_t i = next(hole); m_slots[i].used; i = next(i)) {
            const std::size_t wanted = home(m_slots[i], mask());
            const bool reachable = hole <= i ? (wanted <= hole || wanted > i) : (wanted <= hole && wanted > i);
            if (reachable) {
                m_slots[hole] = std::move(m_slots[i]);
                hole = i;
            }
        }
        m_slots[hole] = Slot();
        --m_count;
    }

    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

    //! Calls \a visit with each used slot, in slot order.
    template<typename Visit>
    void forEach(Visit visit)
    {
        for (Slot &slot : m_slots) {
            if (slot.used)
                visit(slot);
        }
    }

private:
    // Most tables hold a handful; larger ones grow by doubling.
    static constexpr std::size_t smallest = 8;

    std::size_t next(std::size_t i) const { return (i + 1) & mask(); }

    template<typename Home>
    Slot &place(Slot slot, Home home)
    {
        const std::size_t i = find(home(slot, mask()), [](const Slot &) { return false; });
        m_slots[i] = std::move(slot);
        ++m_count;
        return m_slots[i];
    }

    template<typename Home>
    void rehash(std::size_t wanted, Home home)
    {
        std::size_t capacity = smallest;
        while (capacity < wanted)
            capacity *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_count = 0;
        for (Slot &slot : old) {
            if (slot.used)
                place(std::move(slot), home);
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace varo
