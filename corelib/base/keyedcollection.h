#pragma once

#include "idtable.h"
#include "texttable.h"
#include "vberror.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace varo {

/*!
 * An ordered collection of values under unique text keys: insertion order is
 * kept, positions count from 1, a key is found in constant time.
 *
 * A key that is the decimal text of a 32-bit number, as QString::number
 * writes it (the id of a work, a node), is held as that number: no text is
 * kept or hashed for it, and a value can be added under the number itself
 * without its text being made. Its text is made again when it is asked for.
 *
 * Removal only marks the slot; the first positional access or iteration
 * afterwards packs the slots once, so removing many entries stays linear.
 * Most collections (a work's children) hold a handful of entries: those are
 * searched in their slots, and the key index is built only once the slots
 * outgrow a few cache lines, so a small collection costs no hash table.
 * The owning class decides what a duplicate or missing key means to its
 * callers; this template only reports it (add() returns false, find() null).
 */
template<typename T>
class KeyedCollection
{
    struct Slot
    {
        QString key; // empty when the key is a number
        T value;
        int32_t number = 0;
        bool numbered = false;
        bool alive = true;
        uint32_t entry = 0; // its place in m_positions, once indexed
    };

public:
    template<bool Const>
    class Iterator
    {
        using SlotIt = std::conditional_t<Const, typename std::vector<Slot>::const_iterator,
                                          typename std::vector<Slot>::iterator>;

    public:
        using value_type = T;
        using reference = std::conditional_t<Const, const T &, T &>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(SlotIt it) : m_it(it) {}
        reference operator*() const { return m_it->value; }
        auto operator->() const { return &m_it->value; }
        Iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const Iterator &other) const { return m_it == other.m_it; }
        QString key() const { return keyText(*m_it); }
        //! The number the key is, when it is one (numberOf of key(), without its text).
        std::optional<int32_t> keyNumber() const
        {
            return m_it->numbered ? std::optional<int32_t>(m_it->number) : std::nullopt;
        }

    private:
        SlotIt m_it {};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    int count() const { return int(m_slots.size()) - m_dead; }
    bool isEmpty() const { return count() == 0; }
    bool contains(const QString &key) const { return slotOf(key) != absent; }

    //! The number a key text stands for, when it is a 32-bit number's decimal text as QString::number writes it.
    static std::optional<int32_t> numberOf(QStringView key)
    {
        constexpr qsizetype longest = 11; // "-2147483648"
        if (key.isEmpty() || key.size() > longest)
            return std::nullopt;
        const bool negative = key[0] == u'-';
        const QStringView digits = key.sliced(negative ? 1 : 0);
        if (digits.isEmpty() || (digits[0] == u'0' && (digits.size() > 1 || negative)))
            return std::nullopt;
        int64_t value = 0;
        for (QChar c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        value = negative ? -value : value;
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return int32_t(value);
    }

    //! Appends \a value under \a key; false, and nothing stored, when the key is present.
    bool add(const QString &key, T value) { return append(slotFor(key, std::move(value))); }
    //! As add under the decimal text of \a number, which is not made.
    bool add(int32_t number, T value) { return append(numberSlot(number, std::move(value))); }

    //! Makes room for \a count entries in all, under numbers, so that adding up to them grows nothing step by step.
    void reserve(int count)
    {
        m_slots.reserve(size_t(count));
        if (size_t(count) > unindexedSlots) {
            m_numbers.reserve(size_t(count));
            m_positions.reserve(size_t(count));
        }
    }

    //! Inserts before the entry at 1-based \a position; raises 9 for a bad position.
    bool insertBefore(int position, const QString &key, T value)
    {
        checkPosition(position);
        return insertAt(position - 1, key, std::move(value));
    }

    //! Inserts after the entry at 1-based \a position; raises 9 for a bad position.
    bool insertAfter(int position, const QString &key, T value)
    {
        checkPosition(position);
        return insertAt(position, key, std::move(value));
    }

    /*!
     * Inserts \a entries, in their order, after the entry at 1-based
     * \a position (0: in front), reindexing once; raises 9 for a bad
     * position. False, and nothing stored, when a key is present already
     * or given twice.
     */
    bool insertRunAfter(int position, const std::vector<std::pair<QString, T>> &entries)
    {
        if (position != 0)
            checkPosition(position);
        pack();
        QSet<QString> keys;
        for (const auto &entry : entries) {
            if (contains(entry.first) || keys.contains(entry.first))
                return false;
            keys.insert(entry.first);
        }
        std::vector<Slot> run;
        run.reserve(entries.size());
        for (const auto &[key, value] : entries) {
            run.push_back(slotFor(key, value));
            if (m_indexed)
                index(run.back(), 0);
        }
        m_slots.insert(m_slots.begin() + position, run.begin(), run.end());
        reindexFrom(size_t(position));
        indexWhenLarge();
        return true;
    }

    //! Gives the entry under \a oldKey the key \a newKey in its place; false when \a oldKey is absent or \a newKey present.
    bool rekey(const QString &oldKey, const QString &newKey)
    {
        const size_t slot = slotOf(oldKey);
        if (slot == absent || contains(newKey))
            return false;
        Slot &held = m_slots[slot];
        if (m_indexed)
            unindex(held);
        Slot rekeyed = slotFor(newKey, std::move(held.value));
        rekeyed.entry = held.entry;
        held = std::move(rekeyed);
        if (m_indexed)
            indexAt(held, held.entry);
        return true;
    }

    T *find(const QString &key)
    {
        const size_t slot = slotOf(key);
        return slot == absent ? nullptr : &m_slots[slot].value;
    }
    const T *find(const QString &key) const { return const_cast<KeyedCollection *>(this)->find(key); }
    //! As find under the decimal text of \a number, which is not made.
    const T *find(int32_t number) const
    {
        const size_t slot = slotOfNumber(number);
        return slot == absent ? nullptr : &m_slots[slot].value;
    }

    //! The value at 1-based \a position; raises subscript out of range (9) outside 1..count().
    T &at(int position)
    {
        checkPosition(position);
        return m_slots[position - 1].value;
    }
    const T &at(int position) const { return const_cast<KeyedCollection *>(this)->at(position); }

    QString keyAt(int position) const
    {
        checkPosition(position);
        return keyText(m_slots[position - 1]);
    }

    //! A 1-based position or a key, as the collections' Item and Remove take them.
    using IndexOrKey = std::variant<int32_t, QString>;

    //! The key \a where names, or none when the position or key is absent.
    std::optional<QString> keyOf(const IndexOrKey &where) const
    {
        if (const QString *key = std::get_if<QString>(&where))
            return contains(*key) ? std::optional<QString>(*key) : std::nullopt;
        const int32_t position = std::get<int32_t>(where);
        if (position < 1 || position > count())
            return std::nullopt;
        return keyAt(position);
    }

    //! 1-based position of \a key, 0 when absent.
    int positionOf(const QString &key) const
    {
        if (!contains(key))
            return 0;
        pack();
        return int(slotOf(key)) + 1;
    }

    //! Removes the entry under \a key; false when there is none.
    bool remove(const QString &key)
    {
        const size_t found = slotOf(key);
        if (found == absent)
            return false;
        Slot &slot = m_slots[found];
        slot.alive = false;
        slot.value = T();
        if (m_indexed) {
            unindex(slot);
            m_freeEntries.push_back(slot.entry);
        }
        ++m_dead;
        return true;
    }

    void clear()
    {
        m_slots.clear();
        m_index.clear();
        m_numbers.clear();
        m_positions.clear();
        m_freeEntries.clear();
        m_indexed = false;
        m_dead = 0;
    }

    /*!
     * Calls \a visit with each value in order without packing the slots:
     * unlike iteration, it changes nothing, so several threads may visit one
     * collection at once while nobody edits it.
     */
    template<typename Visit>
    void forEachValue(Visit visit) const
    {
        for (const Slot &slot : m_slots) {
            if (slot.alive)
                visit(slot.value);
        }
    }

    iterator begin()
    {
        pack();
        return iterator(m_slots.begin());
    }
    iterator end() { return iterator(m_slots.end()); }
    const_iterator begin() const
    {
        pack();
        return const_iterator(m_slots.cbegin());
    }
    const_iterator end() const { return const_iterator(m_slots.cend()); }

private:
    static constexpr size_t absent = size_t(-1);
    // Up to this many slots a scan beats hashing the key.
    static constexpr size_t unindexedSlots = 16;

    static QString keyText(const Slot &slot) { return slot.numbered ? QString::number(slot.number) : slot.key; }

    static Slot numberSlot(int32_t number, T value)
    {
        Slot slot {QString(), std::move(value)};
        slot.number = number;
        slot.numbered = true;
        return slot;
    }

    static Slot slotFor(const QString &key, T value)
    {
        if (const std::optional<int32_t> number = numberOf(key))
            return numberSlot(*number, std::move(value));
        return Slot {key, std::move(value)};
    }

    size_t slotOf(const QString &key) const
    {
        const std::optional<int32_t> number = numberOf(key);
        return number ? slotOfNumber(*number) : slotOfText(key);
    }

    size_t slotOf(const Slot &slot) const { return slot.numbered ? slotOfNumber(slot.number) : slotOfText(slot.key); }

    size_t slotOfText(const QString &key) const
    {
        if (m_indexed) {
            const uint32_t *entry = m_index.find(key);
            return entry ? m_positions[*entry] : absent;
        }
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].alive && !m_slots[i].numbered && m_slots[i].key == key)
                return i;
        }
        return absent;
    }

    size_t slotOfNumber(int32_t number) const
    {
        if (m_indexed) {
            const uint32_t *entry = m_numbers.find(number);
            return entry ? m_positions[*entry] : absent;
        }
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].alive && m_slots[i].numbered && m_slots[i].number == number)
                return i;
        }
        return absent;
    }

    //! Appends \a slot unless its key is present.
    bool append(Slot slot)
    {
        if (slotOf(slot) != absent)
            return false;
        if (m_indexed)
            index(slot, m_slots.size());
        m_slots.push_back(std::move(slot));
        indexWhenLarge();
        return true;
    }

    void indexWhenLarge()
    {
        if (m_indexed || m_slots.size() <= unindexedSlots)
            return;
        pack();
        m_indexed = true;
        for (size_t i = 0; i < m_slots.size(); ++i)
            index(m_slots[i], i);
    }

    //! Gives \a slot, at \a place and whose key is absent, a new entry of the index.
    void index(Slot &slot, size_t place)
    {
        slot.entry = newEntry(place);
        indexAt(slot, slot.entry);
    }

    void indexAt(const Slot &slot, uint32_t entry)
    {
        if (slot.numbered)
            m_numbers.insert(slot.number, entry);
        else
            m_index.tryEmplace(slot.key, entry);
    }

    void unindex(const Slot &slot)
    {
        if (slot.numbered)
            m_numbers.erase(slot.number);
        else
            m_index.erase(slot.key);
    }

    uint32_t newEntry(size_t slot)
    {
        if (m_freeEntries.empty()) {
            m_positions.push_back(slot);
            return uint32_t(m_positions.size() - 1);
        }
        const uint32_t entry = m_freeEntries.back();
        m_freeEntries.pop_back();
        m_positions[entry] = slot;
        return entry;
    }

    void checkPosition(int position) const
    {
        if (position < 1 || position > count())
            throw VbError(VbError::SubscriptOutOfRange);
        pack();
    }

    bool insertAt(int slotIndex, const QString &key, T value)
    {
        if (contains(key))
            return false;
        Slot slot = slotFor(key, std::move(value));
        if (m_indexed)
            index(slot, size_t(slotIndex));
        m_slots.insert(m_slots.begin() + slotIndex, std::move(slot));
        reindexFrom(size_t(slotIndex));
        indexWhenLarge();
        return true;
    }

    // Drops the slots of removed entries; positions and iterators need a dense array.
    void pack() const
    {
        if (m_dead == 0)
            return;
        const auto firstDead = size_t(std::find_if(m_slots.begin(), m_slots.end(), [](const Slot &s) { return !s.alive; })
                                      - m_slots.begin());
        m_slots.erase(std::remove_if(m_slots.begin() + std::ptrdiff_t(firstDead), m_slots.end(),
                                     [](const Slot &s) { return !s.alive; }),
                      m_slots.end());
        m_dead = 0;
        reindexFrom(firstDead);
    }

    // The slots from \a first on moved: their index entries follow them.
    void reindexFrom(size_t first) const
    {
        if (!m_indexed)
            return;
        for (size_t i = first; i < m_slots.size(); ++i)
            m_positions[m_slots[i].entry] = i;
    }

    mutable std::vector<Slot> m_slots;
    // A key leads to its entry, and the entry to its slot: slots that move
    // update their entries in order, without hashing their keys again.
    TextTable<QString, uint32_t> m_index;
    IdTable<uint32_t> m_numbers;
    mutable std::vector<size_t> m_positions;
    std::vector<uint32_t> m_freeEntries; // of removed keys, for the next keys
    mutable int m_dead = 0;
    bool m_indexed = false;
};

} // namespace varo
