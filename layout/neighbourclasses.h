#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * The events of a set of (event, neighbour) pairs, each with its neighbour
 * list, put in classes of equal lists. Questions of the form "does this
 * event's list hold that one's" are then asked once per pair of classes
 * and remembered, as the few neighbours one class lacks. The merge stage
 * asks them for every relation of a group, where checking list against list
 * each time would cost the product of their lengths.
 */
class NeighbourClasses
{
public:
    //! Neighbours of one class that another's lack: up to two, or count -1 for more.
    struct Missing
    {
        int32_t count;
        std::array<int32_t, 2> events;
    };

    //! \a pairs sorted, events below \a eventCount; every event of a pair gets a list (maybe empty).
    void assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount);
    //! The event's number among those of the pairs, -1 when it is in none.
    int32_t localOf(int32_t event) const { return m_local[std::size_t(event)]; }
    std::size_t size() const { return m_events.size(); }
    int32_t eventOf(int32_t local) const { return m_events[std::size_t(local)]; }
    //! Ascending events.
    std::span<const int32_t> neighbours(int32_t local) const;
    int32_t classOf(int32_t local) const { return m_class[std::size_t(local)]; }
    //! The neighbours of class \a wanted that class \a held lacks.
    const Missing &missing(int32_t wanted, int32_t held);
    //! True when every neighbour of class \a wanted is one of class \a held.
    bool holds(int32_t held, int32_t wanted) { return missing(wanted, held).count == 0; }

private:
    void classify();

    //! Local number of each event, -1 for others; kept at -1 outside the current events.
    std::vector<int32_t> m_local;
    std::vector<int32_t> m_events;
    std::vector<std::size_t> m_begin;
    std::vector<int32_t> m_neighbours;
    std::vector<int32_t> m_class;
    //! One local event of each class.
    std::vector<int32_t> m_member;
    std::unordered_map<uint64_t, Missing> m_missing;
};

} // namespace arroplot
