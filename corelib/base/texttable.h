#pragma once

#include "texthash.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace varo {

/*!
 * A hash table from texts to values in one flat array, for the tables a
 * plan fills a hundred thousand entries at a time (works under their keys,
 * codes): no allocation per entry, and a probe compares the stored hashes
 * before it compares texts.
 *
 * \a Key is QString, which the table keeps, or QStringView, whose text must
 * outlive its entry. Open addressing with linear probing; removal shifts
 * the probe chain back, so no tombstones pile up. Adding an entry may move
 * every value: a pointer to one holds until the next addition.
 */
template<typename Key, typename Value>
class TextTable
{
    struct Slot
    {
        Key key {};
        std::size_t hash = 0;
        bool used = false;
        Value value {};
    };

public:
    std::size_t size() const { return m_size; }

    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size())
            rehash(count * 2);
    }

    Value *find(QStringView key)
    {
        const std::size_t slot = slotOf(key, TextHash()(key));
        return m_slots.empty() || !m_slots[slot].used ? nullptr : &m_slots[slot].value;
    }
    const Value *find(QStringView key) const { return const_cast<TextTable *>(this)->find(key); }
    bool contains(QStringView key) const { return find(key) != nullptr; }

    /*!
     * Stores \a value under \a key unless the key is present. The value
     * under the key, and whether it was stored now.
     */
    std::pair<Value *, bool> tryEmplace(const Key &key, Value value)
    {
        const std::size_t hash = TextHash()(key);
        if (!m_slots.empty()) {
            if (Slot &found = m_slots[slotOf(key, hash)]; found.used)
                return {&found.value, false};
        }
        if ((m_size + 1) * 2 > m_slots.size())
            rehash(std::max(smallest, m_slots.size() * 2));
        return {&insertNew(Slot {key, hash, true, std::move(value)}), true};
    }

    //! The value under \a key, a default one stored when there is none.
    Value &operator[](const Key &key) { return *tryEmplace(key, Value {}).first; }

    bool erase(QStringView key)
    {
        if (m_slots.empty())
            return false;
        std::size_t hole = slotOf(key, TextHash()(key));
        if (!m_slots[hole].used)
            return false;
        // Pull back every later entry of the chain that may sit in the hole.
        for (std::size_t i = next(hole); m_slots[i].used; i = next(i)) {
            const std::size_t wanted = home(m_slots[i].hash);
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

    //! Calls \a visit with each key and its value, in no particular order.
    template<typename Visit>
    void forEach(Visit visit)
    {
        for (Slot &slot : m_slots) {
            if (slot.used)
                visit(std::as_const(slot.key), slot.value);
        }
    }

private:
    static constexpr std::size_t smallest = 8;

    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    std::size_t home(std::size_t hash) const { return hash & (m_slots.size() - 1); }

    //! The slot holding \a key, or the free slot ending its chain; 0 in an empty table.
    std::size_t slotOf(QStringView key, std::size_t hash) const
    {
        if (m_slots.empty())
            return 0;
        std::size_t i = home(hash);
        while (m_slots[i].used && (m_slots[i].hash != hash || QStringView(m_slots[i].key) != key))
            i = next(i);
        return i;
    }

    Value &insertNew(Slot slot)
    {
        std::size_t i = home(slot.hash);
        while (m_slots[i].used)
            i = next(i);
        m_slots[i] = std::move(slot);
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
                insertNew(std::move(slot));
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

} // namespace varo
