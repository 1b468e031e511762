#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace arroplot {

/*!
 * The entries of one group of arrows listed by event, each list in entry
 * order. A group is listed in one pass over its entries into one flat table,
 * and listing the next group costs only what the last one touched, so that
 * many small groups stay as cheap as one large one.
 */
class EventEntries
{
public:
    //! Room for the events 0 .. \a eventCount - 1; nothing listed.
    explicit EventEntries(std::size_t eventCount = 0) : m_slot(eventCount, -1) {}

    //! Lists entry i under event keys[i]; a negative key lists it nowhere.
    void assign(const std::vector<int32_t> &keys);
    std::span<const int32_t> at(int32_t event) const;

private:
    //! For each event, its list's place in m_begin, -1 when it has none.
    std::vector<int32_t> m_slot;
    std::vector<int32_t> m_events;
    std::vector<std::size_t> m_begin;
    std::vector<int32_t> m_entries;
    //! Where the next entry of each list goes while listing.
    std::vector<std::size_t> m_next;
};

} // namespace arroplot
