#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * Entries listed by key, each list in entry order, walked past the entries
 * that are closed. An entry once closed stays closed, so a walk remembers
 * where the closed run after an entry ends and no closed entry is stepped
 * over twice on the same path: walking lists whose entries close one by
 * one costs about their length in all, not their length at every walk.
 */
class OpenLists
{
public:
    //! Lists entry i under keys[i] (none when negative); keys below \a keyCount.
    void assign(const std::vector<int32_t> &keys, std::size_t keyCount);
    //! The first entry of \a key's list, -1 when it has none.
    int32_t first(int32_t key) const;
    //! The entry after \a entry in its list, -1 at the end.
    int32_t next(int32_t entry) const { return m_next[std::size_t(entry)]; }

    //! \a entry itself when open, else the first open entry after it in its list; -1 when none.
    template <typename IsOpen>
    int32_t openFrom(int32_t entry, const IsOpen &isOpen)
    {
        int32_t open = entry;
        while (open >= 0 && !isOpen(open))
            open = m_jump[std::size_t(open)];
        while (entry != open) {
            const int32_t after = m_jump[std::size_t(entry)];
            m_jump[std::size_t(entry)] = open;
            entry = after;
        }
        return open;
    }

private:
    std::vector<int32_t> m_next;
    //! For a closed entry, an entry later in its list with only closed ones between; else m_next.
    std::vector<int32_t> m_jump;
    std::vector<int32_t> m_first;
    std::vector<int32_t> m_keys;
};

} // namespace arroplot
