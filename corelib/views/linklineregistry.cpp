/*
 * Numbers segments as they are stored, so a position or decimal key becomes a vector index by
 * subtracting one, with no search. This holds because the counter and the vector grow together and
 * are emptied together. The picked-link lists are separate state, paired by index, and clearing
 * the segments leaves them alone.
 */
#include "linklineregistry.h"

#include "base/vberror.h"

#include <limits>

namespace varo {

void LinkLineRegistry::AddDJXStructNew(int32_t TRLeft, int32_t TRTop, int32_t TRRight, int32_t TRBottom,
                                       int32_t STaskID, int32_t ETaskID)
{
    if (STaskID == 0 && ETaskID == 0)
        return;
    if (m_counter == std::numeric_limits<int32_t>::max())
        throw VbError(VbError::Overflow);
    ++m_counter;
    m_entries.push_back({m_counter, RECT{TRLeft, TRTop, TRRight, TRBottom}, STaskID, ETaskID});
}

void LinkLineRegistry::RemoveAll()
{
    m_entries.clear();
    m_counter = 0;
}

const DJXStruct *LinkLineRegistry::entry(int32_t position) const
{
    if (position < 1 || position > GetDJXCount())
        return nullptr;
    return &m_entries[size_t(position - 1)];
}

const DJXStruct *LinkLineRegistry::entry(const QString &key) const
{
    bool ok = false;
    const int32_t number = key.toInt(&ok);
    // Only the registry's own decimal form is a key: "01" or " 1" names nothing.
    if (!ok || QString::number(number) != key)
        return nullptr;
    return entry(number);
}

void LinkLineRegistry::RemoveAllDJXRelationArray()
{
    m_picked = {};
}

void LinkLineRegistry::RemoveAtDJXRelationArray(int32_t IndexKey)
{
    std::vector<int32_t> &s = m_picked.successors;
    std::vector<int32_t> &e = m_picked.predecessors;
    if (s.empty())
        throw VbError(VbError::SubscriptOutOfRange);
    const int32_t upper = int32_t(s.size()) - 1;
    if (IndexKey >= upper)
        return;
    // Tested before the first move, so a raised error leaves both lists untouched.
    if (e.size() < s.size() || IndexKey < 0)
        throw VbError(VbError::SubscriptOutOfRange);
    // The last pair stays in place as well: successors 0, 7, 8, 9 with index 1 become 0, 8, 9, 9.
    for (int32_t i = IndexKey; i < upper; ++i) {
        s[size_t(i)] = s[size_t(i) + 1];
        e[size_t(i)] = e[size_t(i) + 1];
    }
}

int32_t LinkLineRegistry::read(const std::vector<int32_t> &list, int32_t index)
{
    if (index < 0 || size_t(index) >= list.size())
        return 0;
    return list[size_t(index)];
}

void LinkLineRegistry::write(std::vector<int32_t> &list, int32_t index, int32_t value)
{
    if (index < 0)
        return;
    // Growing fills skipped indexes with 0, while a lower index drops everything after it, so
    // several values must be written in ascending order.
    list.resize(size_t(index) + 1);
    list[size_t(index)] = value;
}

} // namespace varo
