/*
 * Gives the events of a group compact local numbers, keeps each one's neighbours as a run in a
 * flat table, and puts events with equal runs in one class. The pairs must arrive sorted, as both
 * the class comparison and the search for missing neighbours need ascending runs. Differences
 * between two classes are worked out on first request and kept until the next assign.
 */
#include "neighbourclasses.h"

#include <algorithm>
#include <numeric>

namespace arroplot {

void NeighbourClasses::assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount)
{
    // Only the last group's events hold a local number, so a small group does not pay for
    // resetting the whole table.
    for (int32_t event : m_events)
        m_local[std::size_t(event)] = -1;
    if (m_local.size() < eventCount)
        m_local.resize(eventCount, -1);
    m_events.clear();
    m_missing.clear();
    const auto add = [this](int32_t event) {
        int32_t &local = m_local[std::size_t(event)];
        if (local < 0) {
            local = int32_t(m_events.size());
            m_events.push_back(event);
        }
    };
    for (const auto &[event, neighbour] : pairs) {
        add(event);
        // An event that appears only as a neighbour gets a number too, with an empty run, so
        // either end of a pair can be looked up.
        add(neighbour);
    }
    // Pairs come sorted, so each list fills in ascending order.
    m_begin.assign(m_events.size() + 1, 0);
    for (const auto &pair : pairs)
        ++m_begin[std::size_t(m_local[std::size_t(pair.first)]) + 1];
    std::partial_sum(m_begin.begin(), m_begin.end(), m_begin.begin());
    m_neighbours.resize(pairs.size());
    std::vector<std::size_t> next(m_begin.begin(), m_begin.end() - 1);
    for (const auto &[event, neighbour] : pairs)
        m_neighbours[next[std::size_t(m_local[std::size_t(event)])]++] = neighbour;
    classify();
}

std::span<const int32_t> NeighbourClasses::neighbours(int32_t local) const
{
    const auto at = std::size_t(local);
    return std::span<const int32_t>(m_neighbours).subspan(m_begin[at], m_begin[at + 1] - m_begin[at]);
}

void NeighbourClasses::classify()
{
    // A comparison reads at most the shorter list, so sorting costs the pairs times a logarithm.
    std::vector<int32_t> order(m_events.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int32_t x, int32_t y) {
        const auto a = neighbours(x), b = neighbours(y);
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    });
    m_class.assign(m_events.size(), -1);
    m_member.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Sorting has put equal runs side by side, so each change of run opens a new class,
        // represented by its first event. Events without neighbours share one class.
        if (i == 0 || !std::ranges::equal(neighbours(order[i]), neighbours(order[i - 1])))
            m_member.push_back(order[i]);
        m_class[std::size_t(order[i])] = int32_t(m_member.size()) - 1;
    }
}

const NeighbourClasses::Missing &NeighbourClasses::missing(int32_t wanted, int32_t held)
{
    // The order of the two classes matters, as what one lacks of the other differs by direction;
    // wanted therefore takes the upper half of the key and held the lower.
    const uint64_t key = (uint64_t(uint32_t(wanted)) << 32) | uint32_t(held);
    // A new entry starts as nothing missing, which is already the answer for a class compared with
    // itself.
    const auto [it, added] = m_missing.try_emplace(key, Missing {0, {-1, -1}});
    if (!added || wanted == held)
        return it->second;
    const auto want = neighbours(m_member[std::size_t(wanted)]);
    const auto have = neighbours(m_member[std::size_t(held)]);
    auto &lacking = it->second;
    // Both lists ascend, so the search for each neighbour starts where the last one ended.
    auto h = have.begin();
    for (int32_t event : want) {
        h = std::lower_bound(h, have.end(), event);
        if (h != have.end() && *h == event)
            continue;
        // A third missing neighbour turns the count into -1, meaning too many to list. Wanting 3,
        // 5, 8 where 5, 9 are held gives count 2 with events 3 and 8; wanting 10 as well gives -1.
        if (lacking.count == 2) {
            lacking.count = -1;
            break;
        }
        lacking.events[std::size_t(lacking.count++)] = event;
    }
    return lacking;
}

} // namespace arroplot
