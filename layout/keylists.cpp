/*
 * Lists entry numbers by key with a counting sort: the first pass counts each key's entries, a
 * running sum turns the counts into offsets, and the second pass fills the flat table that lookups
 * view.
 */
#include "keylists.h"

namespace arroplot {

void KeyLists::assign(const std::vector<int32_t> &keys)
{
    for (const int32_t key : m_keys)
        m_slot[std::size_t(key)] = -1;
    m_keys.clear();
    m_begin.assign(1, 0);
    for (const int32_t key : keys) {
        if (key < 0)
            continue;
        int32_t &slot = m_slot[std::size_t(key)];
        if (slot < 0) {
            slot = int32_t(m_keys.size());
            m_keys.push_back(key);
            m_begin.push_back(0);
        }
        // Counted one place up, so the running sum makes m_begin[s] the start of list s: keys 5,
        // 2, 5 give 0, 2, 1 and then 0, 2, 3.
        ++m_begin[std::size_t(slot) + 1];
    }
    for (std::size_t s = 1; s < m_begin.size(); ++s)
        m_begin[s] += m_begin[s - 1];
    m_entries.resize(m_begin.back());
    m_next.assign(m_begin.begin(), m_begin.end() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] >= 0)
            m_entries[m_next[std::size_t(m_slot[std::size_t(keys[i])])]++] = int32_t(i);
    }
}

std::span<const int32_t> KeyLists::at(int32_t key) const
{
    if (key < 0 || std::size_t(key) >= m_slot.size() || m_slot[std::size_t(key)] < 0)
        return {};
    const auto slot = std::size_t(m_slot[std::size_t(key)]);
    return std::span<const int32_t>(m_entries).subspan(m_begin[slot], m_begin[slot + 1] - m_begin[slot]);
}

} // namespace arroplot
