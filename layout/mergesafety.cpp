/*
 * Tells whether joining two events adds a dependency, working on classes of events with equal
 * successors. The pairs are indexed twice, by successor and, reversed, by predecessor; each
 * event's predecessors are then grouped by successor class, and a query tests one class at a time.
 */
#include "mergesafety.h"

#include <algorithm>
#include <span>

namespace arroplot {

void MergeSafety::assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount)
{
    m_successors.assign(pairs, eventCount);
    m_reversed.clear();
    for (const auto &[from, to] : pairs)
        m_reversed.emplace_back(to, from);
    // Reversing breaks the sorted order that the index relies on, so it is restored here.
    std::sort(m_reversed.begin(), m_reversed.end());
    m_predecessors.assign(m_reversed, eventCount);
    listSourceClasses();
}

void MergeSafety::listSourceClasses()
{
    m_sourceBegin.assign(1, 0);
    m_sources.clear();
    std::vector<std::pair<int32_t, int32_t>> sources;
    for (std::size_t local = 0; local < m_predecessors.size(); ++local) {
        sources.clear();
        // Each index numbers its events separately, so a predecessor is looked up again by event
        // number in m_successors to find its class.
        for (int32_t event : m_predecessors.neighbours(int32_t(local)))
            sources.emplace_back(m_successors.classOf(m_successors.localOf(event)), event);
        std::sort(sources.begin(), sources.end());
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const auto [successorClass, event] = sources[i];
            if (i == 0 || m_sources.back().successorClass != successorClass) {
                m_sources.push_back(SourceClass {successorClass, 1, {event, -1}});
                continue;
            }
            auto &known = m_sources.back();
            // Two members are enough to keep: of three or more, at least one is neither a nor b.
            if (known.count < 2)
                known.members[std::size_t(known.count)] = event;
            ++known.count;
        }
        m_sourceBegin.push_back(m_sources.size());
    }
}

bool MergeSafety::covers(int32_t successorClass, int32_t event, int32_t a, int32_t b)
{
    const auto &lacking = m_successors.missing(m_successors.classOf(m_successors.localOf(event)), successorClass);
    // A negative count means that more than two successors are missing, and a and b can account
    // for two at most.
    if (lacking.count < 0)
        return false;
    const auto missed = std::span(lacking.events).first(std::size_t(lacking.count));
    return std::ranges::all_of(missed, [a, b](int32_t e) { return e == a || e == b; });
}

bool MergeSafety::mergeIsSafe(int32_t a, int32_t b)
{
    // With relations a to b, s to b and a to t, merging a and b would make t depend on s. Here s
    // enters b, its class lacks t, and the answer is false.
    for (const int32_t end : {a, b}) {
        const int32_t local = m_predecessors.localOf(end);
        for (std::size_t s = m_sourceBegin[std::size_t(local)]; s < m_sourceBegin[std::size_t(local) + 1]; ++s) {
            const SourceClass &source = m_sources[s];
            // Sources a and b merge with the node; they count only through other members of their class.
            const auto listed = std::span(source.members).first(std::size_t(std::min(source.count, 2)));
            const bool otherThanAB = source.count > 2 || std::ranges::any_of(listed, [a, b](int32_t e) { return e != a && e != b; });
            if (otherThanAB && !(covers(source.successorClass, a, a, b) && covers(source.successorClass, b, a, b)))
                return false;
        }
    }
    return true;
}

} // namespace arroplot
