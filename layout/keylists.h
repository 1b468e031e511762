#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace arroplot {

/*!
 * Entries listed by a small key (an event, an arrow), each list in entry
 * order unless sorted. All lists are made in one pass into one flat table,
 * and listing anew costs only what the last listing touched, so that many
 * small groups listed one after another stay as cheap as one large one.
 */
class KeyLists
{
public:
    //! Room for the keys 0 .. \a keyCount - 1; nothing listed.
    explicit KeyLists(std::size_t keyCount = 0) : m_slot(keyCount, -1) {}

    //! Lists entry i under keys[i] instead of what was listed; a negative key lists it nowhere.
    void assign(const std::vector<int32_t> &keys);
    std::span<const int32_t> at(int32_t key) const;
    //! Puts each list in the order of \a less.
    template <typename Less>
    void sortEach(Less less)
    {
        for (std::size_t s = 0; s + 1 < m_begin.size(); ++s)
            std::sort(m_entries.begin() + std::ptrdiff_t(m_begin[s]), m_entries.begin() + std::ptrdiff_t(m_begin[s + 1]), less);
    }

private:
    //! For each key, its list's place in m_begin, -1 when it has none.
    std::vector<int32_t> m_slot;
    std::vector<int32_t> m_keys;
    std::vector<std::size_t> m_begin;
    std::vector<int32_t> m_entries;
    //! Where the next entry of each list goes while listing.
    std::vector<std::size_t> m_next;
};

} // namespace arroplot
