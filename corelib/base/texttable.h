#pragma once

#include "probeslots.h"
#include "texthash.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <utility>

namespace varo {

/*!
 * A hash table from texts to values in one flat array, for the tables a
 * plan fills a hundred thousand entries at a time (works under their keys,
 * codes): no allocation per entry, and a probe compares the stored hashes
 * before it compares texts.
 *
 * \a Key is QString, which the table keeps, or QStringView, whose text must
 * outlive its entry. Adding an entry may move every value: a pointer to one
 * holds until the next addition.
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
    std::size_t size() const { return m_slots.count(); }
    void reserve(std::size_t count) { m_slots.reserve(count, home); }

    Value *find(QStringView key)
    {
        if (!m_slots.hasRoom())
            return nullptr;
        Slot &slot = m_slots[slotOf(key, TextHash()(key))];
        return slot.used ? &slot.value : nullptr;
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
        if (m_slots.hasRoom()) {
            if (Slot &found = m_slots[slotOf(key, hash)]; found.used)
                return {&found.value, false};
        }
        return {&m_slots.insert(Slot {key, hash, true, std::move(value)}, home).value, true};
    }

    //! The value under \a key, a default one stored when there is none.
    Value &operator[](const Key &key) { return *tryEmplace(key, Value {}).first; }

    bool erase(QStringView key)
    {
        if (!m_slots.hasRoom())
            return false;
        const std::size_t slot = slotOf(key, TextHash()(key));
        if (!m_slots[slot].used)
            return false;
        m_slots.vacate(slot, home);
        return true;
    }

    void clear() { m_slots.clear(); }

    //! Calls \a visit with each key and its value, in no particular order.
    template<typename Visit>
    void forEach(Visit visit)
    {
        m_slots.forEach([&](Slot &slot) { visit(std::as_const(slot.key), slot.value); });
    }

private:
    static std::size_t home(const Slot &slot, std::size_t mask) { return slot.hash & mask; }

    std::size_t slotOf(QStringView key, std::size_t hash) const
    {
        return m_slots.find(hash & m_slots.mask(), [&](const Slot &slot) {
            return slot.hash == hash && QStringView(slot.key) == key;
        });
    }

    ProbeSlots<Slot> m_slots;
};

} // namespace varo
