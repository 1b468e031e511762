/*
 * Builds linked lists of entry indices, one per key, and can refill them without clearing the
 * whole key table, since only heads used last time are reset.
 */
#include "openlists.h"

namespace arroplot {

void OpenLists::assign(const std::vector<int32_t> &keys, std::size_t keyCount)
{
    for (const int32_t key : m_keys)
        m_first[std::size_t(key)] = -1;
    if (m_first.size() < keyCount)
        m_first.resize(keyCount, -1);
    m_keys.clear();
    m_next.assign(keys.size(), -1);
    // Going backwards yields ascending lists: keys 4, 7, 4 give entries 0, 2 for key 4.
    for (std::size_t i = keys.size(); i-- > 0;) {
        const int32_t key = keys[i];
        if (key < 0)
            continue;
        int32_t &first = m_first[std::size_t(key)];
        if (first < 0)
            m_keys.push_back(key);
        m_next[i] = first;
        first = int32_t(i);
    }
    m_jump = m_next;
}

int32_t OpenLists::first(int32_t key) const
{
    return key >= 0 && std::size_t(key) < m_first.size() ? m_first[std::size_t(key)] : -1;
}

} // namespace arroplot
